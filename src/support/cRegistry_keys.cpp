// The registry class's key members: the machine name, key existence, creation and deletion,
// deleting a value and listing a key's values and subkeys.
#include "support/cRegistry.h"

#include "platform/registry.h"
#include "support/text_codec.h"

#include <exception>

namespace kv {

namespace {

using Name_List = int32_t (platform::Registry::*)(int32_t, const std::string&, std::vector<std::string>&);

// The names the store lists for the key; none when the key does not open or the listing fails.
std::vector<std::string> listed_names(Name_List list, int32_t root, const std::string& key) {
    // The listing is passed as a member pointer so that values and subkeys share the same handling
    // of failed results.
    auto& store = platform::registry();
    std::vector<std::string> names;
    if (store.open_key(root, key) != platform::ERROR_SUCCESS) return names;
    // A listing that fails part way may have added names already; they are dropped so that the
    // caller gets a whole list or none.
    if ((store.*list)(root, key, names) != platform::ERROR_SUCCESS) names.clear();
    return names;
}

}  // namespace

// The default for `where` is evaluated at the call, so the error carries the place in the member
// that failed, not this line.
void cRegistry::Raise_Error(int32_t number, std::string description, std::source_location where) {
    Raise_From(Class_Error_Source("cRegistry"), number, std::move(description), where);
}

void cRegistry::Machine(const std::string& name) {
    // The length is tested before the prefix is added: "pc" empties the name, while "srv" becomes
    // "\\srv".
    if (Char_Count(name) < 3)
        machine_.clear();
    else
        machine_ = name.starts_with("\\\\") ? name : "\\\\" + name;
}

bool cRegistry::KeyExists() {
    // Every result but ERROR_SUCCESS counts as absent, so False does not tell why the key could
    // not be opened.
    return platform::registry().open_key(class_key_, section_key_) == platform::ERROR_SUCCESS;
}

bool cRegistry::CreateKey() {
    if (platform::registry().create_key(class_key_, section_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Key_Error, "Failed to create registry Key: '" + section_key_);
    return true;
}

bool cRegistry::DeleteKey() {
    if (platform::registry().delete_key(class_key_, section_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Key_Error, "Failed to delete registry Key: '" + std::to_string(class_key_) +
                                            "',Section: '" + section_key_);
    return true;
}

bool cRegistry::DeleteValue() {
    auto& store = platform::registry();
    // The last quote is left open because both messages below go on from it with a quote of their
    // own.
    const std::string key = "'" + std::to_string(class_key_) + "',Section: '" + section_key_;
    // Opening the key first lets the message tell a key that cannot be opened from a value that
    // cannot be deleted.
    if (store.open_key(class_key_, section_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Key_Error, "Failed to open key " + key + "' for delete access");
    if (store.delete_value(class_key_, section_key_, value_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Key_Error, "Failed to delete registry Key: " + key + "',Key: '" + value_key_);
    return true;
}

bool cRegistry::EnumerateValues(std::vector<std::string>& names, int32_t& count) {
    // The caller's old names are replaced, not added to. An exception from the store passes
    // through here unchanged, unlike in EnumerateSections.
    names = listed_names(&platform::Registry::value_names, class_key_, section_key_);
    count = CLng(names.size());
    return true;
}

bool cRegistry::EnumerateSections(std::vector<std::string>& names, int32_t& count) {
    // Cleared before the store is asked, so that after an exception the caller holds no names from
    // an earlier call.
    names.clear();
    count = 0;
    try {
        // A failing result code only gives an empty list; it takes an exception to reach the
        // handler.
        names = listed_names(&platform::Registry::subkey_names, class_key_, section_key_);
        count = CLng(names.size());
    } catch (const std::exception&) {
        // The new error keeps the caught one's description but replaces its number.
        Raise_Error(Registry_Enumeration_Failed, As_Runtime_Error(std::current_exception()).description());
    }
    return true;
}

}  // namespace kv

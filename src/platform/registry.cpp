/*
 * Keeps registry keys and their typed byte values in memory and in a JSON file, answering with
 * registry status codes. The in-memory store holds the rules for keys and values. The file store
 * reloads the file into such a store when it needs it, runs the operation there and writes the
 * whole file back after a successful change. A second in-memory store holds entries supplied by
 * the platform, which are consulted on reads but never saved. Names are compared with ASCII case
 * folded, while the spelling first used is kept for listings and for the file.
 */
#include "platform/registry.h"

#include "platform/seam.h"
#include "platform/whole_file_write.h"

#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace kv::platform {
namespace {

// Changes only A to Z and leaves other bytes alone, so UTF-8 text stays intact but accented
// letters that differ in case remain different names. Map keys and name comparisons both depend on
// this one folding.
std::string fold(const std::string& text) {
    std::string folded = text;
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

// "a\\b\\" and "\\a\\b" name the same key as "a\\b".
std::string trim_separators(const std::string& key) {
    size_t first = 0, last = key.size();
    while (first < last && key[first] == '\\') ++first;
    while (last > first && key[last - 1] == '\\') --last;
    // A key of nothing but separators leaves first equal to last and gives an empty string, which
    // full_path() takes as the root itself.
    return key.substr(first, last - first);
}

// Builds the form under which keys are stored: HKEY_CURRENT_USER with "\\a\\b\\" becomes
// "HKEY_CURRENT_USER\\a\\b".
std::string full_path(const std::string& root_name, const std::string& key) {
    const std::string inner = trim_separators(key);
    return inner.empty() ? root_name : root_name + "\\" + inner;
}

// The direct subkeys of `parent` among folded full paths.
bool is_child(const std::string& folded_parent, const std::string& folded_path) {
    // The child needs a separator and at least one more character, and this check also keeps the
    // index below in range. With parent "r\\a", the path "r\\a\\b" is a child, "r\\abc" fails on
    // the separator and "r\\a\\b\\c" fails because another separator follows.
    if (folded_path.size() <= folded_parent.size() + 1) return false;
    if (folded_path.compare(0, folded_parent.size(), folded_parent) != 0 || folded_path[folded_parent.size()] != '\\')
        return false;
    return folded_path.find('\\', folded_parent.size() + 1) == std::string::npos;
}

// Gives one byte per character. Characters outside Latin-1 have no such byte and may be dropped or
// replaced by Qt.
std::string latin1_of(const std::string& utf8) {
    return QString::fromStdString(utf8).toLatin1().toStdString();
}

}  // namespace

// The empty result for an unknown root doubles as the validity test for root handles throughout
// the stores.
std::string Root_Key_Name(int32_t root) {
    switch (root) {
        case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        case HKEY_USERS: return "HKEY_USERS";
        case HKEY_CURRENT_CONFIG: return "HKEY_CURRENT_CONFIG";
        default: return {};
    }
}

// The closing zero byte is part of the stored data, so "ab" is kept as the three bytes 61 62 00.
RegistryData Registry_String(const std::string& utf8, uint32_t type) {
    std::string bytes = latin1_of(utf8);
    bytes.push_back('\0');
    return {type, bytes};
}

RegistryData Registry_Number(uint32_t value) {
    std::string bytes(4, '\0');
    // The low byte goes first whatever the host's byte order: 258 is stored as 02 01 00 00.
    for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return {REG_DWORD, bytes};
}

// An empty machine name means this computer, and any other name is refused. The root is checked
// first, so a bad root is reported even when a machine is named.
int32_t Registry::connect_machine(const std::string& machine, int32_t root) {
    if (Root_Key_Name(root).empty()) return ERROR_INVALID_HANDLE;
    return machine.empty() ? ERROR_SUCCESS : ERROR_BAD_NETPATH;
}

// ---- MemoryRegistry ----

MemoryRegistry::Key* MemoryRegistry::find(int32_t root, const std::string& key) {
    // Null stands for both an invalid root and a missing key, so callers that must tell them apart
    // check the root themselves. The pointer refers into keys_ and is no longer valid once that
    // key is erased.
    const std::string root_name = Root_Key_Name(root);
    if (root_name.empty()) return nullptr;
    auto it = keys_.find(fold(full_path(root_name, key)));
    return it == keys_.end() ? nullptr : &it->second;
}

int32_t MemoryRegistry::make(int32_t root, const std::string& key, Key** made) {
    const std::string root_name = Root_Key_Name(root);
    if (root_name.empty()) return ERROR_INVALID_HANDLE;
    const std::string path = full_path(root_name, key);
    // The keys above it come into being too, as they do in the registry.
    size_t at = root_name.size();
    while (true) {
        // The search starts past the separator after the root, so "root\\a\\b" makes "root\\a" and
        // then "root\\a\\b". The root gets an entry of its own only when it is the key asked for.
        const size_t next = path.find('\\', at + 1);
        const std::string part = path.substr(0, next);
        // An existing key is left untouched, with its values and the spelling it was first made
        // with.
        auto [it, fresh] = keys_.try_emplace(fold(part));
        if (fresh) it->second.path = part;
        if (next == std::string::npos) {
            if (made) *made = &it->second;
            return ERROR_SUCCESS;
        }
        at = next;
    }
}

int32_t MemoryRegistry::open_key(int32_t root, const std::string& key) {
    // A refusal is returned as it stands, ahead of the check of the root.
    if (refusal_ != ERROR_SUCCESS) return refusal_;
    if (Root_Key_Name(root).empty()) return ERROR_INVALID_HANDLE;
    // A valid root opens even without an entry in keys_, because make() adds none for it while
    // making the keys below.
    if (trim_separators(key).empty()) return ERROR_SUCCESS;  // the root itself
    return find(root, key) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

int32_t MemoryRegistry::query_value(int32_t root, const std::string& key, const std::string& name,
                                    RegistryData& data) {
    const int32_t opened = open_key(root, key);
    if (opened != ERROR_SUCCESS) return opened;
    Key* found = find(root, key);
    // This is still reachable after a successful open: a root without an entry opens but has no
    // values.
    if (!found) return ERROR_FILE_NOT_FOUND;
    auto it = found->values.find(fold(name));
    if (it == found->values.end()) return ERROR_FILE_NOT_FOUND;
    // The caller's data is written only on success, so the file store can try the supplied entries
    // first and then pass the same variable on.
    data = it->second.second;
    return ERROR_SUCCESS;
}

int32_t MemoryRegistry::set_value(int32_t root, const std::string& key, const std::string& name,
                                  const RegistryData& data) {
    if (refusal_ != ERROR_SUCCESS) return refusal_;
    Key* target = nullptr;
    const int32_t made = make(root, key, &target);
    if (made != ERROR_SUCCESS) return made;
    // The slot is found by the folded name and holds the spelling beside the data. Setting "Size"
    // and then "SIZE" leaves one value, listed as "Size" with the newer data.
    auto& slot = target->values[fold(name)];
    if (slot.first.empty()) slot.first = name;
    slot.second = data;
    return ERROR_SUCCESS;
}

int32_t MemoryRegistry::create_key(int32_t root, const std::string& key) {
    if (refusal_ != ERROR_SUCCESS) return refusal_;
    return make(root, key, nullptr);
}

int32_t MemoryRegistry::delete_key(int32_t root, const std::string& key) {
    if (refusal_ != ERROR_SUCCESS) return refusal_;
    if (Root_Key_Name(root).empty()) return ERROR_INVALID_HANDLE;
    // A root cannot be deleted, whether or not it has an entry.
    if (trim_separators(key).empty()) return ERROR_ACCESS_DENIED;
    const std::string folded = fold(full_path(Root_Key_Name(root), key));
    auto it = keys_.find(folded);
    if (it == keys_.end()) return ERROR_FILE_NOT_FOUND;
    // Looking at direct children is enough: make() creates every key on the way down and a key
    // with children is refused here, so a deeper key implies a direct child.
    for (const auto& [other, unused] : keys_)
        if (is_child(folded, other)) return ERROR_ACCESS_DENIED;
    keys_.erase(it);
    return ERROR_SUCCESS;
}

int32_t MemoryRegistry::delete_value(int32_t root, const std::string& key, const std::string& name) {
    if (refusal_ != ERROR_SUCCESS) return refusal_;
    Key* found = find(root, key);
    // find() gives null for two reasons, and the root's name tells which status applies.
    if (!found) return Root_Key_Name(root).empty() ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND;
    return found->values.erase(fold(name)) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

int32_t MemoryRegistry::value_names(int32_t root, const std::string& key, std::vector<std::string>& names) {
    const int32_t opened = open_key(root, key);
    if (opened != ERROR_SUCCESS) return opened;
    // The list is cleared only after the key has opened, so a failed call leaves the caller's
    // names as they were. list_names() takes account of this.
    names.clear();
    if (Key* found = find(root, key))
        for (const auto& [folded, value] : found->values) names.push_back(value.first);
    return ERROR_SUCCESS;
}

int32_t MemoryRegistry::subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) {
    const int32_t opened = open_key(root, key);
    if (opened != ERROR_SUCCESS) return opened;
    names.clear();
    const std::string folded = fold(full_path(Root_Key_Name(root), key));
    // Only the last part of the path is given, in the spelling the key was made with.
    for (const auto& [other, entry] : keys_)
        if (is_child(folded, other)) names.push_back(entry.path.substr(entry.path.rfind('\\') + 1));
    return ERROR_SUCCESS;
}

// Returns the store itself so that several values can be put in one chained expression.
MemoryRegistry& MemoryRegistry::put_string(int32_t root, const std::string& key, const std::string& name,
                                           const std::string& text) {
    set_value(root, key, name, Registry_String(text));
    return *this;
}

// ---- FileRegistry ----
//
// The file is a JSON object: one member per key, named by its full path, holding one member per
// value, named by the value name, as {"type": number, "data": hexadecimal bytes}.

namespace {
// Splits a stored path into root and remainder: "hkey_users\\A" gives HKEY_USERS and "A". The name
// must fill the path or be followed by a separator, so a longer word that merely starts like a
// root does not match. Zero means no root matched.
int32_t root_of_path(const std::string& path, std::string& rest) {
    for (int32_t root : {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_CONFIG}) {
        const std::string name = Root_Key_Name(root);
        if (fold(path.substr(0, name.size())) == fold(name) && (path.size() == name.size() || path[name.size()] == '\\')) {
            rest = path.size() == name.size() ? std::string() : path.substr(name.size() + 1);
            return root;
        }
    }
    return 0;
}
}  // namespace

// Fills only the supplied entries in memory; the file is not touched until an operation needs it.
FileRegistry::FileRegistry(std::string path, bool dv_decoder_present) : path_(std::move(path)) {
    // The driver list is always there; it names the DV decoder only when there is one.
    machine_.create_key(HKEY_LOCAL_MACHINE, Drivers32_Key);
    // The flag decides, not the lookup. If it is set while libavcodec has no such decoder, the
    // plain text "libavcodec" keeps the value from being empty.
    if (dv_decoder_present) {
        const std::string decoder = Libavcodec_DV_Decoder_Name();
        for (const std::string& name : DV_Decoder_Value_Names())
            machine_.put_string(HKEY_LOCAL_MACHINE, Drivers32_Key, name, decoder.empty() ? "libavcodec" : decoder);
    }
}

// Rebuilds stored_ from the file. A missing file is an empty store and counts as success. Broken
// JSON, an unknown root or a key that is not an object fails the load, possibly with stored_ half
// filled, so the callers return before using it.
bool FileRegistry::load() {
    stored_.clear();
    QFile file(QString::fromStdString(path_));
    if (!file.exists()) return true;
    if (!file.open(QIODevice::ReadOnly)) return false;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return false;
    const QJsonObject keys = document.object();
    for (auto key = keys.begin(); key != keys.end(); ++key) {
        std::string rest;
        const int32_t root = root_of_path(key.key().toStdString(), rest);
        if (!root || !key.value().isObject()) return false;
        // The key is made before its values are read, since a key without values would otherwise
        // vanish at the next save.
        stored_.create_key(root, rest);
        const QJsonObject values = key.value().toObject();
        for (auto value = values.begin(); value != values.end(); ++value) {
            const QJsonObject entry = value.value().toObject();
            RegistryData data;
            // A missing type reads as 0 and missing data as no bytes; neither fails the load.
            data.type = static_cast<uint32_t>(entry.value("type").toInteger());
            data.bytes = QByteArray::fromHex(entry.value("data").toString().toLatin1()).toStdString();
            stored_.set_value(root, rest, value.key().toStdString(), data);
        }
    }
    return true;
}

// Writes the kept spellings rather than the folded names; load() folds them again.
bool FileRegistry::save() const {
    QJsonObject keys;
    for (const auto& [folded, key] : stored_.keys()) {
        QJsonObject values;
        for (const auto& [folded_name, value] : key.values) {
            QJsonObject entry;
            entry.insert("type", static_cast<qint64>(value.second.type));
            // The bytes may hold zeros or text that is not UTF-8, which a JSON string cannot carry
            // directly, so the string "A" with its closing zero is written as "4100".
            entry.insert("data", QString::fromLatin1(QByteArray::fromStdString(value.second.bytes).toHex()));
            values.insert(QString::fromStdString(value.first), entry);
        }
        keys.insert(QString::fromStdString(key.path), values);
    }
    const QByteArray bytes = QJsonDocument(keys).toJson();
    return Write_Whole_File(path_, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))) == 0;
}

// Every change loads, runs the body on stored_ and saves. A body that fails skips the save, so
// deleting a missing key returns its status and leaves the file unwritten.
template <class Change>
int32_t FileRegistry::change(Change&& body) {
    // A file that cannot be read as a store is left as it is rather than overwritten.
    if (!load()) return ERROR_CANTWRITE;
    const int32_t status = body();
    if (status != ERROR_SUCCESS) return status;
    return save() ? ERROR_SUCCESS : ERROR_CANTWRITE;
}

int32_t FileRegistry::open_key(int32_t root, const std::string& key) {
    // A supplied key opens without the file being read, even when the file is damaged. So does any
    // valid root, which the in-memory store accepts by itself.
    if (machine_.open_key(root, key) == ERROR_SUCCESS) return ERROR_SUCCESS;
    if (!load()) return ERROR_CANTOPEN;
    return stored_.open_key(root, key);
}

int32_t FileRegistry::query_value(int32_t root, const std::string& key, const std::string& name,
                                  RegistryData& data) {
    // A supplied value wins over one of the same name in the file, and the file is not read for
    // it.
    if (machine_.query_value(root, key, name, data) == ERROR_SUCCESS) return ERROR_SUCCESS;
    if (!load()) return ERROR_CANTREAD;
    return stored_.query_value(root, key, name, data);
}

int32_t FileRegistry::set_value(int32_t root, const std::string& key, const std::string& name,
                                const RegistryData& data) {
    return change([&] { return stored_.set_value(root, key, name, data); });
}

int32_t FileRegistry::create_key(int32_t root, const std::string& key) {
    return change([&] { return stored_.create_key(root, key); });
}

// Works on the file's keys alone: a key that exists only among the supplied entries is reported as
// not found.
int32_t FileRegistry::delete_key(int32_t root, const std::string& key) {
    return change([&] { return stored_.delete_key(root, key); });
}

int32_t FileRegistry::delete_value(int32_t root, const std::string& key, const std::string& name) {
    return change([&] { return stored_.delete_value(root, key, name); });
}

int32_t FileRegistry::value_names(int32_t root, const std::string& key, std::vector<std::string>& names) {
    return list_names(&Registry::value_names, root, key, names);
}

int32_t FileRegistry::subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) {
    return list_names(&Registry::subkey_names, root, key, names);
}

// Runs the same listing on both in-memory stores through a member pointer. The call is virtual, so
// it reaches their own overrides and does not come back to this class.
int32_t FileRegistry::list_names(NameList list, int32_t root, const std::string& key, std::vector<std::string>& names) {
    // The names the platform supplies come after those of the file, each name once.
    std::vector<std::string> supplied;
    const bool machine_key = (machine_.*list)(root, key, supplied) == ERROR_SUCCESS;
    if (!load()) return ERROR_CANTREAD;
    const int32_t status = (stored_.*list)(root, key, names);
    // The file's status counts only when the supplied entries lack the key too. If they have it,
    // the names are cleared, because the failed listing left the caller's old contents in place.
    if (status != ERROR_SUCCESS && !machine_key) return status;
    if (status != ERROR_SUCCESS) names.clear();
    for (const std::string& name : supplied) {
        bool present = false;
        // With "VIDC.DVSD" in the file and "vidc.dvsd" supplied, the list holds one entry, in the
        // file's spelling.
        for (const std::string& have : names) present = present || fold(have) == fold(name);
        if (!present) names.push_back(name);
    }
    return ERROR_SUCCESS;
}

// ---- the real store ----

std::vector<std::string> DV_Decoder_Value_Names() {
    // libavcodec's one DV decoder reads the DV of both FourCCs, so the list names it under both,
    // as a machine with both codecs installed would.
    return {"vidc.dvsd", "vidc.CDVC"};
}

// Empty when the libavcodec in use was built without the decoder; the real store takes that as the
// sign that none is present.
std::string Libavcodec_DV_Decoder_Name() {
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_DVVIDEO);
    return decoder ? std::string("libavcodec ") + decoder->name : std::string();
}

std::string Registry_Store_Path() {
    // The generic data folder carries no application name, so the path does not depend on the name
    // set in Qt.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return (folder + "/Kelvaron.registry").toStdString();
}

namespace {
// The store follows the settings folder of the moment (tests move it), so the path is taken
// at every call.
class CurrentFileRegistry final : public Registry {
public:
    int32_t open_key(int32_t root, const std::string& key) override { return store().open_key(root, key); }
    int32_t query_value(int32_t root, const std::string& key, const std::string& name, RegistryData& data) override {
        return store().query_value(root, key, name, data);
    }
    int32_t set_value(int32_t root, const std::string& key, const std::string& name,
                      const RegistryData& data) override {
        return store().set_value(root, key, name, data);
    }
    int32_t create_key(int32_t root, const std::string& key) override { return store().create_key(root, key); }
    int32_t delete_key(int32_t root, const std::string& key) override { return store().delete_key(root, key); }
    int32_t delete_value(int32_t root, const std::string& key, const std::string& name) override {
        return store().delete_value(root, key, name);
    }
    int32_t value_names(int32_t root, const std::string& key, std::vector<std::string>& names) override {
        return store().value_names(root, key, names);
    }
    int32_t subkey_names(int32_t root, const std::string& key, std::vector<std::string>& names) override {
        return store().subkey_names(root, key, names);
    }

private:
    // Each call gets a fresh store, which fills the supplied entries again. The temporary lives
    // until the end of the calling statement, and by then results are copied out and changes
    // saved.
    FileRegistry store() { return FileRegistry(Registry_Store_Path(), !Libavcodec_DV_Decoder_Name().empty()); }
};
}  // namespace

Registry& Registry::real() {
    // The one shared instance holds no data of its own, so nothing is remembered between calls
    // except in the file.
    static CurrentFileRegistry instance;
    return instance;
}

Registry& registry() { return Seam<Registry>::get(); }

}  // namespace kv::platform

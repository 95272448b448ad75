// File-type associations written through the registry class: a program's file type with its
// verbs and icon, and further verbs for a registered type.
#include "support/cRegistry.h"

#include "platform/registry.h"
#include "support/system_queries.h"

#include <exception>

namespace kv {

// Each setting goes to two roots, both times through Value, which creates a missing key. Without a
// list, an exception from either write leaves at once and section_key_ may still hold the longer
// path, so callers assign section_key_ before each call.
void cRegistry::Set_Class_Value(const std::string& text, std::vector<RuntimeError>* skipped) {
    const auto write = [&] {
        if (skipped == nullptr) return Value(text);
        try {
            Value(text);
        } catch (const std::exception&) {
            skipped->push_back(As_Runtime_Error(std::current_exception()));
        }
    };
    // The merged class view and the machine's own class store both hold the setting.
    class_key_ = platform::HKEY_CLASSES_ROOT;
    write();
    // The second write needs a longer path: "Kv.File\shell\open" becomes
    // "SOFTWARE\Classes\Kv.File\shell\open". The short one is kept here and put back afterwards.
    const std::string path = section_key_;
    class_key_ = platform::HKEY_LOCAL_MACHINE;
    section_key_ = "SOFTWARE\\Classes\\" + path;
    write();
    section_key_ = path;
}

void cRegistry::CreateEXEAssociation(const std::string& sExePath, const std::string& sClassName,
                                     const std::string& sClassDescription, const std::string& sAssociation,
                                     const std::string& sOpenMenuText, bool bSupportPrint,
                                     const std::string& sPrintMenuText, bool bSupportNew,
                                     const std::string& sNewMenuText, bool bSupportInstall,
                                     const std::string& sInstallMenuText, int32_t lDefaultIconIndex) {
    // A path with blanks must stay one word of the command line, so it is quoted. Each quote is
    // added only when missing, which leaves an already quoted path as it is.
    std::string program = Trim_At_Null(sExePath);
    if (!program.starts_with('"')) program = '"' + program;
    if (!program.ends_with('"')) program += '"';
    const auto or_default = [](const std::string& text, const std::string& fallback) {
        return text.empty() ? fallback : text;
    };
    const auto set = [&](const std::string& key, const std::string& text) {
        section_key_ = key;
        Set_Class_Value(text);
    };
    // The menu text is the value of the verb's own key, and the command line is the value of the
    // "command" key below it.
    const auto verb = [&](const std::string& name, const std::string& menu_text, const std::string& command) {
        set(sClassName + "\\shell\\" + name, menu_text);
        set(sClassName + "\\shell\\" + name + "\\command", command);
    };

    value_type_ = platform::REG_SZ;
    // An empty value name addresses a key's default value, which is where Windows looks for class
    // names, descriptions and commands.
    value_key_.clear();
    set("." + sAssociation, sClassName);
    set(sClassName, sClassDescription);
    // For C:\Kv\kv.exe the command is "C:\Kv\kv.exe" "%1". The quotes around %1 keep a file name
    // with blanks in one argument.
    verb("open", or_default(sOpenMenuText, "&Open"), program + " \"%1\"");
    if (bSupportPrint) verb("print", or_default(sPrintMenuText, "&Print"), program + " /p \"%1\"");
    if (bSupportInstall) verb("add", or_default(sInstallMenuText, "&Install " + sAssociation), program + " /a \"%1\"");
    if (bSupportNew) verb("new", or_default(sNewMenuText, "&New"), program + " /n \"%1\"");
    // Index 0 gives "C:\Kv\kv.exe",0; a negative index, the default, writes no icon key.
    if (lDefaultIconIndex >= 0) set(sClassName + "\\DefaultIcon", program + "," + std::to_string(lDefaultIconIndex));
}

std::vector<RuntimeError> cRegistry::CreateAdditionalEXEAssociations(const std::string& sClassName,
                                                                     const std::vector<std::string>& verbs) {
    // The loop below reads three entries at a time without a bounds check, so a list of 4 must be
    // refused here.
    if (verbs.empty() || verbs.size() % 3 != 0)
        Raise_Error(Registry_Invalid_Verb_List,
                    "Invalid parameter list passed to CreateAdditionalEXEAssociations - expected Name/Text/Command");
    section_key_ = sClassName;
    // The test uses ClassKey as the caller left it, and must come before the loop, whose writes
    // change ClassKey.
    if (!KeyExists())
        Raise_Error(Registry_Class_Undefined, "Error - attempt to create additional associations before class defined.");

    // Every write is tried; the caller learns of each one that failed.
    std::vector<RuntimeError> failures;
    for (size_t i = 0; i < verbs.size(); i += 3) {
        value_type_ = platform::REG_SZ;
        value_key_.clear();
        section_key_ = sClassName + "\\shell\\" + verbs[i];
        // With the list passed, both roots are tried for each text, so one triple can add up to
        // four failures.
        Set_Class_Value(verbs[i + 1], &failures);
        section_key_ = sClassName + "\\shell\\" + verbs[i] + "\\command";
        Set_Class_Value(verbs[i + 2], &failures);
    }
    return failures;
}

}  // namespace kv

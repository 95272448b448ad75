#pragma once
// Registry access: set the root (ClassKey), the key path (SectionKey), the value name
// (ValueKey) and the type (ValueType), then read or write Value. The workstation only reads;
// the key, writing, enumeration and file-association members are there for callers to come.
// The store behind it is the registry seam (platform/registry.h). Each call opens what it
// needs and leaves nothing open.
//
// The class's own failures carry the source Class_Error_Source("cRegistry").
#include "support/errors.h"

#include <cstdint>
#include <source_location>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace kv {

// What a registry read gives: nothing (the default of a new object), a text, a 32-bit number or
// raw bytes.
using Registry_Variant = std::variant<std::monostate, std::string, int32_t, std::vector<uint8_t>>;

// The read value as text: empty for nothing, a number in decimal, bytes as Latin-1 characters.
std::string Registry_Variant_Text(const Registry_Variant& value);

// Errors of the class: 26001 for keys and for a value of the wrong kind, and these in the
// object-error range.
inline constexpr int32_t Registry_Write_Refused = vbObjectError + 27049;     // &H800469A9
inline constexpr int32_t Registry_Enumeration_Failed = vbObjectError + 27050;  // &H800469AA
inline constexpr int32_t Registry_Invalid_Verb_List = vbObjectError + 27052;   // &H800469AC
inline constexpr int32_t Registry_Class_Undefined = vbObjectError + 27053;     // &H800469AD
inline constexpr int32_t Registry_Key_Error = 26001;

class cRegistry {
public:
    // Name of another computer whose registry is meant, with its leading "\\"; empty for this
    // one. A name of fewer than 3 characters empties it; "\\" is put in front when missing.
    // Reading always reads this computer's registry; a write with a machine name is refused,
    // as no other computer's registry is reachable here.
    const std::string& Machine() const { return machine_; }
    void Machine(const std::string& name);

    // True when the key SectionKey exists below ClassKey.
    bool KeyExists();
    // Creates the key (and the keys above it); error 26001 when it cannot.
    bool CreateKey();
    // Deletes the key; error 26001 when it cannot (also for a key with subkeys).
    bool DeleteKey();
    // Deletes the value ValueKey of the key; error 26001 when the key cannot be opened or the
    // value cannot be deleted.
    bool DeleteValue();

    // Reads the value named ValueKey of the key SectionKey below ClassKey. A key that cannot be
    // opened shows "Error reading registry, " and the error's text; a value that cannot be read
    // gives Default. A read that finds the value sets ValueType to the type found. Texts come
    // back without their closing NUL (a multi-string keeps its inner NULs), an expandable text
    // with its %VARIABLES% expanded, a number (big-endian ones byte-swapped) as a 32-bit number,
    // and any other type as its bytes followed by one zero element.
    Registry_Variant Value();
    // Writes `value` as ValueKey of the key, creating the key when missing, by ValueType:
    // 1 or 2 a text (stored as type 2 when it holds a %NAME% pair, else 1), 3 raw bytes (the
    // value must be bytes), 4 or 5 a 32-bit number (stored little-endian as type 4; the value
    // must be a number). Error 26001 when the key cannot be created or the value is of the wrong
    // kind; Registry_Write_Refused for another type, a refused write or a Machine name. Only a
    // successful write becomes the last value.
    void Value(const Registry_Variant& value);
    // The value of the last successful write (nothing at first).
    const Registry_Variant& Last_Value() const { return last_value_; }

    // The key's value names (count of them in `count`); True also for a missing key (count 0).
    bool EnumerateValues(std::vector<std::string>& names, int32_t& count);
    // The key's subkeys the same way; Registry_Enumeration_Failed when the store fails at it.
    bool EnumerateSections(std::vector<std::string>& names, int32_t& count);

    // Registers a file type for a program in both the machine's class store and the merged
    // class view: the extension (without its dot) names the class, the class gets its
    // description, the open verb and, when their flags are set, the print, install and new
    // verbs (each with its menu text, a default when empty), and for an icon index of 0 or more
    // the program's icon. Stops at the first write that fails.
    void CreateEXEAssociation(const std::string& sExePath, const std::string& sClassName,
                              const std::string& sClassDescription, const std::string& sAssociation,
                              const std::string& sOpenMenuText = "", bool bSupportPrint = false,
                              const std::string& sPrintMenuText = "", bool bSupportNew = false,
                              const std::string& sNewMenuText = "", bool bSupportInstall = false,
                              const std::string& sInstallMenuText = "", int32_t lDefaultIconIndex = -1);
    // Adds verbs to a registered class: `verbs` holds (verb name, menu text, command) triples.
    // Registry_Invalid_Verb_List when it is empty or not made of triples,
    // Registry_Class_Undefined when the class's key does not exist below ClassKey (set it to
    // HKEY_CLASSES_ROOT first: CreateEXEAssociation leaves it at HKEY_LOCAL_MACHINE); nothing
    // is written then.
    // Otherwise every write is tried even when one before failed, and the failures come back,
    // one for each write that failed (none when all were written).
    std::vector<RuntimeError> CreateAdditionalEXEAssociations(const std::string& sClassName,
                                                              const std::vector<std::string>& verbs);

    // One-call forms: set ClassKey, SectionKey, ValueKey, ValueType and Default, then read or
    // write Value. The write puts the default in place of an empty text of type 1.
    Registry_Variant ValueEx(int32_t hClassKey, const std::string& sSectionKey, const std::string& sValueKey,
                             int32_t eValueType, const Registry_Variant& vDefault);
    void ValueEx(int32_t hClassKey, const std::string& sSectionKey, const std::string& sValueKey, int32_t eValueType,
                 const Registry_Variant& vDefault, const Registry_Variant& vValue);

    int32_t ValueType() const { return value_type_; }
    void ValueType(int32_t type) { value_type_ = type; }
    int32_t ClassKey() const { return class_key_; }
    void ClassKey(int32_t root) { class_key_ = root; }
    const std::string& SectionKey() const { return section_key_; }
    void SectionKey(const std::string& key) { section_key_ = key; }
    const std::string& ValueKey() const { return value_key_; }
    void ValueKey(const std::string& name) { value_key_ = name; }
    const Registry_Variant& Default() const { return default_; }
    void Default(Registry_Variant value) { default_ = std::move(value); }

private:
    static int32_t Swap_Endian(int32_t value);
    static std::string Expand_Env_String(const std::string& text);
    // Writes `text` as the key's value below HKEY_CLASSES_ROOT and below
    // HKEY_LOCAL_MACHINE\SOFTWARE\Classes; ClassKey is then HKEY_LOCAL_MACHINE. A write that
    // fails stops it, unless `skipped` collects the failures and the other write goes on.
    void Set_Class_Value(const std::string& text, std::vector<RuntimeError>* skipped = nullptr);
    // The text of a failed write of `value`.
    std::string Write_Failure_Text(const Registry_Variant& value) const;
    [[noreturn]] static void Raise_Error(int32_t number, std::string description,
                                         std::source_location where = std::source_location::current());

    int32_t class_key_ = 0;
    std::string section_key_;
    std::string value_key_;
    Registry_Variant last_value_;
    Registry_Variant default_;
    int32_t value_type_ = 0;
    std::string machine_;
};

}  // namespace kv

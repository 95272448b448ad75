#pragma once
// Reading a registry value: set the root (ClassKey), the key path (SectionKey), the value name
// (ValueKey) and the expected type (ValueType), then read Value. Each object serves one lookup.
// The store behind it is the registry seam (platform/registry.h).
#include <cstdint>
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

class cRegistry {
public:
    // Name of another computer whose registry is meant; this stand-in always reads its own.
    const std::string& Machine() const { return machine_; }
    void Machine(const std::string& name) { machine_ = name; }

    // Reads the value named ValueKey of the key SectionKey below ClassKey. A key that cannot be
    // opened shows "Error reading registry, " and the error's text; a value that cannot be read
    // gives Default. A read that finds the value sets ValueType to the type found. Texts come
    // back without their closing NUL (a multi-string keeps its inner NULs), an expandable text
    // with its %VARIABLES% expanded, a number (big-endian ones byte-swapped) as a 32-bit number,
    // and any other type as its bytes followed by one zero element.
    Registry_Variant Value();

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

    std::string machine_;
    int32_t class_key_ = 0;
    std::string section_key_;
    std::string value_key_;
    int32_t value_type_ = 0;
    Registry_Variant default_;
};

}  // namespace kv

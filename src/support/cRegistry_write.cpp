// Writing a registry value through the registry class, and the one-call read and write.
#include "support/cRegistry.h"

#include "platform/registry.h"

namespace kv {

namespace {

// A text is stored as expandable when it holds a "%" and another one at least one character
// further on ("%%" is no variable).
bool holds_variable(const std::string& text) {
    const size_t first = text.find('%');
    return first != std::string::npos && text.find('%', first + 2) != std::string::npos;
}

}  // namespace

std::string cRegistry::Write_Failure_Text(const Registry_Variant& value) const {
    return "Failed to set registry value Key: '" + std::to_string(class_key_) + "',Section: '" + section_key_ +
           "',Key: '" + value_key_ + "' to value: '" + Registry_Variant_Text(value) + "'";
}

void cRegistry::Value(const Registry_Variant& value) {
    auto& store = platform::registry();
    // Another computer's registry cannot be reached from here; the write is refused rather
    // than made into this computer's registry.
    if (!machine_.empty() && store.connect_machine(machine_, class_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Write_Refused, Write_Failure_Text(value));
    if (store.create_key(class_key_, section_key_) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Key_Error, Write_Failure_Text(value));

    platform::RegistryData data;
    switch (value_type_) {
        case platform::REG_SZ:
        case platform::REG_EXPAND_SZ: {
            const std::string text = Registry_Variant_Text(value);
            data = platform::Registry_String(text, holds_variable(text) ? platform::REG_EXPAND_SZ : platform::REG_SZ);
            break;
        }
        case platform::REG_BINARY: {
            const auto* bytes = std::get_if<std::vector<uint8_t>>(&value);
            if (!bytes) Raise_Error(Registry_Key_Error, {});
            data = {platform::REG_BINARY, std::string(bytes->begin(), bytes->end())};
            break;
        }
        case platform::REG_DWORD:
        case platform::REG_DWORD_BIG_ENDIAN: {
            // Written little-endian as type 4 whichever of the two was asked for. A value that
            // is no number is refused, as bytes of the wrong kind are, rather than dropped.
            const auto* number = std::get_if<int32_t>(&value);
            if (!number) Raise_Error(Registry_Key_Error, {});
            data = platform::Registry_Number(static_cast<uint32_t>(*number));
            break;
        }
        default: Raise_Error(Registry_Write_Refused, Write_Failure_Text(value));
    }
    if (store.set_value(class_key_, section_key_, value_key_, data) != platform::ERROR_SUCCESS)
        Raise_Error(Registry_Write_Refused, Write_Failure_Text(value));
    last_value_ = value;
}

Registry_Variant cRegistry::ValueEx(int32_t hClassKey, const std::string& sSectionKey, const std::string& sValueKey,
                                    int32_t eValueType, const Registry_Variant& vDefault) {
    ClassKey(hClassKey);
    SectionKey(sSectionKey);
    ValueKey(sValueKey);
    ValueType(eValueType);
    Default(vDefault);
    return Value();
}

void cRegistry::ValueEx(int32_t hClassKey, const std::string& sSectionKey, const std::string& sValueKey,
                        int32_t eValueType, const Registry_Variant& vDefault, const Registry_Variant& vValue) {
    ClassKey(hClassKey);
    SectionKey(sSectionKey);
    ValueKey(sValueKey);
    ValueType(eValueType);
    Default(vDefault);
    const bool empty_text = eValueType == platform::REG_SZ && Registry_Variant_Text(vValue).empty();
    Value(empty_text ? vDefault : vValue);
}

}  // namespace kv

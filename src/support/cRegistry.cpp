/*
 * Reads one registry value and converts it to a variant by its stored type: text, number or raw
 * bytes. Value() does the reading and leans on the small decoders around it; a failed query gives
 * the default instead. Registry_Variant_Text turns such a variant into text.
 */
#include "support/cRegistry.h"

#include "platform/dialogs.h"
#include "platform/registry.h"
#include "support/api_error_text.h"
#include "support/text_codec.h"

#include <cstdlib>

namespace kv {

std::string Registry_Variant_Text(const Registry_Variant& value) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<int32_t>(&value)) return std::to_string(*number);
    if (const auto* bytes = std::get_if<std::vector<uint8_t>>(&value))
        return Latin1_To_Utf8(std::string(bytes->begin(), bytes->end()));
    // An alternative that is not text, number or bytes gives empty text.
    return {};
}

namespace {
int32_t little_endian_long(const std::string& bytes) {
    uint32_t value = 0;
    // Bytes beyond the fourth are ignored and missing ones count as zero: 2C 01 alone gives 300.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i) value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return static_cast<int32_t>(value);
}

// The text of a string value: the data less its closing character.
std::string string_data(const std::string& bytes) {
    // The test for empty data keeps size() - 1 from wrapping round.
    return Latin1_To_Utf8(bytes.empty() ? std::string() : bytes.substr(0, bytes.size() - 1));
}
}  // namespace

Registry_Variant cRegistry::Value() {
    auto& store = platform::registry();
    const int32_t opened = store.open_key(class_key_, section_key_);
    // The query that follows fails as well and gives the default.
    if (opened != platform::ERROR_SUCCESS) MsgBox("Error reading registry, " + Api_Error_Text(opened));
    platform::RegistryData data;
    if (store.query_value(class_key_, section_key_, value_key_, data) != platform::ERROR_SUCCESS) return default_;
    // Set only after a successful query; when the default is returned, the earlier type remains.
    value_type_ = static_cast<int32_t>(data.type);
    switch (data.type) {
        case platform::REG_SZ:
        case platform::REG_MULTI_SZ: return string_data(data.bytes);
        case platform::REG_EXPAND_SZ: return Expand_Env_String(string_data(data.bytes));
        case platform::REG_DWORD: return little_endian_long(data.bytes);
        // The bytes 00 00 01 2C are first read as 0x2C010000, and the swap makes that 0x12C, or
        // 300.
        case platform::REG_DWORD_BIG_ENDIAN: return Swap_Endian(little_endian_long(data.bytes));
        default: {
            std::vector<uint8_t> bytes(data.bytes.begin(), data.bytes.end());
            bytes.push_back(0);  // indexes 0 to the data size
            return bytes;
        }
    }
}

int32_t cRegistry::Swap_Endian(int32_t value) {
    // Unsigned, so that the right shifts bring in zeros and not copies of the sign bit.
    const auto v = static_cast<uint32_t>(value);
    return static_cast<int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24));
}

std::string cRegistry::Expand_Env_String(const std::string& text) {
    // %NAME% becomes the variable's value; an unknown name and a lone % stay as written.
    std::string expanded;
    size_t at = 0;
    while (at < text.size()) {
        const size_t open = text.find('%', at);
        const size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        // No further pair of % signs, so the rest is copied unchanged.
        if (close == std::string::npos) {
            expanded += text.substr(at);
            break;
        }
        expanded += text.substr(at, open - at);
        const std::string name = text.substr(open + 1, close - open - 1);
        const char* value = name.empty() ? nullptr : std::getenv(name.c_str());
        if (value) {
            expanded += value;
            at = close + 1;
        } else {
            expanded += text.substr(open, close - open);
            // Resumes on the closing %, not behind it, because it may open the next name: in
            // "a%b%HOME%" with b unknown, HOME is still found. `at` grows in every round, so the
            // loop ends.
            at = close;
        }
    }
    return expanded;
}

}  // namespace kv

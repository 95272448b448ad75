#pragma once
// Byte and four-character-code helpers.
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// When `text` is not empty: every byte of `bytes` becomes 0, then, when there is room for the
// whole text, its Latin-1 bytes are copied in from the first element.
void String_To_Bytes(const std::string& text, std::vector<uint8_t>& bytes);
void String_To_Bytes(const std::string& text, uint8_t* bytes, size_t size);
// Latin-1 bytes as text, cut before the first zero byte.
std::string Bytes_To_String(const uint8_t* bytes, size_t size);
inline std::string Bytes_To_String(const std::vector<uint8_t>& bytes) {
    return Bytes_To_String(bytes.data(), bytes.size());
}
// The first elements equal the text's character codes; false for an empty text.
bool Bytes_Equal_String(const std::vector<int32_t>& numbers, const std::string& text);
// Four characters, lowest byte first.
std::string Long_To_FourCC(uint32_t value);
std::string FourCC_Text(uint32_t value);
// Sets Error_Flag when the bytes do not begin like a DV frame (0x1F 0x07).
void Check_DV_Header(const uint8_t* frame);

template <class Collection>
void Empty_Collection(Collection& collection) {
    collection.clear();
}

}  // namespace kv

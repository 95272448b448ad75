/*
 * Converts between UTF-8 text and Latin-1 byte buffers, compares text with stored character
 * numbers and unpacks 32-bit codes into text. Going through Latin-1 makes one character one byte,
 * so lengths and positions in the buffers count characters.
 */
#include "support/byte_helpers.h"

#include "support/globals.h"
#include "support/text_codec.h"

#include <algorithm>
#include <cstring>

namespace kv {

void String_To_Bytes(const std::string& text, uint8_t* bytes, size_t size) {
    if (text.empty()) return;
    std::fill(bytes, bytes + size, 0);
    const std::string latin1 = Utf8_To_Latin1(text);
    if (size >= latin1.size()) std::memcpy(bytes, latin1.data(), latin1.size());
}

void String_To_Bytes(const std::string& text, std::vector<uint8_t>& bytes) {
    String_To_Bytes(text, bytes.data(), bytes.size());
}

std::string Bytes_To_String(const uint8_t* bytes, size_t size) {
    // Without a zero byte, find gives the end of the buffer and the whole buffer becomes text.
    const auto* end = std::find(bytes, bytes + size, 0);
    return Latin1_To_Utf8(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(end - bytes)));
}

bool Bytes_Equal_String(const std::vector<int32_t>& numbers, const std::string& text) {
    const std::string latin1 = Utf8_To_Latin1(text);
    if (latin1.empty() || numbers.size() < latin1.size()) return false;
    // The cast matters above 0x7F: the character 0xE9 must compare as 233, where a signed char
    // would give -23.
    for (size_t i = 0; i < latin1.size(); ++i)
        if (numbers[i] != static_cast<unsigned char>(latin1[i])) return false;
    return true;
}

std::string Long_To_FourCC(uint32_t value) {
    std::string text(4, '\0');
    // For example, 0x34363248 gives "H264": 0x48 is taken first, 0x34 last.
    for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return Latin1_To_Utf8(text);
}

std::string FourCC_Text(uint32_t value) { return Long_To_FourCC(value); }

void Check_DV_Header(const uint8_t* frame) {
    if (!frame || frame[0] != 0x1F || frame[1] != 0x07) Error_Flag = true;
}

}  // namespace kv

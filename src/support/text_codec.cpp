/*
 * Converts text between UTF-8, Latin-1 and single code points. Next_Code_Point is the strict
 * decoder; Is_Valid_Utf8 walks a text with it, and Utf8_Or_Latin1_To_Utf8 uses that verdict to
 * decide how bytes are read. Utf8_To_Latin1_Or_Utf8 is its counterpart for writing and tests its
 * choice by reading it back. Utf8_To_Latin1 has a looser decoder of its own and puts '?' for what
 * Latin-1 lacks.
 */
#include "support/text_codec.h"

namespace kv {

std::string Utf8_To_Latin1(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t length = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        // A sequence cut off by the end of the text is shortened to what is there, so a lone 0xC3
        // at the end gives '?' and nothing is read past the end.
        if (i + length > utf8.size()) length = utf8.size() - i;
        uint32_t code = 0xFFFD;
        // Code points 0x80-0xFF take two bytes in UTF-8: C3 A5 gives 0xE5. Longer sequences keep
        // 0xFFFD and become a single '?'.
        if (length == 2) code = ((c & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F);
        out += code <= 0xFF ? static_cast<char>(code) : '?';
        i += length;
    }
    return out;
}

std::string Latin1_To_Utf8(std::string_view latin1) {
    std::string out;
    out.reserve(latin1.size() + latin1.size() / 8);
    for (char ch : latin1) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x80) {
            out += ch;
        } else {
            // 0xE5 becomes C3 A5.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8_Or_Latin1_To_Utf8(std::string_view bytes) {
    // One invalid sequence makes the whole text read as Latin-1; the two are not mixed.
    if (!Is_Valid_Utf8(bytes)) return Latin1_To_Utf8(bytes);
    constexpr std::string_view Byte_Order_Mark = "\xEF\xBB\xBF";
    if (bytes.starts_with(Byte_Order_Mark)) bytes.remove_prefix(Byte_Order_Mark.size());
    return std::string(bytes);
}

std::string Utf8_To_Latin1_Or_Utf8(std::string_view utf8) {
    std::string latin1 = Utf8_To_Latin1(utf8);
    // "å" survives the round trip and is stored as the byte E5. "€" turns into '?' and stays
    // UTF-8, and so does "Ã¥", whose Latin-1 bytes C3 A5 would be read back as "å".
    if (Utf8_Or_Latin1_To_Utf8(latin1) == utf8) return latin1;
    return std::string(utf8);
}

// The code point that begins at `i`, moving `i` past it; a byte that begins no valid sequence
// reads as U+FFFD and is passed over alone.
char32_t Next_Code_Point(std::string_view text, size_t& i) {
    // `i` must be less than the size of the text.
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        ++i;
        return Replacement_Character;
    }
    if (i + length > text.size()) {
        ++i;
        return Replacement_Character;
    }
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Moves one byte only, so that the byte that broke the sequence is read again: C3 41
            // gives U+FFFD and then "A".
            ++i;
            return Replacement_Character;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // The lowest code point for each sequence length; C0 80 decodes to 0, below 0x80, and is
    // refused as overlong.
    static constexpr char32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < shortest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return Replacement_Character;
    }
    i += length;
    return code;
}

// Does not check its input: surrogates and values above 0x10FFFF are for the caller to keep out.
void Append_Utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool Is_Valid_Utf8(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
        const size_t at = i;
        // A replacement character that stands in the text takes three bytes; one for a byte
        // that begins no valid sequence takes one.
        if (Next_Code_Point(text, i) == Replacement_Character && i == at + 1) return false;
    }
    return true;
}

// Counts code points by skipping continuation bytes: "åb" has three bytes and gives 2. A combining
// mark counts as a character of its own.
size_t Char_Count(std::string_view utf8) {
    size_t count = 0;
    for (char ch : utf8)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
    return count;
}

}  // namespace kv

/*
 * Translates between bytes of three character sets and Unicode characters, and finds a set by its
 * encoding name. The set found by name is what the conversion functions take. Charset_To_Utf8
 * sends its bytes one at a time through Charset_Character and encodes the results with
 * Append_Utf8; Charset_Byte goes the opposite way. Both directions read the same windows-1252
 * table, so a change to it affects reading and writing alike.
 */
#include "support/single_byte_charsets.h"

#include "support/text_codec.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace kv {

namespace {

// One spelling of a set's name; several entries may lead to the same set. Letter case in the table
// does not matter, because Same_Name ignores it.
struct Charset_Name {
    std::string_view name;
    Single_Byte_Charset charset;
};

// The IANA names and aliases of the three sets, and the spellings other programs write.
constexpr Charset_Name Charset_Names[] = {
    {"us-ascii", Single_Byte_Charset::Us_Ascii},
    {"ascii", Single_Byte_Charset::Us_Ascii},
    {"us", Single_Byte_Charset::Us_Ascii},
    {"iso-ir-6", Single_Byte_Charset::Us_Ascii},
    {"ansi_x3.4-1968", Single_Byte_Charset::Us_Ascii},
    {"ansi_x3.4-1986", Single_Byte_Charset::Us_Ascii},
    {"iso_646.irv:1991", Single_Byte_Charset::Us_Ascii},
    {"iso646-us", Single_Byte_Charset::Us_Ascii},
    {"ibm367", Single_Byte_Charset::Us_Ascii},
    {"cp367", Single_Byte_Charset::Us_Ascii},
    {"csascii", Single_Byte_Charset::Us_Ascii},
    {"iso-8859-1", Single_Byte_Charset::Latin1},
    {"iso_8859-1", Single_Byte_Charset::Latin1},
    {"iso_8859-1:1987", Single_Byte_Charset::Latin1},
    {"iso8859-1", Single_Byte_Charset::Latin1},
    {"iso8859_1", Single_Byte_Charset::Latin1},
    {"iso-ir-100", Single_Byte_Charset::Latin1},
    {"latin1", Single_Byte_Charset::Latin1},
    {"latin-1", Single_Byte_Charset::Latin1},
    {"l1", Single_Byte_Charset::Latin1},
    {"ibm819", Single_Byte_Charset::Latin1},
    {"cp819", Single_Byte_Charset::Latin1},
    {"csisolatin1", Single_Byte_Charset::Latin1},
    {"windows-1252", Single_Byte_Charset::Windows_1252},
    {"cp1252", Single_Byte_Charset::Windows_1252},
    {"x-cp1252", Single_Byte_Charset::Windows_1252},
    {"cswindows1252", Single_Byte_Charset::Windows_1252},
};

// windows-1252 in 0x80-0x9F; 0 where the set defines no character.
constexpr std::array<char32_t, 32> Windows_1252_High_Controls{
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. The
// casts keep bytes above 0x7F from reaching tolower as negative values, which it does not accept.
bool Same_Name(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The whole name must match: "iso-8859-15" is not taken for "iso-8859-1", and a name with blanks
// around it is not found.
std::optional<Single_Byte_Charset> Single_Byte_Charset_Named(std::string_view name) {
    for (const Charset_Name& known : Charset_Names)
        if (Same_Name(name, known.name)) return known.charset;
    return std::nullopt;
}

std::optional<char32_t> Charset_Character(Single_Byte_Charset charset, unsigned char byte) {
    if (byte < 0x80) return char32_t{byte};
    switch (charset) {
    case Single_Byte_Charset::Us_Ascii:
        return std::nullopt;
    case Single_Byte_Charset::Windows_1252:
        if (byte < 0xA0) {
            // The table starts at 0x80: byte 0x80 reads entry 0, the euro sign U+20AC, and byte
            // 0x85 reads entry 5, U+2026.
            const char32_t character = Windows_1252_High_Controls[byte - 0x80u];
            if (character == 0) return std::nullopt;
            return character;
        }
        break;
    case Single_Byte_Charset::Latin1:
        break;
    }
    // From here on the byte value is the code point, as with 0xE5 for U+00E5.
    return char32_t{byte};
}

std::optional<char> Charset_Byte(Single_Byte_Charset charset, char32_t character) {
    if (character < 0x80) return static_cast<char>(character);
    switch (charset) {
    case Single_Byte_Charset::Us_Ascii:
        return std::nullopt;
    case Single_Byte_Charset::Latin1:
        if (character <= 0xFF) return static_cast<char>(character);
        return std::nullopt;
    case Single_Byte_Charset::Windows_1252:
        // The range 0x80-0x9F is left out here, since windows-1252 has other characters at those
        // bytes: U+0085 has a byte in Latin-1 but none in this set.
        if (character >= 0xA0 && character <= 0xFF) return static_cast<char>(character);
        // The zero entries cannot match, because characters below 0x80 have already returned.
        // U+20AC is found at index 0 and gives byte 0x80.
        for (size_t i = 0; i < Windows_1252_High_Controls.size(); ++i)
            if (Windows_1252_High_Controls[i] == character) return static_cast<char>(0x80 + i);
        return std::nullopt;
    }
    return std::nullopt;
}

bool Charset_To_Utf8(Single_Byte_Charset charset, std::string_view bytes, std::string& utf8) {
    // `bytes` must not be a view into `utf8`, which is emptied before the first byte is read.
    utf8.clear();
    utf8.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        const std::optional<char32_t> character = Charset_Character(charset, static_cast<unsigned char>(byte));
        if (!character) return false;
        Append_Utf8(utf8, *character);
    }
    return true;
}

}  // namespace kv

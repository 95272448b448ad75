#pragma once
// The single-byte character sets that XML files from other programs declare: US-ASCII,
// ISO-8859-1 (Latin-1) and windows-1252, the ANSI code page of Western Windows, which is
// Latin-1 with printable characters (the euro sign, typographic quotes, dashes) in 0x80-0x9F.
#include <optional>
#include <string>
#include <string_view>

namespace kv {

enum class Single_Byte_Charset { Us_Ascii, Latin1, Windows_1252 };

// The character set an encoding name stands for, by its usual names and aliases in any letter
// case ("US-ASCII", "ascii", "ISO8859-1", "latin1", "cp1252", ...); none for any other name.
std::optional<Single_Byte_Charset> Single_Byte_Charset_Named(std::string_view name);

// The character a byte stands for; none for a byte the set leaves undefined (US-ASCII above
// 0x7F; 0x81, 0x8D, 0x8F, 0x90 and 0x9D in windows-1252).
std::optional<char32_t> Charset_Character(Single_Byte_Charset charset, unsigned char byte);
// The byte that stands for a character; none when the set has none for it.
std::optional<char> Charset_Byte(Single_Byte_Charset charset, char32_t character);

// Bytes in the set as UTF-8 text; false, with `utf8` unspecified, at the first undefined byte.
bool Charset_To_Utf8(Single_Byte_Charset charset, std::string_view bytes, std::string& utf8);

}  // namespace kv

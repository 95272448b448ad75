#pragma once
// Text on disk in the formats of the original is Latin-1 (the Windows ANSI code page of its
// users); inside the program text is UTF-8. Convert at the file boundary.
#include <string>
#include <string_view>

namespace kv {

// UTF-8 to Latin-1 bytes; a character outside Latin-1 becomes '?'.
std::string Utf8_To_Latin1(std::string_view utf8);
// Latin-1 bytes to UTF-8.
std::string Latin1_To_Utf8(std::string_view latin1);
// The text of a file written in UTF-8 or in Latin-1: read as UTF-8 when every byte belongs to a
// valid UTF-8 sequence (a leading byte-order mark is dropped), as Latin-1 otherwise.
std::string Utf8_Or_Latin1_To_Utf8(std::string_view bytes);
// The bytes that store a text for Utf8_Or_Latin1_To_Utf8 to read back unchanged: Latin-1 when
// that reads back as the same text (files of the Latin-1 era stay Latin-1), UTF-8 when the text
// holds a character outside Latin-1 or its Latin-1 bytes would read as UTF-8.
std::string Utf8_To_Latin1_Or_Utf8(std::string_view utf8);
inline constexpr char32_t Replacement_Character = 0xFFFD;
// The code point that begins at `i` of a UTF-8 text, moving `i` past it; a byte that begins no
// valid sequence (overlong forms and surrogates included) reads as U+FFFD and is passed over
// alone.
char32_t Next_Code_Point(std::string_view utf8, size_t& i);
// Appends a code point as UTF-8.
void Append_Utf8(std::string& out, char32_t code);
// True when every byte belongs to a valid UTF-8 sequence.
bool Is_Valid_Utf8(std::string_view text);
// Number of characters of a UTF-8 text (what the original counted with Len).
size_t Char_Count(std::string_view utf8);

}  // namespace kv

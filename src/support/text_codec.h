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
// Number of characters of a UTF-8 text (what the original counted with Len).
size_t Char_Count(std::string_view utf8);

}  // namespace kv

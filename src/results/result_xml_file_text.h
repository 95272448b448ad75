#pragma once
// Result files on disk, as the race result document and the older result files keep them: the
// document's own serialisation in the encoding its declaration names (UTF-8, or one of the
// single-byte sets ISO-8859-1, windows-1252 and US-ASCII that other programs write), every
// top-level node followed by a carriage return and line feed; loaded by the encoding the
// declaration names, wherever the declaration stands.
#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// The web address that ends the comments of the older result files.
inline constexpr const char* Result_Web_Address = "https://www.kelvaron.example";

}  // namespace kv

namespace kv::result_xml {

// No result file is larger: a competitor's entry takes about 200 bytes with the recording's path,
// so a marathon with tens of thousands of entries writes a few MB, and 16 MB hold over 70,000
// entries with long paths, more than any event registers. A larger file is refused unread; one
// at the bound loads, and is saved after every entry, in well under a second.
inline constexpr std::uintmax_t Largest_Result_File = std::uintmax_t{16} << 20;

// Not_Its_Encoding: the bytes are not in the encoding the file names (also a UTF-16 declaration
// without the byte order mark that UTF-16 files carry); Unsupported_Encoding: the declaration
// names an encoding this program does not read.
enum class Decoding { Loaded, Not_Well_Formed, Not_Its_Encoding, Unsupported_Encoding };

// Parses the bytes of a result file into `document` (text nodes kept as written).
Decoding Decode_Document_Text(std::string_view bytes, pugi::xml_document& document);
// The bytes a save writes: error 91 without a root element, error 5 for an encoding that is
// neither UTF-8 nor a single-byte set this program reads. A character the declared set has no
// byte for is written as a character reference where XML has them.
std::string Encode_Document_Text(const pugi::xml_document& document);
// What the operator is told about a file (`what`: "The result file") whose declaration names an
// encoding that is not supported.
std::string Unsupported_Encoding_Text(const std::string& what, const std::string& path);
// The bytes a save writes, as UTF-8 text; empty for an empty document.
std::string Document_Text(const pugi::xml_document& document);

// Replaces `document` by the file's content. A missing or unreadable file leaves an empty
// document, and so do, with a message, one whose bytes are not in the encoding it names, one
// that names an encoding that is not supported and one larger than Largest_Result_File
// (refused unread).
// True when the file was loaded.
bool Load_Document(const std::string& path, pugi::xml_document& document);
// Writes the document whole as the file `path`, never a text that would not load again (the
// file on disk then stays as it was). Failures pass to the caller.
void Save_Document(const pugi::xml_document& document, const std::string& path);
// The bytes Save_Document writes; error 5 for a text that would not load again.
std::string Saved_Document_Text(const pugi::xml_document& document);

}  // namespace kv::result_xml

#pragma once
// The header document as text. Parsing keeps every node of the text: whitespace between
// elements, comments, processing instructions, the declaration and whitespace outside the root,
// so that writing the document again gives back what was read. Writing produces Latin-1
// bytes, the form in which recordings store their header.
#include "support/single_byte_charsets.h"

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_set>

namespace kv::header {

// Empty elements that the text wrote with a start and an end tag ("<a></a>") rather than as an
// empty-element tag ("<a/>"); writing keeps their form. Elements are never freed while their
// document lives, so their addresses identify them.
using Open_Close_Elements = std::unordered_set<const void*>;

// Replaces the content of `document` by the parsed UTF-8 text. False, with `document` empty, when
// the text is not one well-formed document: a single root element, nothing but whitespace,
// comments, processing instructions, the declaration (first) and a document type outside it,
// and no entity references besides the five predefined ones and character references.
bool Parse_Header_Text(std::string_view utf8, pugi::xml_document& document, Open_Close_Elements& open_close);

// The document as Latin-1 bytes, with no indentation or line breaks besides those it holds.
// A character beyond Latin-1 becomes a character reference in text, attribute values and
// CDATA, and '?' in names, comments and processing instructions, where XML has no escape.
std::string Serialise_Latin1(const pugi::xml_node& document, const Open_Close_Elements& open_close);
// The same in another single-byte character set (a file from another program keeps the one it
// declares).
std::string Serialise_In_Charset(const pugi::xml_node& document, const Open_Close_Elements& open_close,
                                 Single_Byte_Charset charset);

// Makes `to` a copy of `from` whose empty elements are written in the same form as theirs.
void Copy_Document(const pugi::xml_document& from, const Open_Close_Elements& from_form, pugi::xml_document& to,
                   Open_Close_Elements& to_form);

// True when some element lies more than `limit` elements deep (the root element counts 1).
bool Nested_Deeper_Than(const pugi::xml_document& document, int limit);

// The text content of an element: all its descendant text and CDATA, in document order.
std::string Element_Text(const pugi::xml_node& element);
// Replaces the whole content of an element by one text node (none for an empty text).
void Set_Element_Text(pugi::xml_node element, const std::string& text);

}  // namespace kv::header

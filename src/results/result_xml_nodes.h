#pragma once
// Node work shared by the race result document's members: XPath lookups with the identifiers
// bound as variables, and appending elements and line breaks.
#include <pugixml.hpp>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

namespace kv::result_xml {

inline constexpr const char* CRLF = "\r\n";

// A text bound to an XPath variable: the path names it as $name.
struct Variable {
    const char* name;
    const std::string& value;
};

// The first node `path` selects; a null node when none.
pugi::xml_node Find(const pugi::xml_node& document, const std::string& path,
                    std::initializer_list<Variable> variables = {});
// The same, error 91 when none.
pugi::xml_node Need(const pugi::xml_node& document, const std::string& path,
                    std::initializer_list<Variable> variables = {});
size_t Count(const pugi::xml_node& document, const std::string& path, std::initializer_list<Variable> variables = {});
// Every node `path` selects, in document order.
std::vector<pugi::xml_node> Find_All(const pugi::xml_node& document, const std::string& path,
                                     std::initializer_list<Variable> variables = {});

// Appends a text node of carriage return and line feed.
void Append_Line_Break(pugi::xml_node parent);
// Appends a text node.
void Append_Text(pugi::xml_node parent, const char* text);
// Appends an element, with one text node holding `text` unless it is empty.
pugi::xml_node Append_Element(pugi::xml_node parent, const char* name, const std::string& text = {});
void Append_Attribute(pugi::xml_node element, const char* name, const std::string& value);

// The text of an element: all the text below it.
std::string Text_Of(const pugi::xml_node& element);
// Replaces the element's content by one text node (none for an empty text).
void Set_Text(pugi::xml_node element, const std::string& text);

}  // namespace kv::result_xml

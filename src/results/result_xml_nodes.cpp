/*
 * Wraps pugixml lookups and appends for the result document code. Lookups go through Compile,
 * which binds the caller's values as XPath variables instead of pasting them into the path, so a
 * quote in an identifier cannot break the expression. Appends turn pugixml's silent failure
 * results into raised errors.
 */
#include "results/result_xml_nodes.h"

#include "header/xml_text.h"
#include "support/errors.h"

namespace kv::result_xml {

namespace {

// Variables are bound before compiling because pugixml resolves their names at that point, and an
// unknown name fails the query. The query keeps a pointer to the set, so the caller owns `bound`
// and must keep it alive until the evaluation is done.
pugi::xpath_query Compile(const std::string& path, std::initializer_list<Variable> variables,
                          pugi::xpath_variable_set& bound) {
    for (const Variable& variable : variables)
        if (!bound.set(variable.name, variable.value.c_str())) Raise(errOutOfMemory);
    return pugi::xpath_query(path.c_str(), &bound);
}

void Check(bool made) {
    if (!made) Raise(errOutOfMemory);
}

}  // namespace

pugi::xml_node Find(const pugi::xml_node& document, const std::string& path, std::initializer_list<Variable> variables) {
    pugi::xpath_variable_set bound;
    // An XPath match can also be an attribute, for which node() is null. A path that selects one
    // therefore counts as not found, and Need raises for it.
    return Compile(path, variables, bound).evaluate_node(document).node();
}

pugi::xml_node Need(const pugi::xml_node& document, const std::string& path, std::initializer_list<Variable> variables) {
    const pugi::xml_node node = Find(document, path, variables);
    if (!node) Raise(errObjectNotSet);
    return node;
}

size_t Count(const pugi::xml_node& document, const std::string& path, std::initializer_list<Variable> variables) {
    pugi::xpath_variable_set bound;
    return Compile(path, variables, bound).evaluate_node_set(document).size();
}

std::vector<pugi::xml_node> Find_All(const pugi::xml_node& document, const std::string& path,
                                     std::initializer_list<Variable> variables) {
    pugi::xpath_variable_set bound;
    const pugi::xpath_node_set found = Compile(path, variables, bound).evaluate_node_set(document);
    std::vector<pugi::xml_node> nodes;
    nodes.reserve(found.size());
    // These are handles into the document, not copies: changing one changes the document, and
    // removing its node makes the handle invalid.
    for (const pugi::xpath_node& node : found) nodes.push_back(node.node());
    return nodes;
}

void Append_Line_Break(pugi::xml_node parent) { Append_Text(parent, CRLF); }

void Append_Text(pugi::xml_node parent, const char* text) {
    // If the append fails it returns a null node, on which set_value returns false, so one check
    // covers both steps. Append_Attribute relies on the same rule.
    Check(parent.append_child(pugi::node_pcdata).set_value(text));
}

pugi::xml_node Append_Element(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    Check(static_cast<bool>(element));
    Set_Text(element, text);
    return element;
}

void Append_Attribute(pugi::xml_node element, const char* name, const std::string& value) {
    Check(element.append_attribute(name).set_value(value.c_str()));
}

std::string Text_Of(const pugi::xml_node& element) { return header::Element_Text(element); }

void Set_Text(pugi::xml_node element, const std::string& text) { header::Set_Element_Text(element, text); }

}  // namespace kv::result_xml

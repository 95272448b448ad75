/*
 * Reads XML text into a pugixml tree and writes it back in a single-byte character set. The parser
 * leaves references as written; they are decoded in a second pass and escaped again on output, so
 * text in the tree is plain characters. The tree does not tell whether an empty element had an end
 * tag, so an Open_Close_Elements set of node objects records it. That set belongs to one tree and
 * has to accompany it from parsing to serialising; Copy_Document builds a new one for the copy.
 */
#include "header/xml_text.h"

#include "support/errors.h"
#include "support/text_codec.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kv::header {

namespace {

// Whitespace text, comments, processing instructions, the declaration and the document type are
// all kept; line ends and attribute values stay as written, and references are decoded below.
constexpr unsigned Parse_Options = pugi::parse_fragment | pugi::parse_declaration | pugi::parse_doctype |
                                   pugi::parse_pi | pugi::parse_comments | pugi::parse_cdata |
                                   pugi::parse_ws_pcdata;

bool Is_Xml_Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The character a reference stands for ("lt", "#233", "#xE9"); 0 when it stands for none.
char32_t Referenced_Character(std::string_view name) {
    if (name == "lt") return '<';
    if (name == "gt") return '>';
    if (name == "amp") return '&';
    if (name == "apos") return '\'';
    if (name == "quot") return '"';
    if (name.size() < 2 || name[0] != '#') return 0;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Eight digits at most keep code within 32 bits, in hexadecimal as in decimal. "#xE9" gives 14
    // * 16 + 9 = 233, the same as "#233".
    if (digits.empty() || digits.size() > 8) return 0;
    char32_t code = 0;
    for (char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // Zero is refused with the surrogates and values beyond Unicode: it is the sign for failure
    // here, and a NUL would cut the text short where it is passed on by c_str().
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code;
}

// Text or an attribute value as written, with its references replaced by their characters.
// False when it holds an '&' that begins no reference we can decode: an entity of a document
// type, or a bare ampersand. Keeping either as plain text would change it when written back.
bool Decode_References(std::string_view raw, std::string& decoded) {
    decoded.clear();
    decoded.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '&') {
            decoded += raw[i];
            continue;
        }
        const size_t end = raw.find(';', i + 1);
        if (end == std::string_view::npos) return false;
        const char32_t code = Referenced_Character(raw.substr(i + 1, end - i - 1));
        if (code == 0) return false;
        Append_Utf8(decoded, code);
        // Goes on after the ';', so a decoded character is not examined again: "&amp;lt;" becomes
        // the text "&lt;" and not a '<'.
        i = end;
    }
    return true;
}

// Visits every node below `top` in document order.
template <class Visit>
void For_Each_Descendant(const pugi::xml_node& top, Visit&& visit) {
    // Follows child, sibling and parent links instead of recursing, so deep nesting costs no
    // stack. visit may change a node's value but must not remove the node, since the walk
    // continues from it.
    pugi::xml_node node = top.first_child();
    while (node) {
        visit(node);
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        // Going on to the sibling of top would leave the subtree: Element_Text would then collect
        // the text of the elements that follow.
        if (node == top) break;
        node = node.next_sibling();
    }
}

// Needed because parse_fragment lets pugixml accept text at the top level and any number of root
// elements. Blank text passes, which keeps line breaks around the root; a CDATA section there
// falls to the default and is refused.
bool Has_One_Root_And_A_Clean_Prolog(const pugi::xml_document& document) {
    int elements = 0;
    for (const pugi::xml_node& node : document.children()) {
        switch (node.type()) {
        case pugi::node_element:
            ++elements;
            break;
        case pugi::node_pcdata:
            for (const char* c = node.value(); *c; ++c)
                if (!Is_Xml_Space(*c)) return false;
            break;
        case pugi::node_declaration:
            if (node != document.first_child()) return false;
            break;
        case pugi::node_doctype:
            if (elements > 0) return false;
            break;
        case pugi::node_comment:
        case pugi::node_pi:
            break;
        default:
            return false;
        }
    }
    return elements == 1;
}

// In a CDATA section an '&' is an ordinary character, so those nodes are passed over. After a
// failure the nodes visited earlier stay decoded, so the caller has to discard the tree.
bool Decode_All_References(pugi::xml_document& document) {
    bool ok = true;
    std::string decoded;
    For_Each_Descendant(document, [&](pugi::xml_node node) {
        if (!ok) return;
        if (node.type() == pugi::node_pcdata) {
            ok = Decode_References(node.value(), decoded) && node.set_value(decoded.c_str());
        }
        for (pugi::xml_attribute attribute : node.attributes()) {
            if (!ok) return;
            ok = Decode_References(attribute.value(), decoded) && attribute.set_value(decoded.c_str());
        }
    });
    return ok;
}

// Was this empty element written "<a></a>"? Its start tag in the text ends without a '/'.
bool Written_With_End_Tag(std::string_view text, const pugi::xml_node& element) {
    // offset_debug gives the position of the element's name, not of its '<', or a negative number
    // when unknown. Comparing the name confirms that the offset fits this text.
    const ptrdiff_t offset = element.offset_debug();
    const std::string_view name = element.name();
    if (offset < 0 || static_cast<size_t>(offset) + name.size() > text.size()) return false;
    if (text.substr(static_cast<size_t>(offset), name.size()) != name) return false;
    // A '>' may stand inside a quoted attribute value, so only one outside quotes ends the start
    // tag.
    char quote = 0;
    for (size_t i = static_cast<size_t>(offset) + name.size(); i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text[i - 1] != '/';
        }
    }
    return false;
}

// ---- Writing ----

// Writes in a single-byte character set; a character the set has no byte for becomes a
// character reference where XML has them.
class Charset_Writer {
public:
    explicit Charset_Writer(Single_Byte_Charset charset) : charset_(charset) {}

    std::string bytes;

    void markup(std::string_view ascii) { bytes += ascii; }

    // Names, comments, processing instructions: no escape exists there.
    void raw(std::string_view utf8) {
        // Next_Code_Point moves i on; the loop has no step of its own. A character outside the set
        // becomes '?' and cannot be recovered on reading.
        for (size_t i = 0; i < utf8.size();) bytes += Charset_Byte(charset_, Next_Code_Point(utf8, i)).value_or('?');
    }

    void text(std::string_view utf8, bool attribute) {
        for (size_t i = 0; i < utf8.size();) {
            const char32_t code = Next_Code_Point(utf8, i);
            switch (code) {
            case '&': bytes += "&amp;"; continue;
            case '<': bytes += "&lt;"; continue;
            // Escaping '>' in text keeps "]]>" from appearing there, which XML forbids. Attribute
            // values are written in double quotes, so there it is the quote that needs escaping.
            case '>':
                if (attribute) bytes += '>';
                else bytes += "&gt;";
                continue;
            case '"':
                if (attribute) bytes += "&quot;";
                else bytes += '"';
                continue;
            default:
                break;
            }
            const bool line_space = code == '\t' || code == '\n' || code == '\r';
            const std::optional<char> byte = Charset_Byte(charset_, code);
            // Tabs and line ends in an attribute become references because an XML parser turns
            // literal ones into blanks. In Latin-1 the euro sign has no byte and is written
            // "&#8364;".
            if (!byte || (code < 0x20 && (attribute || !line_space))) reference(code);
            else bytes += *byte;
        }
    }

    void cdata(std::string_view utf8) {
        bytes += "<![CDATA[";
        for (size_t i = 0; i < utf8.size();) {
            // A section cannot contain its own end mark, so the mark is split: one section ends
            // after "]]" and the next begins with '>'.
            if (utf8.substr(i, 3) == "]]>") {
                bytes += "]]]]><![CDATA[>";
                i += 3;
                continue;
            }
            const char32_t code = Next_Code_Point(utf8, i);
            if (const std::optional<char> byte = Charset_Byte(charset_, code)) {
                bytes += *byte;
            } else {
                // References are not recognised inside CDATA, so the section is closed around this
                // one. Read back, the text lies in several nodes, which Element_Text joins again.
                bytes += "]]>";
                reference(code);
                bytes += "<![CDATA[";
            }
        }
        bytes += "]]>";
    }

    void attributes(const pugi::xml_node& node) {
        for (const pugi::xml_attribute& attribute : node.attributes()) {
            bytes += ' ';
            raw(attribute.name());
            bytes += "=\"";
            text(attribute.value(), true);
            bytes += '"';
        }
    }

private:
    void reference(char32_t code) { bytes += "&#" + std::to_string(static_cast<uint32_t>(code)) + ";"; }

    Single_Byte_Charset charset_;
};

// Writes a node; an element with children gets only its start tag here.
void Write_Opening(Charset_Writer& out, const pugi::xml_node& node, const Open_Close_Elements& open_close) {
    switch (node.type()) {
    case pugi::node_element:
        out.markup("<");
        out.raw(node.name());
        out.attributes(node);
        if (node.first_child()) {
            out.markup(">");
        } else if (open_close.contains(node.internal_object())) {
            out.markup("></");
            out.raw(node.name());
            out.markup(">");
        } else {
            out.markup("/>");
        }
        break;
    case pugi::node_pcdata:
        out.text(node.value(), false);
        break;
    case pugi::node_cdata:
        out.cdata(node.value());
        break;
    case pugi::node_comment:
        out.markup("<!--");
        out.raw(node.value());
        out.markup("-->");
        break;
    case pugi::node_pi:
        out.markup("<?");
        out.raw(node.name());
        if (*node.value()) {
            out.markup(" ");
            out.raw(node.value());
        }
        out.markup("?>");
        break;
    case pugi::node_declaration:
        out.markup("<?");
        out.raw(node.name());
        out.attributes(node);
        out.markup("?>");
        break;
    case pugi::node_doctype:
        out.markup("<!DOCTYPE ");
        out.raw(node.value());
        out.markup(">");
        break;
    default:
        break;
    }
}

void Write_Closing(Charset_Writer& out, const pugi::xml_node& element) {
    out.markup("</");
    out.raw(element.name());
    out.markup(">");
}

}  // namespace

bool Parse_Header_Text(std::string_view utf8, pugi::xml_document& document, Open_Close_Elements& open_close) {
    open_close.clear();
    // Naming the encoding stops pugixml from guessing one and converting, so node offsets match
    // utf8, as Written_With_End_Tag needs.
    const pugi::xml_parse_result parsed =
        document.load_buffer(utf8.data(), utf8.size(), Parse_Options, pugi::encoding_utf8);
    if (!parsed || !Has_One_Root_And_A_Clean_Prolog(document) || !Decode_All_References(document)) {
        document.reset();
        return false;
    }
    For_Each_Descendant(document, [&](const pugi::xml_node& node) {
        if (node.type() == pugi::node_element && !node.first_child() && Written_With_End_Tag(utf8, node))
            open_close.insert(node.internal_object());
    });
    return true;
}

std::string Serialise_Latin1(const pugi::xml_node& document, const Open_Close_Elements& open_close) {
    return Serialise_In_Charset(document, open_close, Single_Byte_Charset::Latin1);
}

std::string Serialise_In_Charset(const pugi::xml_node& document, const Open_Close_Elements& open_close,
                                 Single_Byte_Charset charset) {
    Charset_Writer out(charset);
    // The walk of For_Each_Descendant again, with end tags written while climbing: after a text in
    // b inside a, first b is closed, then a. The declaration's encoding attribute goes out as the
    // tree holds it, whatever charset says.
    pugi::xml_node node = document.first_child();
    while (node) {
        Write_Opening(out, node, open_close);
        if (node.type() == pugi::node_element && node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != document && !node.next_sibling()) {
            node = node.parent();
            if (node != document) Write_Closing(out, node);
        }
        if (node == document) break;
        node = node.next_sibling();
    }
    return std::move(out.bytes);
}

void Copy_Document(const pugi::xml_document& from, const Open_Close_Elements& from_form, pugi::xml_document& to,
                   Open_Close_Elements& to_form) {
    // The copied nodes are new objects, so from_form does not fit them. The two sets must be
    // different ones, because to_form is emptied before from_form is read.
    to.reset(from);
    to_form.clear();
    // The copy holds the same nodes in the same order: the n-th node of one is the n-th of the other.
    std::vector<bool> written_open_close;
    For_Each_Descendant(from, [&](const pugi::xml_node& node) {
        written_open_close.push_back(from_form.contains(node.internal_object()));
    });
    size_t n = 0;
    For_Each_Descendant(to, [&](const pugi::xml_node& node) {
        if (n < written_open_close.size() && written_open_close[n]) to_form.insert(node.internal_object());
        ++n;
    });
}

bool Nested_Deeper_Than(const pugi::xml_document& document, int limit) {
    // depth counts the open elements that have children; a childless one is added only for the
    // comparison. With limit 2, c inside b inside a is too deep: a and b make 2, and c is tested
    // as 3.
    int depth = 0;
    pugi::xml_node node = document.first_child();
    while (node) {
        if (node.type() == pugi::node_element && node.first_child()) {
            if (++depth > limit) return true;
            node = node.first_child();
            continue;
        }
        if (node.type() == pugi::node_element && depth + 1 > limit) return true;
        while (node != document && !node.next_sibling()) {
            node = node.parent();
            if (node != document) --depth;
        }
        if (node == document) break;
        node = node.next_sibling();
    }
    return false;
}

// Text of nested elements is included, in document order; comments and processing instructions are
// not.
std::string Element_Text(const pugi::xml_node& element) {
    std::string text;
    For_Each_Descendant(element, [&](const pugi::xml_node& node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
    });
    return text;
}

// Takes plain characters, as escaping happens on output. All children go, elements and comments
// included, so handles to them become invalid; attributes stay.
void Set_Element_Text(pugi::xml_node element, const std::string& text) {
    while (pugi::xml_node child = element.first_child()) element.remove_child(child);
    // Even an empty text node would count as a child and force a separate end tag on output;
    // without one, the open_close set decides the form.
    if (text.empty()) return;
    // A failed append_child returns an empty node, on which set_value returns false, so one test
    // covers both steps. The old content is already gone when this raises.
    if (!element.append_child(pugi::node_pcdata).set_value(text.c_str())) Raise(errOutOfMemory);
}

}  // namespace kv::header

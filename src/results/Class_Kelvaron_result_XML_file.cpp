// The race result document on disk: loading, saving and its text.
#include "results/Class_Kelvaron_result_XML.h"

#include "header/xml_text.h"
#include "results/result_xml_nodes.h"
#include "results/whole_file.h"
#include "support/errors.h"
#include "support/text_codec.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace kv {

namespace {

// Text nodes are kept as written, line ends included (no end-of-line normalisation), so that a
// loaded document is saved again byte for byte.
constexpr unsigned Load_Options = pugi::parse_declaration | pugi::parse_pi | pugi::parse_comments |
                                  pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                  pugi::parse_ws_pcdata;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The encoding the document's declaration names, in lower case; empty without one.
std::string Declared_Encoding(const pugi::xml_document& document) {
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_declaration) return Lower(node.attribute("encoding").value());
    return {};
}

bool Is_Latin1_Name(const std::string& encoding) {
    return encoding == "iso-8859-1" || encoding == "iso_8859-1" || encoding == "latin1" || encoding == "latin-1" ||
           encoding == "l1";
}

bool Is_Utf8_Name(const std::string& encoding) { return encoding.empty() || encoding == "utf-8" || encoding == "utf8"; }

struct String_Writer final : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

bool Is_Whitespace_Text(const pugi::xml_node& node) {
    if (node.type() != pugi::node_pcdata) return false;
    const std::string_view text = node.value();
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

bool Class_Kelvaron_result_XML::Load_Existing_XML(const std::string& File_name) {
    std::ifstream in(File_name, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    const std::string bytes = content.str();
    // The automatic detection honours a byte order mark and a Latin-1 declaration.
    if (!in || !document_.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_auto)) {
        document_.reset();
        return false;
    }
    return true;
}

bool Class_Kelvaron_result_XML::Declared_Latin1() const { return Is_Latin1_Name(Declared_Encoding(document_)); }

std::string Class_Kelvaron_result_XML::Encoded_Text() const {
    if (!document_.document_element()) Raise(errObjectNotSet, "The result document has no root element");
    const std::string encoding = Declared_Encoding(document_);
    const bool latin1 = Is_Latin1_Name(encoding);
    if (!latin1 && !Is_Utf8_Name(encoding))
        Raise(errInvalidCall, "The result document's encoding \"" + encoding + "\" cannot be written");

    String_Writer out;
    for (const pugi::xml_node& node : document_.children()) {
        if (Is_Whitespace_Text(node)) continue;
        if (latin1) {
            // Characters beyond Latin-1 become character references where XML has them.
            pugi::xml_document single;
            single.append_copy(node);
            out.bytes += header::Serialise_Latin1(single, {});
        } else {
            node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
        }
        out.bytes += result_xml::CRLF;
    }
    return std::move(out.bytes);
}

bool Class_Kelvaron_result_XML::Serialize() {
    return guarded("Serialize of Class Module Class_Kelvaron_result_XML", [&] {
        Write_File_Whole(file_name_, Encoded_Text());
        return true;
    });
}

std::string Class_Kelvaron_result_XML::XML() const {
    if (!document_.first_child()) return {};
    const std::string bytes = Encoded_Text();
    return Declared_Latin1() ? Latin1_To_Utf8(bytes) : bytes;
}

}  // namespace kv

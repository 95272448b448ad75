// Result files on disk, and the race result document's loading, saving and text.
#include "results/Class_Kelvaron_result_XML.h"

#include "header/xml_text.h"
#include "platform/dialogs.h"
#include "results/result_xml_file_text.h"
#include "results/result_xml_nodes.h"
#include "results/whole_file.h"
#include "support/errors.h"
#include "support/text_codec.h"

#include <algorithm>
#include <cctype>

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

bool Starts_With_Byte_Order_Mark(std::string_view bytes) {
    for (std::string_view mark : {std::string_view("\xEF\xBB\xBF"), std::string_view("\xFE\xFF"),
                                  std::string_view("\xFF\xFE"), std::string_view("\0\0\xFE\xFF", 4)})
        if (bytes.substr(0, mark.size()) == mark) return true;
    return false;
}

}  // namespace

namespace result_xml {

// The declared encoding decides, wherever the declaration stands: the parser's own detection
// looks only at the first bytes and would take a Latin-1 file whose declaration follows a
// blank line for UTF-8. A byte order mark decides by itself. A file whose bytes are not in the
// named encoding, or that names one we do not write, is not loaded.
Decoding Decode_Document_Text(std::string_view bytes, pugi::xml_document& document) {
    if (Starts_With_Byte_Order_Mark(bytes))
        return document.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_auto)
                   ? Decoding::Loaded
                   : Decoding::Not_Well_Formed;
    // Every byte is a Latin-1 character: this finds the declaration in any file that is
    // well-formed at all, and is the document when that is what it declares.
    if (!document.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_latin1))
        return Decoding::Not_Well_Formed;
    const std::string encoding = Declared_Encoding(document);
    if (Is_Latin1_Name(encoding)) return Decoding::Loaded;
    if (!Is_Utf8_Name(encoding) || !Is_Valid_Utf8(bytes)) return Decoding::Not_Its_Encoding;
    return document.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_utf8)
               ? Decoding::Loaded
               : Decoding::Not_Well_Formed;
}

bool Load_Document(const std::string& path, pugi::xml_document& document) {
    std::string bytes;
    const Whole_File_Reading reading = Read_File_Whole(path, Largest_Result_File, bytes);
    const Decoding decoding =
        reading == Whole_File_Reading::Read ? Decode_Document_Text(bytes, document) : Decoding::Not_Well_Formed;
    if (decoding == Decoding::Loaded) return true;
    document.reset();
    if (reading == Whole_File_Reading::Too_Large)
        MsgBox(Too_Large_Text("The result file", path, Largest_Result_File), platform::vbOKOnly | platform::vbExclamation);
    if (decoding == Decoding::Not_Its_Encoding)
        MsgBox("The result file is not written in the encoding its declaration names and was not loaded: " + path,
               platform::vbOKOnly | platform::vbExclamation);
    return false;
}

bool Declares_Latin1(const pugi::xml_document& document) { return Is_Latin1_Name(Declared_Encoding(document)); }

std::string Encode_Document_Text(const pugi::xml_document& document) {
    if (!document.document_element()) Raise(errObjectNotSet, "The result document has no root element");
    const std::string encoding = Declared_Encoding(document);
    const bool latin1 = Is_Latin1_Name(encoding);
    if (!latin1 && !Is_Utf8_Name(encoding))
        Raise(errInvalidCall, "The result document's encoding \"" + encoding + "\" cannot be written");

    String_Writer out;
    for (const pugi::xml_node& node : document.children()) {
        if (Is_Whitespace_Text(node)) continue;
        if (latin1) {
            // Characters beyond Latin-1 become character references where XML has them.
            pugi::xml_document single;
            single.append_copy(node);
            out.bytes += header::Serialise_Latin1(single, {});
        } else {
            node.print(out, "", pugi::format_raw, pugi::encoding_utf8);
        }
        out.bytes += CRLF;
    }
    return std::move(out.bytes);
}

std::string Document_Text(const pugi::xml_document& document) {
    if (!document.first_child()) return {};
    const std::string bytes = Encode_Document_Text(document);
    return Declares_Latin1(document) ? Latin1_To_Utf8(bytes) : bytes;
}

std::string Saved_Document_Text(const pugi::xml_document& document) {
    const std::string bytes = Encode_Document_Text(document);
    // Never a file that cannot be loaded again (a name that has no Latin-1 form under a Latin-1
    // declaration, say): the one on disk stays as it was.
    pugi::xml_document check;
    if (Decode_Document_Text(bytes, check) != Decoding::Loaded)
        Raise(errInvalidCall, "The result document would not load again once saved and was not saved");
    return bytes;
}

void Save_Document(const pugi::xml_document& document, const std::string& path) {
    Write_File_Whole(path, Saved_Document_Text(document));
}

}  // namespace result_xml

bool Class_Kelvaron_result_XML::Load_Existing_XML(const std::string& File_name) {
    return result_xml::Load_Document(File_name, document_);
}

std::string Class_Kelvaron_result_XML::Save_Refusal() const {
    try {
        (void)result_xml::Saved_Document_Text(document_);
        return {};
    } catch (const RuntimeError& refusal) {
        return refusal.description();
    }
}

bool Class_Kelvaron_result_XML::Serialize() {
    return guarded("Serialize of Class Module Class_Kelvaron_result_XML", [&] {
        result_xml::Save_Document(document_, file_name_);
        return true;
    });
}

std::string Class_Kelvaron_result_XML::XML() const { return result_xml::Document_Text(document_); }

}  // namespace kv

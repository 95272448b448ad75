// Result files on disk, and the race result document's loading, saving and text.
#include "results/Class_Kelvaron_result_XML.h"

#include "header/xml_text.h"
#include "platform/dialogs.h"
#include "results/result_xml_file_text.h"
#include "results/result_xml_nodes.h"
#include "results/whole_file.h"
#include "support/errors.h"
#include "support/single_byte_charsets.h"
#include "support/text_codec.h"

#include <algorithm>
#include <cctype>
#include <optional>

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

bool Is_Utf8_Name(const std::string& encoding) { return encoding.empty() || encoding == "utf-8" || encoding == "utf8"; }

// The encodings a byte order mark announces: read with their mark, never without it.
bool Is_Marked_Unicode_Name(const std::string& encoding) {
    for (const char* name : {"utf-16", "utf-16le", "utf-16be", "utf-32", "utf-32le", "utf-32be"})
        if (encoding == name) return true;
    return false;
}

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
// named encoding, or that names one we do not read, is not loaded.
Decoding Decode_Document_Text(std::string_view bytes, pugi::xml_document& document) {
    const auto parsed_as_utf8 = [&](std::string_view utf8) {
        return document.load_buffer(utf8.data(), utf8.size(), Load_Options, pugi::encoding_utf8)
                   ? Decoding::Loaded
                   : Decoding::Not_Well_Formed;
    };
    if (Starts_With_Byte_Order_Mark(bytes))
        return document.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_auto)
                   ? Decoding::Loaded
                   : Decoding::Not_Well_Formed;
    // Every byte is a Latin-1 character: this finds the declaration in any file that is
    // well-formed at all, and is the document when that is what it declares.
    if (!document.load_buffer(bytes.data(), bytes.size(), Load_Options, pugi::encoding_latin1))
        return Decoding::Not_Well_Formed;
    const std::string encoding = Declared_Encoding(document);
    if (Is_Utf8_Name(encoding)) return Is_Valid_Utf8(bytes) ? parsed_as_utf8(bytes) : Decoding::Not_Its_Encoding;
    const std::optional<Single_Byte_Charset> charset = Single_Byte_Charset_Named(encoding);
    if (!charset) return Is_Marked_Unicode_Name(encoding) ? Decoding::Not_Its_Encoding : Decoding::Unsupported_Encoding;
    if (*charset == Single_Byte_Charset::Latin1) return Decoding::Loaded;
    std::string utf8;
    if (!Charset_To_Utf8(*charset, bytes, utf8)) return Decoding::Not_Its_Encoding;
    return parsed_as_utf8(utf8);
}

std::string Unsupported_Encoding_Text(const std::string& what, const std::string& path) {
    return what + " declares an encoding that is not supported (UTF-8, ISO-8859-1, windows-1252 and US-ASCII are) " +
           "and was not loaded: " + path;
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
    if (decoding == Decoding::Unsupported_Encoding)
        MsgBox(Unsupported_Encoding_Text("The result file", path), platform::vbOKOnly | platform::vbExclamation);
    return false;
}

std::string Encode_Document_Text(const pugi::xml_document& document) {
    if (!document.document_element()) Raise(errObjectNotSet, "The result document has no root element");
    const std::string encoding = Declared_Encoding(document);
    const std::optional<Single_Byte_Charset> charset = Single_Byte_Charset_Named(encoding);
    if (!charset && !Is_Utf8_Name(encoding))
        Raise(errInvalidCall, "The result document's encoding \"" + encoding + "\" cannot be written");

    String_Writer out;
    for (const pugi::xml_node& node : document.children()) {
        if (Is_Whitespace_Text(node)) continue;
        if (charset) {
            pugi::xml_document single;
            single.append_copy(node);
            out.bytes += header::Serialise_In_Charset(single, {}, *charset);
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
    const std::optional<Single_Byte_Charset> charset = Single_Byte_Charset_Named(Declared_Encoding(document));
    if (!charset) return bytes;
    // What the set's writer wrote, it reads.
    std::string utf8;
    Charset_To_Utf8(*charset, bytes, utf8);
    return utf8;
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

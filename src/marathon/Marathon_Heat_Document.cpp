#include "marathon/Marathon_Heat_Document.h"

#include "results/result_xml_nodes.h"
#include "results/whole_file.h"
#include "support/errors.h"
#include "support/text_codec.h"

#include <QString>
#include <fstream>
#include <sstream>

namespace kv {

using namespace result_xml;

namespace {

constexpr std::string_view Utf8_Byte_Order_Mark = "\xEF\xBB\xBF";

// The heat's children in document order, each followed by a line break.
constexpr const char* Heat_Children[] = {"heat_num", "heat_name", "heat_time", "heat_running", "heat_start"};
// The children the heat table reads and writes.
constexpr const char* Used_Heat_Children[] = {"heat_num", "heat_name", "heat_running", "heat_start"};

std::string Declared_Encoding(const pugi::xml_document& document) {
    for (const pugi::xml_node& node : document.children())
        if (node.type() == pugi::node_declaration)
            return QString::fromUtf8(node.attribute("encoding").value()).toLower().toStdString();
    return {};
}

bool Is_Utf8_Name(const std::string& encoding) { return encoding == "utf-8" || encoding == "utf8"; }

struct String_Writer final : pugi::xml_writer {
    std::string bytes;
    void write(const void* data, size_t size) override { bytes.append(static_cast<const char*>(data), size); }
};

// The bytes a document is saved as: UTF-8 when its declaration names UTF-8, Latin-1 otherwise.
std::string Encoded(const pugi::xml_document& document, const header::Open_Close_Elements& open_close) {
    if (!Is_Utf8_Name(Declared_Encoding(document))) return header::Serialise_Latin1(document, open_close);
    String_Writer out;
    document.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return std::move(out.bytes);
}

}  // namespace

Marathon_Heat_Document::Marathon_Heat_Document() = default;

void Marathon_Heat_Document::Clear() {
    document_.reset();
    open_close_.clear();
}

void Marathon_Heat_Document::Create(const std::string& created_at) {
    Clear();
    pugi::xml_node declaration = document_.append_child(pugi::node_declaration);
    Append_Attribute(declaration, "version", "1.0");
    Append_Attribute(declaration, "encoding", "iso-8859-1");
    Append_Line_Break(document_);

    pugi::xml_node root = Append_Element(document_, "Kelvaron_marathon_file");
    const std::string comment = "XML file containing Kelvaron marathon file, created at: " + created_at;
    if (!root.append_child(pugi::node_comment).set_value(comment.c_str())) Raise(errOutOfMemory);
    Append_Line_Break(root);
    for (const char* name : {"event_name", "event_date", "event_day"}) {
        Append_Element(root, name);
        Append_Line_Break(root);
    }
    for (int16_t id = 1; id <= Marathon_Heat_Count; ++id) {
        pugi::xml_node heat = Append_Element(root, "heat");
        Append_Attribute(heat, "id", std::to_string(id));
        for (const char* child : Heat_Children) {
            Append_Element(heat, child, std::string_view(child) == "heat_running" ? "t" : "");
            Append_Line_Break(heat);
        }
    }
    Append_Line_Break(document_);
}

bool Marathon_Heat_Document::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    if (in) content << in.rdbuf();
    if (!in) {
        Clear();
        return false;
    }
    return Load_Bytes(content.str());
}

bool Marathon_Heat_Document::Load_Bytes(std::string_view bytes) {
    bool loaded = false;
    if (bytes.substr(0, Utf8_Byte_Order_Mark.size()) == Utf8_Byte_Order_Mark) {
        loaded = header::Parse_Header_Text(bytes.substr(Utf8_Byte_Order_Mark.size()), document_, open_close_);
    } else {
        // Every byte read as a Latin-1 character finds the declaration; a document that declares
        // UTF-8 is then read again as such.
        loaded = header::Parse_Header_Text(Latin1_To_Utf8(bytes), document_, open_close_);
        if (loaded && Is_Utf8_Name(Declared_Encoding(document_)))
            loaded = header::Parse_Header_Text(bytes, document_, open_close_);
    }
    if (!loaded) Clear();
    return loaded;
}

std::string Marathon_Heat_Document::Text() const {
    if (!document_.first_child()) return {};
    const std::string bytes = Encoded(document_, open_close_);
    return Is_Utf8_Name(Declared_Encoding(document_)) ? bytes : Latin1_To_Utf8(bytes);
}

void Marathon_Heat_Document::Save(const std::string& path) const {
    Write_File_Whole(path, Encoded(document_, open_close_));
}

bool Marathon_Heat_Document::Is_Marathon_File() const {
    if (std::string_view(document_.document_element().name()) != "Kelvaron_marathon_file") return false;
    if (!Find(document_, "//event_name")) return false;
    for (int16_t heat = 1; heat <= Marathon_Heat_Count; ++heat)
        for (const char* child : Used_Heat_Children)
            if (!Heat_Child(heat, child)) return false;
    return true;
}

pugi::xml_node Marathon_Heat_Document::Heat_Child(int16_t heat, const char* child) const {
    const std::string id = std::to_string(heat);
    return Find(document_, std::string("//heat[@id=$id]/") + child, {{"id", id}});
}

std::string Marathon_Heat_Document::Heat_Text(int16_t heat, const char* child) const {
    const pugi::xml_node element = Heat_Child(heat, child);
    if (!element) Raise(errObjectNotSet);
    return Text_Of(element);
}

void Marathon_Heat_Document::Set_Heat_Text(int16_t heat, const char* child, const std::string& text) {
    const pugi::xml_node element = Heat_Child(heat, child);
    if (!element) Raise(errObjectNotSet);
    Set_Text(element, text);
}

std::string Marathon_Heat_Document::Event_Name() const { return Text_Of(Need(document_, "//event_name")); }

void Marathon_Heat_Document::Set_Event_Name(const std::string& text) { Set_Text(Need(document_, "//event_name"), text); }

}  // namespace kv

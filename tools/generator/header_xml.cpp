/*
 * Builds the XML header of a recording as one string, from a specification and many fixed values.
 * A single text object is handed from section to section and only ever appended to, so the order
 * of the calls is the order of the elements. The file data with its stream records comes first,
 * then the optional regatta section with its heats and lanes, then the traces. Each function
 * closes the element it opens, and the line breaks between elements are written explicitly, so
 * moving a call changes the text nodes too.
 */
#include "generator/header_xml.h"

#include <initializer_list>
#include <utility>

namespace kv::tools {

namespace {

constexpr const char* CRLF = "\r\n";

// Appends elements to a text, one call per node, in document order.
class Xml_Text {
public:
    // Names go in unescaped, here and in the other methods, so they must be valid XML names.
    void Open(const char* name) { text_ += std::string("<") + name + ">"; }
    void Open(const char* name, int id) { text_ += std::string("<") + name + " id=\"" + std::to_string(id) + "\">"; }
    void Close(const char* name) { text_ += std::string("</") + name + ">"; }
    // An empty value gives the short form, such as <specapp1/>; other values are escaped, so
    // callers pass plain text.
    void Leaf(const std::string& name, const std::string& value) {
        if (value.empty())
            text_ += "<" + name + "/>";
        else
            text_ += "<" + name + ">" + Escape_XML_Text(value) + "</" + name + ">";
    }
    // An element followed by CR LF, as most elements of the header are.
    void Line(const std::string& name, const std::string& value) {
        Leaf(name, value);
        Crlf();
    }
    // A string literal cannot convert to int64_t, so "000" takes the other overload and keeps its
    // zeros, while an int32_t widens to this one and prints as plain digits.
    void Line(const std::string& name, int64_t value) { Line(name, std::to_string(value)); }
    void Crlf() { text_ += CRLF; }
    void Raw(const std::string& text) { text_ += text; }
    // Moves the text out, so this must be the last call on the object.
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

std::string Flag(bool value) { return value ? "t" : "f"; }

void Stream_Header(Xml_Text& x, int id, const Stream_Spec& s) {
    x.Open("stream_header", id);
    x.Crlf();
    x.Line("b_stream_active", Flag(s.active));
    x.Line("b_stream_rotated", Flag(s.rotated));
    x.Line("stream_type", "xxx");
    x.Line("offset_fields", "000");
    x.Line("sel_start", "000");
    x.Line("sel_end", "000");
    x.Line("camera_pos", s.camera_pos);
    x.Line("b_model_active", "f");
    x.Line("model_filename", "xxx");
    x.Line("model_speed", "999");
    x.Line("selrect_top", s.selrect_top);
    x.Line("selrect_bottom", s.selrect_bottom);
    x.Line("selrect_left", s.selrect_left);
    x.Line("selrect_right", s.selrect_right);
    x.Line("model_file", "000");
    x.Line("b_model_flipped", "f");
    x.Line("model_x_offset", "000");
    x.Line("model_y_offset", "000");
    x.Line("model_size_factor", "000");
    x.Line("camera_ID", "000");
    for (int i = 1; i <= 5; ++i) x.Line("stream_spare" + std::to_string(i), "000");
    x.Close("stream_header");
}

void File_Data(Xml_Text& x, const Header_Spec& h) {
    x.Open("file_data");
    x.Crlf();
    x.Line("update_program", h.update_program);
    x.Line("creation_date", h.creation_date);
    x.Line("update_date", h.update_date);
    // Written from its own field and not counted from the records below: the defaults give 1 here,
    // yet two stream records follow, the second inactive.
    x.Line("num_streams", h.num_streams);
    x.Line("frame_header_size", "000");
    x.Line("num_frames", h.num_frames);
    x.Line("timing_bias", "000");
    x.Line("b_rotated", "f");
    x.Line("comp_name", h.comp_name);
    x.Line("prog_id", h.prog_id);
    x.Line("prog_version", h.prog_version);
    x.Line("prog_major", h.prog_major);
    x.Line("prog_minor", h.prog_minor);
    x.Line("prog_revision", h.prog_revision);
    x.Line("os_version", h.os_version);
    x.Line("subject_name", "0000");
    for (int i = 1; i <= 5; ++i) x.Line("file_comment" + std::to_string(i), "0000");
    x.Line("specapp1", "");
    x.Line("specapp2", "");
    for (int i = 1; i <= 5; ++i) x.Line("hdr_spare" + std::to_string(i), "0000");
    int id = 1;
    // Stream ids start at 1. No line break is written between records, so each start tag directly
    // follows the end tag before it.
    for (const Stream_Spec& s : h.streams) Stream_Header(x, id++, s);
    x.Close("file_data");
}

void Lane_Record(Xml_Text& x, int id, const Lane_Result_Spec& r) {
    x.Open("lane_record", id);
    x.Crlf();
    // Leaf instead of Line keeps the two times side by side on one line; the two breaks after them
    // leave an empty line before goal_field.
    x.Leaf("heat_time_mill", std::to_string(r.heat_time_mill));
    x.Leaf("click_time_mill", std::to_string(r.click_time_mill));
    x.Crlf();
    x.Crlf();
    x.Line("goal_field", r.goal_field);
    x.Close("lane_record");
}

void Heat_Record(Xml_Text& x, int id, const Heat_Spec& heat) {
    x.Open("heat_record", id);
    x.Crlf();
    x.Line("heat_ID", heat.heat_id);
    x.Line("heat_comment", heat.comment);
    x.Line("start_local_mill", heat.start_local_mill);
    x.Line("start_pc_mill", heat.start_pc_mill);
    x.Line("heat_correction_mill", heat.correction_mill);
    x.Crlf();
    // All sixteen lanes are written, with ids from 0, unlike the heats and streams, which count
    // from 1. Lanes without a result carry zeros.
    for (int lane = 0; lane < 16; ++lane) {
        Lane_Record(x, lane, heat.lanes[static_cast<size_t>(lane)]);
        x.Crlf();
    }
    // A second element of this name, with fixed text. The heat's own comment stands before the
    // lanes, so a search by name from the top meets that one first.
    x.Line("heat_comment", "nnn");
    x.Close("heat_record");
}

void Regatta_Section(Xml_Text& x, const Header_Spec& h) {
    x.Open("kelvaron");
    x.Crlf();
    x.Line("goal_x_1", h.goal_1.x);
    x.Line("goal_y_1", h.goal_1.y);
    x.Line("goal_x_2", h.goal_2.x);
    x.Line("goal_y_2", h.goal_2.y);
    for (int lane = 0; lane < 16; ++lane) {
        const Header_Point& p = h.lane_positions[static_cast<size_t>(lane)];
        x.Line("lane_x_" + std::to_string(lane), p.x);
        x.Line("lane_y_" + std::to_string(lane), p.y);
    }
    // Thirty empty classes with ids 1 to 30. The break stands inside each element, so the last end
    // tag is directly followed by event_name.
    for (int id = 1; id <= 30; ++id) {
        x.Open("marathonclass", id);
        x.Leaf("class_name", "");
        x.Leaf("class_start", "");
        x.Crlf();
        x.Close("marathonclass");
    }
    x.Line("event_name", h.event_name);
    x.Line("b_lanes_visible", h.lanes_visible);
    x.Line("b_lanes_flipped", h.lanes_flipped);
    x.Line("b_lanes_locked", h.lanes_locked);
    x.Line("b_lanes_reversed", h.lanes_reversed);
    x.Line("num_lanes", h.num_lanes);
    x.Line("b_show_goalline", h.show_goalline);
    // Counted from the list, so it agrees with the records written below; an empty list gives 0
    // and no records.
    x.Line("num_heats", static_cast<int64_t>(h.heats.size()));
    x.Line("start_lane", h.start_lane);
    int id = 1;
    for (const Heat_Spec& heat : h.heats) {
        Heat_Record(x, id++, heat);
        x.Crlf();
    }
    x.Close("kelvaron");
}

void Traces(Xml_Text& x) {
    x.Open("traces");
    // Must match the bound of the loop below.
    x.Line("num_traces", "10");
    for (int id = 1; id <= 10; ++id) {
        x.Open("trace", id);
        x.Crlf();
        x.Line("trace_active", "f");
        x.Line("trace_length", "000");
        x.Line("trace_color", "0");
        x.Line("trace_bezier", "f");
        x.Line("trace_thickness", "1");
        x.Line("trace_name", "noname");
        x.Close("trace");
        x.Crlf();
    }
    x.Close("traces");
}

}  // namespace

// One pass over the characters, so an entity just written is not escaped again, but one already in
// the input is: "&lt;" becomes "&amp;lt;". Bytes of multi-byte UTF-8 characters pass through
// unchanged.
std::string Escape_XML_Text(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string Build_Header_XML(const Header_Spec& plan) {
    Xml_Text x;
    // Raw, because Leaf would wrap the declaration in an element and escape its brackets.
    x.Raw("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>");
    x.Crlf();
    x.Raw("<!--XML file containing QDX DV header-->");
    x.Crlf();
    x.Open("QDX_header");
    x.Crlf();
    File_Data(x, plan);
    x.Crlf();
    if (plan.regatta_section) {
        Regatta_Section(x, plan);
        x.Crlf();
    }
    Traces(x);
    x.Crlf();
    x.Close("QDX_header");
    x.Crlf();
    return x.Take();
}

}  // namespace kv::tools

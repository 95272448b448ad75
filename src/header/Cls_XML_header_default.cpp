// The default header document of a new recording, built node for node: its elements, default
// texts, `id` attributes and the CR LF text nodes between them. Headers written by the capture
// station have the same form, so this is also the reference for what the fields' paths find.
#include "header/Cls_XML_header.h"

#include "platform/clock.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/system_queries.h"

#include <span>
#include <string>
#include <vector>

namespace kv {

namespace {

// Line breaks are text nodes of the document itself, so each one shows up exactly where the
// builders append it, and a missing or doubled call changes the layout of the header.
constexpr const char* CRLF = "\r\n";

// One element to build: its tag name and the text it starts with. The order of a list of these is
// the order of the elements in the document.
struct Default_Text {
    std::string name;
    std::string text;
};

// pugixml reports a child it could not add as a null node and does not throw. Testing here turns
// that into an error at once, before later calls on the null node quietly do nothing.
pugi::xml_node Checked(pugi::xml_node node) {
    if (!node) Raise(errOutOfMemory);
    return node;
}

// Two calls in a row give two separate text nodes, hence an empty line. A null parent fails here
// too, since set_value then returns false.
void Append_CRLF(pugi::xml_node parent) {
    if (!parent.append_child(pugi::node_pcdata).set_value(CRLF)) Raise(errOutOfMemory);
}

// The accessors select records by the text of this attribute, so it is plain decimal without
// padding: 1 gives "1", not "01". It appends and does not replace, so it may be called just once
// per element.
void Set_Id(pugi::xml_node element, int id) {
    if (!element.append_attribute("id").set_value(std::to_string(id).c_str())) Raise(errOutOfMemory);
}

// Returns the new element so that the caller can give it an id or children, or move it later. No
// line break follows it; that is left to the caller or to Append_Lines.
pugi::xml_node Append_Element(pugi::xml_node parent, const std::string& name, const std::string& text = {}) {
    pugi::xml_node element = Checked(parent.append_child(name.c_str()));
    header::Set_Element_Text(element, text);
    return element;
}

// Each element followed by a line break.
void Append_Lines(pugi::xml_node parent, std::span<const Default_Text> elements) {
    for (const Default_Text& element : elements) {
        Append_Element(parent, element.name, element.text);
        Append_CRLF(parent);
    }
}

// name1 ... name5, each with the same text.
std::vector<Default_Text> Numbered(const std::string& name, const std::string& text, int count = 5) {
    std::vector<Default_Text> elements;
    for (int i = 1; i <= count; ++i) elements.push_back({name + std::to_string(i), text});
    return elements;
}

// Built anew on each call, unlike the fixed lists below, because the creation date, the computer
// name and the version texts must be those of the moment the header is made. A static list would
// give every later recording the date of the first.
std::vector<Default_Text> File_Data_Defaults() {
    std::vector<Default_Text> elements = {
        {"update_program", "program name"},
        {"creation_date", platform::clock().now().toString("yy-MM-dd HH:mm:ss").toStdString()},
        {"update_date", "not updated"},
        {"num_streams", "1"},
        {"frame_header_size", "000"},
        {"num_frames", "000"},
        {"timing_bias", "000"},
        {"b_rotated", "f"},
        {"comp_name", Local_Computer_Name},
        {"prog_id", Program_Title},
        {"prog_version", Trap_Errors ? "Compiled" : "IDE"},
        {"prog_major", std::to_string(Version_Major())},
        {"prog_minor", std::to_string(Version_Minor())},
        {"prog_revision", std::to_string(Version_Revision())},
        {"os_version", Get_OS_Version_Number() + Get_OS_Service_Pack()},
        {"subject_name", "0000"},
    };
    // The appended names end in their number: file_comment1 to file_comment5, the range the
    // comment accessor accepts, then the two specapp elements and hdr_spare1 to hdr_spare5.
    for (auto& comment : Numbered("file_comment", "0000")) elements.push_back(comment);
    elements.push_back({"specapp1", ""});
    elements.push_back({"specapp2", ""});
    for (auto& spare : Numbered("hdr_spare", "0000")) elements.push_back(spare);
    return elements;
}

// Made on the first call and shared by all stream headers after that, which is possible because no
// text here depends on the time or the machine. Number fields start as digits, since an accessor
// that reads a number fails with error 13 on other text.
const std::vector<Default_Text>& Stream_Header_Defaults() {
    static const std::vector<Default_Text> elements = [] {
        std::vector<Default_Text> list = {
            {"b_stream_active", "f"}, {"b_stream_rotated", "f"}, {"stream_type", "xxx"},
            {"offset_fields", "000"}, {"sel_start", "000"},      {"sel_end", "000"},
            {"camera_pos", "xxxxx"},  {"b_model_active", "f"},   {"model_filename", "xxx"},
            {"model_speed", "999"},   {"selrect_top", "000"},    {"selrect_bottom", "000"},
            {"selrect_left", "000"},  {"selrect_right", "000"},  {"model_file", "000"},
            {"b_model_flipped", "f"}, {"model_x_offset", "000"}, {"model_y_offset", "000"},
            {"model_size_factor", "000"}, {"camera_ID", "000"},
        };
        for (auto& spare : Numbered("stream_spare", "000")) list.push_back(spare);
        return list;
    }();
    return elements;
}

// The four goal line coordinates, then an x and y pair for each of the lanes 0 to 15, 36 elements
// in all. Lane 16 would have no element, so Lane_pos fails for it with error 91. Keep the range
// equal to that of the lane records in Build_Heat_Data.
const std::vector<Default_Text>& Goal_And_Lane_Defaults() {
    static const std::vector<Default_Text> elements = [] {
        std::vector<Default_Text> list = {{"goal_x_1", "000"}, {"goal_y_1", "000"}, {"goal_x_2", "000"}, {"goal_y_2", "000"}};
        for (int lane = 0; lane <= 15; ++lane) {
            list.push_back({"lane_x_" + std::to_string(lane), "000"});
            list.push_back({"lane_y_" + std::to_string(lane), "000"});
        }
        return list;
    }();
    return elements;
}

// num_heats must agree with the number of heat records that Build_Regatta_Section makes, five at
// present.
const std::vector<Default_Text> Regatta_View_Defaults = {
    {"event_name", "nnn"},      {"b_lanes_visible", "t"}, {"b_lanes_flipped", "f"},
    {"b_lanes_locked", "f"},    {"b_lanes_reversed", "f"}, {"num_lanes", "0"},
    {"b_show_goalline", "f"},   {"num_heats", "5"},       {"start_lane", "1"},
};

// The heat_comment here is the one the Heat_comment get reads, as the first in the record.
// Build_Heat_Data adds a second one at the end, so this list has to stay ahead of it.
const std::vector<Default_Text> Heat_Start_Defaults = {
    {"heat_ID", ""},
    {"heat_comment", ""},
    {"start_local_mill", "000"},
    {"start_pc_mill", "000"},
    {"heat_correction_mill", "000"},
};

const std::vector<Default_Text> Trace_Defaults = {
    {"trace_active", "f"}, {"trace_length", "000"},   {"trace_color", "0"},
    {"trace_bezier", "f"}, {"trace_thickness", "1"}, {"trace_name", "noname"},
};

const std::vector<Default_Text> Swing_Figures_Defaults = {
    {"impact_field", "000"},        {"top_field", "000"},         {"b_has_weightdata", "f"},
    {"trimmed_start_field", "000"}, {"trimmed_end_field", "000"},
};

const std::vector<Default_Text> Grade_Defaults = {
    {"slice_grade", "99"}, {"direction_grade", "99"}, {"top_grade", "99"},
    {"toe_grade", "99"},   {"club_used", "xx"},       {"grade_comment", "xxx"},
};

// Graph_object writes the elements from obj_type to y4 by name; points 5 and 6 and the two spares
// keep these defaults when it is used.
const std::vector<Default_Text> Graph_Object_Defaults = {
    {"obj_type", "000"}, {"layer", "0"},  {"filled", "f"},  {"color", "00000"}, {"linetype", "0"},
    {"linewidth", "0"},  {"x1", "000"},   {"y1", "000"},    {"x2", "000"},      {"y2", "000"},
    {"x3", "000"},       {"y3", "000"},   {"x4", "000"},    {"y4", "000"},      {"x5", "000"},
    {"y5", "000"},       {"x6", "000"},   {"y6", "000"},    {"spare1", "000"},  {"spare2", "000"},
};

const std::vector<Default_Text> Dog_Race_Defaults = {
    {"tessi_event", "Tessi event name"},
    {"tessi_heat_ID", "Tessi heat ID"},
    {"tessi_heat_name", "Tessi heat name"},
    {"tessi_heat_length", "000"},
    {"tessi_goal_finish", "Tessi goal finish"},
    {"tessi_goal_split", "Tessi goal split"},
    {"tessi_start_datetime", "tessi start date time"},
    {"tessi_start_local_mill", "tessi_start_local_mill"},
    {"tessi_start_PC_mill", "tessi_start_PC_mill"},
    {"tessi_goal_time_offset", "0000"},
    {"tessi_split_time_offset", "0000"},
    {"tessi_box_delay", "0000"},
    {"tessi_split_firewire_ID", "000"},
    {"tessi_goal_firewire_ID", "000"},
    {"tessi_ph_serial", "000"},
};

const std::vector<Default_Text> Box_Defaults = {
    {"dog_name", "dog name"},          {"dog_weight", "dog weight"},       {"dog_heat_time", "000000"},
    {"dog_heat_click_time", "000000"}, {"dog_heat_frame", "000000"},       {"dog_split_time", "000000"},
    {"dog_split_click_time", "000000"}, {"dog_split_frame", "000000"},     {"dog_heat_rank", "00"},
    {"dog_split_rank", "00"},          {"dog_dead_heat", "f"},             {"dog_heat_spare1", "00000"},
    {"dog_heat_spare2", "00000"},
};

}  // namespace

// A pugixml node cannot exist outside a document, and append_move works only between nodes of the
// same one. Making every loose element in workshop_ is what lets the builders move their parts
// into each other.
pugi::xml_node Cls_XML_header::Detached(const char* name) { return Checked(workshop_.append_child(name)); }

void Cls_XML_header::Create_Header() {
    guarded("Create_Header of Class Module Cls_XML_header", [&] {
        // A new, empty document: nothing of the loaded or built one before remains.
        header_document_.reset();
        // The noted form of empty elements belongs to the document just dropped and must go with
        // it.
        open_close_elements_.clear();
        // Throws away the sections the last build left unattached, which would otherwise pile up
        // with each new header.
        workshop_.reset();
        // The reset above destroyed the nodes these fields pointed to. Emptying them means that a
        // build which fails halfway leaves null nodes and no dangling ones.
        traces_node_ = trace_node_ = stream_header_node_ = grade_record_node_ = {};
        lane_record_node_ = heat_record_node_ = graph_object_node_ = {};

        // The declaration has to come first in the document. Its encoding matches the Latin-1
        // bytes that the serialised text consists of.
        pugi::xml_node declaration = Checked(header_document_.append_child(pugi::node_declaration));
        declaration.append_attribute("version").set_value("1.0");
        declaration.append_attribute("encoding").set_value("iso-8859-1");
        Append_CRLF(header_document_);
        pugi::xml_node root = Detached("QDX_header");
        Checked(header_document_.append_child(pugi::node_comment)).set_value("XML file containing QDX DV header");
        Append_CRLF(header_document_);

        Append_CRLF(root);
        Build_File_Data(root);
        // Each section is built even when its flag is off, and the flag decides just whether it is
        // attached. The node fields are therefore filled either way: after this call
        // Graph_Object_Node() is object 25, whether or not `pelk` is in the header.
        const pugi::xml_node swing_analysis = Build_Swing_Analysis_Section();
        if (pelking_) {
            root.append_move(swing_analysis);
            Append_CRLF(root);
        }
        const pugi::xml_node regatta = Build_Regatta_Section();
        // Stands outside the test, so this break is there even without the regatta section. It is
        // also what separates `file_data`, which ends without a break of its own, from the element
        // that follows.
        Append_CRLF(root);
        if (kelvaron_) {
            root.append_move(regatta);
            Append_CRLF(root);
        }
        const pugi::xml_node dog_race = Build_Dog_Race_Section();
        if (tessivar_) {
            root.append_move(dog_race);
            Append_CRLF(root);
        }
        Create_Traces_Record();
        // Moving keeps the handle valid, but it still points into workshop_. The header document
        // receives a copy of the root, so a change made through Traces_Node() afterwards does not
        // reach the header.
        root.append_move(traces_node_);
        Append_CRLF(root);

        // Only the finished root enters the document, after the comment.
        Checked(header_document_.append_copy(root));
        Append_CRLF(header_document_);
        // Brings the kept bytes and XML_len in step with the new document, so neither still
        // describes the one before.
        DOM_serialize();
    });
}

// The root must be an element of workshop_, or the stream headers could not be moved in. The two
// stream headers follow each other without a line break. Only streams 1 and 2 get an element here,
// although num_streams starts as 1.
void Cls_XML_header::Build_File_Data(pugi::xml_node root) {
    pugi::xml_node file_data = Checked(root.append_child("file_data"));
    Append_CRLF(file_data);
    Append_Lines(file_data, File_Data_Defaults());
    for (int16_t stream = 1; stream <= 2; ++stream) {
        Build_Stream_Header(stream);
        file_data.append_move(stream_header_node_);
    }
}

void Cls_XML_header::Build_Stream_Header(int16_t stream) {
    guarded("Build_Stream_Header of Class Module Cls_XML_header", [&] {
        stream_header_node_ = Detached("stream_header");
        Set_Id(stream_header_node_, stream);
        Append_CRLF(stream_header_node_);
        Append_Lines(stream_header_node_, Stream_Header_Defaults());
    });
}

pugi::xml_node Cls_XML_header::Build_Swing_Analysis_Section() {
    pugi::xml_node pelk = Detached("pelk");
    Append_CRLF(pelk);
    // The list needs a named vector type because a span cannot be made from bare braces. The
    // temporary lives until the call returns, which is as long as the span is used.
    Append_Lines(pelk, std::vector<Default_Text>{{"player_name", "xxx"}, {"venue_name", "xxx"}});
    Append_Element(pelk, "player_comment", "xxx");
    Append_CRLF(pelk);
    Create_Grade_Record();
    pelk.append_move(grade_record_node_);
    Append_CRLF(pelk);
    Append_Lines(pelk, Swing_Figures_Defaults);
    // Append_Lines has already ended with a break, so these two make three in a row before
    // `animated_file`.
    Append_CRLF(pelk);
    Append_CRLF(pelk);

    pugi::xml_node animated_file = Append_Element(pelk, "animated_file");
    Append_Element(animated_file, "anp_file_name", "000");
    Append_Element(animated_file, "anp_file_lines", "000");
    for (int line = 1; line <= 150; ++line) Set_Id(Append_Element(animated_file, "anp_line"), line);

    pugi::xml_node graph_objects = Append_Element(pelk, "graph_objects");
    for (int16_t object = 1; object <= 25; ++object) {
        Build_Graph_Object(object);
        graph_objects.append_move(graph_object_node_);
    }
    return pelk;
}

// The breaks are uneven: one after b_grade_active, none between graded_at and slice_grade, then
// one after each grade.
void Cls_XML_header::Create_Grade_Record() {
    guarded("Create_Grade_Record of Class Module Cls_XML_header", [&] {
        grade_record_node_ = Detached("grade_record");
        Append_Element(grade_record_node_, "b_grade_active", "f");
        Append_CRLF(grade_record_node_);
        Append_Element(grade_record_node_, "graded_at", " ");
        Append_Lines(grade_record_node_, Grade_Defaults);
    });
}

void Cls_XML_header::Build_Graph_Object(int16_t object) {
    graph_object_node_ = Detached("graph_object");
    Set_Id(graph_object_node_, object);
    Append_CRLF(graph_object_node_);
    Append_Lines(graph_object_node_, Graph_Object_Defaults);
}

pugi::xml_node Cls_XML_header::Build_Regatta_Section() {
    pugi::xml_node kelvaron = Detached("kelvaron");
    Append_CRLF(kelvaron);
    Append_Lines(kelvaron, Goal_And_Lane_Defaults());
    // The break goes inside each class, after class_start, so the closing tag starts a new line
    // and the next class follows directly on the same one.
    for (int marathon_class = 1; marathon_class <= 30; ++marathon_class) {
        pugi::xml_node element = Append_Element(kelvaron, "marathonclass");
        Set_Id(element, marathon_class);
        Append_Element(element, "class_name");
        Append_Element(element, "class_start");
        Append_CRLF(element);
    }
    Append_Lines(kelvaron, Regatta_View_Defaults);
    // Build_Heat_Data leaves its record in heat_record_node_, which the next round replaces; the
    // record must be moved into the section before that. Afterwards the field holds heat 5.
    for (int16_t heat = 1; heat <= 5; ++heat) {
        Build_Heat_Data(heat);
        kelvaron.append_move(heat_record_node_);
        Append_CRLF(kelvaron);
    }
    return kelvaron;
}

void Cls_XML_header::Build_Heat_Data(int16_t heat) {
    heat_record_node_ = Detached("heat_record");
    pugi::xml_node record = heat_record_node_;
    Set_Id(record, heat);
    Append_CRLF(record);
    Append_Lines(record, Heat_Start_Defaults);
    // Appended here with its line break and again after the lanes, which moves it there and
    // leaves two line breaks before lane 0.
    pugi::xml_node closing_comment = Append_Element(record, "heat_comment", "nnn");
    Append_CRLF(record);
    // Lanes count from 0, unlike heats, streams and boxes. With 16 lanes in each of five heats the
    // section holds 80 lane records.
    for (int16_t lane = 0; lane <= 15; ++lane) {
        Build_Lane_Result(lane);
        record.append_move(lane_record_node_);
        Append_CRLF(record);
    }
    record.append_move(closing_comment);
    Append_CRLF(record);
}

// The finished order is break, heat_time_mill, click_time_mill, two breaks, goal_field, break.
// lane_record_node_ is replaced on each call, so the caller has to attach it before building the
// next lane.
void Cls_XML_header::Build_Lane_Result(int16_t lane) {
    lane_record_node_ = Detached("lane_record");
    pugi::xml_node record = lane_record_node_;
    Set_Id(record, lane);
    Append_CRLF(record);
    Append_Element(record, "heat_time_mill", "000");
    Append_Element(record, "click_time_mill", "000");
    Append_CRLF(record);
    // Appended before a line break and again after it, which moves it behind that one.
    pugi::xml_node goal_field = Append_Element(record, "goal_field", "000");
    Append_CRLF(record);
    record.append_move(goal_field);
    Append_CRLF(record);
}

pugi::xml_node Cls_XML_header::Build_Dog_Race_Section() {
    pugi::xml_node tessivar = Detached("tessivar");
    Append_Lines(tessivar, Dog_Race_Defaults);
    for (int box_number = 1; box_number <= 8; ++box_number) {
        // With the break that ends the list or the box before, this puts four breaks ahead of each
        // box.
        for (int i = 0; i < 3; ++i) Append_CRLF(tessivar);
        pugi::xml_node box = Append_Element(tessivar, "box");
        Set_Id(box, box_number);
        Append_Lines(box, Box_Defaults);
        Append_CRLF(tessivar);
    }
    return tessivar;
}

void Cls_XML_header::Create_Traces_Record() {
    guarded("Create_Traces_Record of Class Module Cls_XML_header", [&] {
        traces_node_ = Detached("traces");
        Append_Lines(traces_node_, std::vector<Default_Text>{{"num_traces", "10"}});
        // The count of traces must stay equal to the num_traces text written just above.
        for (int16_t trace = 1; trace <= 10; ++trace) {
            Create_Trace(trace);
            traces_node_.append_move(trace_node_);
            Append_CRLF(traces_node_);
        }
    });
}

// Leaves the trace unattached in trace_node_; Create_Traces_Record moves it into `traces` before
// it asks for the next one.
void Cls_XML_header::Create_Trace(int16_t trace) {
    trace_node_ = Detached("trace");
    Set_Id(trace_node_, trace);
    Append_CRLF(trace_node_);
    Append_Lines(trace_node_, Trace_Defaults);
}

}  // namespace kv

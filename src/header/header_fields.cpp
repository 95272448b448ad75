/*
 * Turns a field identifier into a typed read or write of one element in a pugixml tree. Get_Field
 * and Let_Field take the field's row, bind the record numbers to its XPath, pick the first element
 * it selects and convert between that element's text and T as the row's codec says. The row also
 * settles what a failure does: pass on, read a fallback, go unnoticed or set an error flag. The
 * table is constant and each query is built afresh, so no lookup state is kept between calls.
 */
#include "header/header_fields.h"

#include "header/xml_text.h"
#include "support/errors.h"
#include "support/text_helpers.h"
#include "support/waiting.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace kv::header {

namespace {

using enum Field_Codec;
using enum Let_Failure;

// These macros must stay string literals: the compiler joins them with the rest of a row's path,
// so KV_HEAT followed by "/heat_ID" becomes one path to the heat_ID child of the matching heat
// record.
#define KV_HEAT "//heat_record[@id=$heat]"
// A lane record anywhere inside a heat record of the heat: asked from the lane record's side, so
// that heat records nested in one another do not make every one of them search its whole
// subtree again.
#define KV_LANE "//lane_record[@id=$lane][ancestor::heat_record[@id=$heat]]"
#define KV_STREAM "//stream_header[@id=$stream]"
#define KV_CLASS "//marathonclass[@id=$class]"
#define KV_BOX "//box[@id=$box]"
#define KV_TRACE "//trace[@id=$channel]"
#define KV_GRAPH "//graph_object[@id=$object]"

// The name column is no key: four rows are called Selection_Rectangle, and Tessi_Split_time
// carries the name Tessi_Heat_time. A fallback goes through the row's own codec, so it must be
// valid for it, such as "0" for a Number. The Lane_pos paths build an element name from the key:
// with lane 3, Lane_pos_X selects the first element named lane_x_3.
constexpr std::array<Field_Row, static_cast<size_t>(Field::Count)> Field_Table{{
    {Field::Update_Time, "Update_Time", "//update_date", nullptr, Text, nullptr},
    {Field::Update_Program, "Update_Program", "//update_program", nullptr, Text, nullptr},
    {Field::Streams_no, "Streams_no", "//num_streams", nullptr, Number, nullptr},
    {Field::Start_lane, "Start_lane", "//start_lane", nullptr, Number, nullptr},
    {Field::Start_local_mill, "Start_local_mill", KV_HEAT "/start_local_mill", nullptr, Number, nullptr},
    {Field::Start_PC_mill, "Start_PC_mill", KV_HEAT "/start_pc_mill", nullptr, Number, nullptr},
    {Field::Heat_Correction_mill, "Heat_Correction_mill", KV_HEAT "/heat_correction_mill", nullptr, Number, nullptr},
    {Field::Lanes_Visible, "Lanes_Visible", "//b_lanes_visible", nullptr, Regatta_Flag, "True"},
    {Field::Lanes_flipped, "Lanes_flipped", "//b_lanes_flipped", nullptr, Regatta_Flag, nullptr},
    {Field::Lanes_locked, "Lanes_locked", "//b_lanes_locked", nullptr, Regatta_Flag, nullptr},
    {Field::Lanes_reversed, "Lanes_reversed", "//b_lanes_reversed", nullptr, Regatta_Flag, nullptr},
    {Field::Num_Lanes, "Num_Lanes", "//num_lanes", nullptr, Number, nullptr},
    {Field::SpecApp, "SpecApp", "//specapp1", nullptr, Text, "None", true},
    {Field::Lane_pos_X, "Lane_pos_X", "//*[name()=concat('lane_x_', $lane)]", nullptr, Number, nullptr},
    {Field::Lane_pos_Y, "Lane_pos_Y", "//*[name()=concat('lane_y_', $lane)]", nullptr, Number, nullptr},
    {Field::heats_num, "heats_num", "//num_heats", nullptr, Number, nullptr},
    {Field::Marathon_Class_Name, "Kelvaron_Marathon_Class_Name", KV_CLASS "/class_name", nullptr, Text, nullptr},
    {Field::Marathon_Class_Start, "Kelvaron_Marathon_Class_Start", KV_CLASS "/class_start", nullptr, Text, nullptr},
    {Field::Heat_ID, "Heat_ID", KV_HEAT "/heat_ID", nullptr, Text, nullptr},
    {Field::Heat_comment, "Heat_comment", KV_HEAT "/heat_comment", nullptr, Text, nullptr},
    {Field::Heat_result, "Heat_result", KV_LANE "/heat_time_mill", nullptr, Number, nullptr},
    {Field::Heat_Click_time, "Heat_Click_time", KV_LANE "/click_time_mill", nullptr, Number, nullptr},
    {Field::Heat_Goal_Field, "Heat_Goal_Field", KV_LANE "/goal_field", nullptr, Number, nullptr},
    {Field::Show_goalline, "Show_goalline", "//b_show_goalline", nullptr, Regatta_Flag, nullptr},
    {Field::Goal_x_1, "Goal_x_1", "//goal_x_1", nullptr, Number, nullptr},
    {Field::Goal_y_1, "Goal_y_1", "//goal_y_1", nullptr, Number, nullptr},
    {Field::Goal_x_2, "Goal_x_2", "//goal_x_2", nullptr, Number, nullptr},
    {Field::Goal_y_2, "Goal_y_2", "//goal_y_2", nullptr, Number, nullptr},
    {Field::Comp_name, "Comp_name", "//comp_name", nullptr, Text, nullptr},
    {Field::prog_id, "prog_id", "//prog_id", nullptr, Text, nullptr},
    {Field::Timing_Bias, "Timing_Bias", "//timing_bias", nullptr, Text, "0"},
    {Field::Prog_Major, "Prog_Major", "//prog_major", nullptr, Text, nullptr},
    {Field::Prog_Minor, "Prog_Minor", "//prog_minor", nullptr, Text, nullptr},
    {Field::Prog_Revision, "Prog_Revision", "//prog_revision", nullptr, Text, nullptr},
    {Field::OS_version, "OS_version", "//os_version", nullptr, Text, ""},
    {Field::Creation_date, "Creation_date", "//creation_date", nullptr, Text, nullptr},
    // The get reads only the regatta section's event name; the let writes the first anywhere.
    {Field::Event_name, "Event_name", "//kelvaron/event_name", "//event_name", Text, nullptr},
    {Field::Frames_no, "Frames_no", "//num_frames", nullptr, Number, nullptr},
    {Field::Selection_Top, "Selection_Rectangle", KV_STREAM "/selrect_top", nullptr, Number, nullptr},
    {Field::Selection_Bottom, "Selection_Rectangle", KV_STREAM "/selrect_bottom", nullptr, Number, nullptr},
    {Field::Selection_Left, "Selection_Rectangle", KV_STREAM "/selrect_left", nullptr, Number, nullptr},
    {Field::Selection_Right, "Selection_Rectangle", KV_STREAM "/selrect_right", nullptr, Number, nullptr},
    {Field::Stream_Active, "Stream_Active", KV_STREAM "/b_stream_active", nullptr, Stream_Flag, nullptr},
    {Field::Stream_rotated, "Stream_rotated", KV_STREAM "/b_stream_rotated", nullptr, Stream_Flag, nullptr},
    {Field::Stream_CameraPos, "Stream_CameraPos", KV_STREAM "/camera_pos", nullptr, Leading_Number, nullptr},

    // Frames and fields are 32-bit here as in the regatta section: a recording of more than 32767
    // frames (about 22 minutes) or fields numbers them beyond 16 bits.
    {Field::Tessi_event, "Tessi_event", "//tessi_event", nullptr, Text, nullptr},
    {Field::Tessi_Heat_ID, "Tessi_Heat_ID", "//tessi_heat_ID", nullptr, Text, nullptr},
    {Field::Tessi_Heat_Name, "Tessi_Heat_Name", "//tessi_heat_name", nullptr, Text, nullptr},
    {Field::Tessi_Heat_Length, "Tessi_Heat_Length", "//tessi_heat_length", nullptr, Text, ""},
    {Field::Tessi_goal_finish, "Tessi_goal_finish", "//tessi_goal_finish", nullptr, Text, nullptr, false, Flags_Error},
    {Field::Tessi_goal_split, "Tessi_goal_split", "//tessi_goal_split", nullptr, Text, nullptr, false, Flags_Error},
    {Field::Tessi_start_DateTime, "Tessi_start_DateTime", "//tessi_start_datetime", nullptr, Text, nullptr},
    {Field::Tessi_heat_start_local_mill, "Tessi_heat_start_local_mill", "//tessi_start_local_mill", nullptr, Text, nullptr},
    {Field::Tessi_heat_start_PC_mill, "Tessi_heat_start_PC_mill", "//tessi_start_PC_mill", nullptr, Text, nullptr},
    {Field::Goal_Compensation, "Goal_Compensation", "//tessi_goal_time_offset", nullptr, Numeric_Text, "0"},
    {Field::Split_Compensation, "Split_Compensation", "//tessi_split_time_offset", nullptr, Numeric_Text, "0"},
    {Field::Tessi_Box_delay, "Tessi_Box_delay", "//tessi_box_delay", nullptr, Text, "0", false, Ignored},
    {Field::Tessi_split_firewire_ID, "Tessi_split_firewire_ID", "//tessi_split_firewire_ID", nullptr, Text, nullptr},
    {Field::Tessi_goal_firewire_ID, "Tessi_goal_firewire_ID", "//tessi_goal_firewire_ID", nullptr, Text, nullptr},
    {Field::Tessi_ph_serial, "Tessi_ph_serial", "//tessi_ph_serial", nullptr, Text, nullptr},
    {Field::Tessi_Dog_name, "Tessi_Dog_name", KV_BOX "/dog_name", nullptr, Text, nullptr},
    {Field::Tessi_Heat_time, "Tessi_Heat_time", KV_BOX "/dog_heat_time", nullptr, Number, nullptr},
    {Field::Tessi_Split_time, "Tessi_Heat_time", KV_BOX "/dog_split_time", nullptr, Number, nullptr},
    {Field::Tessi_Heat_Click_Time, "Tessi_Heat_Click_Time", KV_BOX "/dog_heat_click_time", nullptr, Number, "0"},
    {Field::Tessi_heat_frame, "Tessi_heat_frame", KV_BOX "/dog_heat_frame", nullptr, Number, nullptr},
    {Field::Tessi_split_frame, "Tessi_split_frame", KV_BOX "/dog_split_frame", nullptr, Number, nullptr},
    {Field::Tessi_dead_heat, "Tessi_dead_heat", KV_BOX "/dog_dead_heat", nullptr, Regatta_Flag, "False"},

    {Field::Player_name, "Player_name", "//player_name", nullptr, Text, nullptr},
    {Field::Player_Comment, "Player_Comment", "//player_comment", nullptr, Text, nullptr},
    {Field::Venue, "Venue", "//venue_name", nullptr, Text, nullptr},
    {Field::Impact_field, "Impact_field", "//pelk/impact_field", nullptr, Number, nullptr},
    {Field::Top_field, "Top_field", "//pelk/top_field", nullptr, Number, nullptr},
    // The get reads the section's element; the let clears or sets the clip's start where the
    // start is kept and read (sel_start of stream 1), so clearing the start undoes setting it.
    {Field::trimmed_Start_Field, "trimmed_Start_Field", "//pelk/trimmed_start_field",
     "//stream_header[@id='1']/sel_start", Number, nullptr},
    {Field::trimmed_End_Field, "trimmed_End_Field", "//pelk/trimmed_end_field", nullptr, Number, nullptr},
    {Field::Has_weight_data, "Has_weight_data", "//b_has_weightdata", nullptr, Regatta_Flag, nullptr},
    {Field::Graded_at, "Graded_at", "//graded_at", nullptr, Text, nullptr},
    {Field::Graded_active, "Graded_active", "//b_grade_active", nullptr, Regatta_Flag, nullptr},
    {Field::Grade_slice, "Grade_slice", "//slice_grade", nullptr, Text, ""},
    {Field::Grade_direction, "Grade_direction", "//direction_grade", nullptr, Text, ""},
    {Field::Grade_top, "Grade_top", "//top_grade", nullptr, Text, nullptr},
    {Field::Grade_toe, "Grade_toe", "//toe_grade", nullptr, Text, nullptr},
    {Field::Grade_club, "Grade_club", "//club_used", nullptr, Text, nullptr},
    {Field::Grade_comment, "Grade_comment", "//grade_comment", nullptr, Text, nullptr},
    {Field::Trace_Name, "Trace_Name", KV_TRACE "/trace_name", nullptr, Text, ""},
    {Field::Trace_Color, "Trace_Color", KV_TRACE "/trace_color", nullptr, Text, "", false, Ignored},
    {Field::Trace_Bezier, "Trace_Bezier", KV_TRACE "/trace_bezier", nullptr, Regatta_Flag, "False"},
    {Field::Trace_Thickness, "Trace_Thickness", KV_TRACE "/trace_thickness", nullptr, Number, "0", false, Ignored},

    {Field::Camera_pos, "Camera_pos", KV_STREAM "/camera_pos", nullptr, Text, nullptr},
    {Field::Camera_ID, "Camera_ID", KV_STREAM "/camera_ID", nullptr, Text, nullptr},
    {Field::Selection_start, "Selection_start", KV_STREAM "/sel_start", nullptr, Number, "0"},
    {Field::Selection_end, "Selection_end", KV_STREAM "/sel_end", nullptr, Number, "0"},
    {Field::model_size_factor, "model_size_factor", KV_STREAM "/model_size_factor", nullptr, Number, nullptr},
    {Field::Model_FileName, "Model_FileName", KV_STREAM "/model_filename", nullptr, Text, nullptr},
    {Field::model_X_offset, "model_X_offset", KV_STREAM "/model_x_offset", nullptr, Number, nullptr},
    {Field::model_Y_offset, "model_Y_offset", KV_STREAM "/model_y_offset", nullptr, Number, nullptr},
    {Field::Offset_fields, "Offset_fields", KV_STREAM "/offset_fields", nullptr, Number, nullptr},

    {Field::File_comment1, "comment", "//file_comment1", nullptr, Text, ""},
    {Field::File_comment2, "comment", "//file_comment2", nullptr, Text, ""},
    {Field::File_comment3, "comment", "//file_comment3", nullptr, Text, ""},
    {Field::File_comment4, "comment", "//file_comment4", nullptr, Text, ""},
    {Field::File_comment5, "comment", "//file_comment5", nullptr, Text, ""},
    {Field::Subject_name, "Subject_name", "//subject_name", nullptr, Text, ""},

    {Field::anp_filename, "anp_filename", "//anp_file_name", nullptr, Text, nullptr},
    {Field::anp_numlines, "anp_numlines", "//anp_file_lines", nullptr, Number, nullptr},
    {Field::anp_line, "anp_line", "//anp_line[@id=$line]", nullptr, Text, nullptr},
    {Field::Graph_obj_type, "Graph_object", KV_GRAPH "/obj_type", nullptr, Number, nullptr},
    {Field::Graph_layer, "Graph_object", KV_GRAPH "/layer", nullptr, Number, nullptr},
    {Field::Graph_filled, "Graph_object", KV_GRAPH "/filled", nullptr, Figure_Flag, nullptr},
    {Field::Graph_color, "Graph_object", KV_GRAPH "/color", nullptr, Number, nullptr},
    {Field::Graph_linetype, "Graph_object", KV_GRAPH "/linetype", nullptr, Number, nullptr},
    {Field::Graph_linewidth, "Graph_object", KV_GRAPH "/linewidth", nullptr, Number, nullptr},
    {Field::Graph_x1, "Graph_object", KV_GRAPH "/x1", nullptr, Number, nullptr},
    {Field::Graph_y1, "Graph_object", KV_GRAPH "/y1", nullptr, Number, nullptr},
    {Field::Graph_x2, "Graph_object", KV_GRAPH "/x2", nullptr, Number, nullptr},
    {Field::Graph_y2, "Graph_object", KV_GRAPH "/y2", nullptr, Number, nullptr},
    {Field::Graph_x3, "Graph_object", KV_GRAPH "/x3", nullptr, Number, nullptr},
    {Field::Graph_y3, "Graph_object", KV_GRAPH "/y3", nullptr, Number, nullptr},
    {Field::Graph_x4, "Graph_object", KV_GRAPH "/x4", nullptr, Number, nullptr},
    {Field::Graph_y4, "Graph_object", KV_GRAPH "/y4", nullptr, Number, nullptr},
}};

#undef KV_HEAT
#undef KV_LANE
#undef KV_STREAM
#undef KV_CLASS
#undef KV_BOX
#undef KV_TRACE
#undef KV_GRAPH

// A row missing at the end is caught too: the array then ends in a zeroed row, whose field is
// Update_Time, value 0, and that differs from its index. A row too many does not compile, since
// Field::Count sets the size.
constexpr bool Rows_In_Field_Order() {
    for (size_t i = 0; i < Field_Table.size(); ++i)
        if (static_cast<size_t>(Field_Table[i].field) != i) return false;
    return true;
}
static_assert(Rows_In_Field_Order(), "one row per field, in the order of the Field enumeration");

// T is what the caller wants, the codec what the row holds. A pair not listed here falls through
// to the raise, so reading a Number row as std::string is a type mismatch and does not return the
// raw text.
template <class T>
T Decode(const Field_Row& row, const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        if (row.codec == Regatta_Flag) return Text_To_Bool(text);
        if (row.codec == Stream_Flag) return Stream_Flag_Value(text);
        if (row.codec == Figure_Flag) return Figure_Flag_Value(text);
    } else if constexpr (std::is_same_v<T, int16_t>) {
        if (row.codec == Number) return CInt(text);
        // The qualified name is needed: inside the unnamed namespace a plain Leading_Number is the
        // codec's enumerator, which hides the function. "2 left" reads 2 here.
        if (row.codec == Leading_Number) return CInt(header::Leading_Number(text));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (row.codec == Number) return CLng(text);
        if (row.codec == Leading_Number) return CLng(header::Leading_Number(text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (row.codec == Text) return text;
        if (row.codec == Numeric_Text) return Is_Numeric(text) ? text : std::string("0");
    }
    Raise(errTypeMismatch);
}

// The reverse of Decode, with the same raise for pairs that do not fit. A Numeric_Text value is
// not checked on the way out: writing a text that is no number succeeds, and a later get returns
// "0" for it.
template <class T>
std::string Encode(const Field_Row& row, const T& value) {
    // bool has to come first because std::is_integral_v is true for it as well: in the other order
    // a bool for a Regatta_Flag row would reach the integer branch and end in a type mismatch.
    if constexpr (std::is_same_v<T, bool>) {
        if (row.codec == Regatta_Flag || row.codec == Figure_Flag) return Bool_To_Text(value);
        if (row.codec == Stream_Flag) return Stream_Flag_Text(value);
    } else if constexpr (std::is_integral_v<T>) {
        if (row.codec == Number || row.codec == Leading_Number) return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (row.codec == Text || row.codec == Numeric_Text) return value;
    }
    Raise(errTypeMismatch);
}

// All eight variables are set whichever of them the path names, because an expression with an
// unknown variable does not compile. A key the caller left out is 0, so a heat path then looks for
// id "0". The table's paths all start at the document's root, so it makes no difference which node
// of the tree is passed.
pugi::xml_node Find_Element(const pugi::xml_node& document, const char* path, const Record_Keys& keys) {
    // Declared before the query because the query refers to this set while it is evaluated, so the
    // set has to outlive it.
    pugi::xpath_variable_set variables;
    variables.set("heat", std::to_string(keys.heat).c_str());
    variables.set("lane", std::to_string(keys.lane).c_str());
    variables.set("stream", std::to_string(keys.stream).c_str());
    variables.set("class", std::to_string(keys.marathon_class).c_str());
    variables.set("box", std::to_string(keys.box).c_str());
    variables.set("channel", std::to_string(keys.channel).c_str());
    variables.set("object", std::to_string(keys.object).c_str());
    variables.set("line", std::to_string(keys.line).c_str());
    const pugi::xpath_query query(path, &variables);
    // evaluate_node returns the first match in document order, so among records with the same id
    // the earliest wins. It returns an empty node when nothing matches.
    return query.evaluate_node(document).node();
}

}  // namespace

// at() checks the index, so Field::Count or a number wrongly cast to Field throws
// std::out_of_range instead of reading past the table.
const Field_Row& Row(Field field) { return Field_Table.at(static_cast<size_t>(field)); }

pugi::xml_node Select_Element(const pugi::xml_node& document, const char* path, const Record_Keys& keys) {
    const pugi::xml_node element = Find_Element(document, path, keys);
    if (!element) Raise(errObjectNotSet);
    return element;
}

bool Element_Exists(const pugi::xml_node& document, const char* path, const Record_Keys& keys) {
    return static_cast<bool>(Find_Element(document, path, keys));
}

template <class T>
T Get_Field(const pugi::xml_node& document, Field field, const Record_Keys& keys) {
    const Field_Row& row = Row(field);
    if (!row.fallback) return Decode<T>(row, Element_Text(Select_Element(document, row.path, keys)));
    // Lookup, text and decoding all stand inside the try, so they share one outcome.
    // Selection_start holding "40000" and read as int16_t overflows and gives its fallback 0,
    // where a read as int32_t gives 40000.
    try {
        const std::string text = Element_Text(Select_Element(document, row.path, keys));
        // Without empty_reads_fallback an empty element counts as readable: an empty specapp1
        // reads "None", but an empty timing_bias reads as empty text although its row has the
        // fallback "0".
        return Decode<T>(row, row.empty_reads_fallback && text.empty() ? std::string(row.fallback) : text);
    } catch (const std::exception&) {
        // This second Decode is outside the try, so its failure reaches the caller. That is how a
        // wrong T still raises a type mismatch on a row with a fallback.
        return Decode<T>(row, row.fallback);
    }
}

template <class T>
void Let_Field(pugi::xml_node document, Field field, const Record_Keys& keys, const T& value) {
    const Field_Row& row = Row(field);
    const auto write = [&] {
        // The value is encoded before the element is looked up, and old content is removed only in
        // Set_Element_Text, so a wrong T or a missing element leaves the document as it was.
        const std::string text = Encode(row, value);
        // On a row with a let_path, a get right after the let need not return the new value.
        // trimmed_Start_Field is written to sel_start of stream 1, which is what Selection_start
        // reads with stream 1.
        Set_Element_Text(Select_Element(document, row.let_path ? row.let_path : row.path, keys), text);
    };
    if (row.let_failure == Passes) return write();
    try {
        write();
    } catch (const std::exception&) {
        // The exception ends here for both tolerant settings, so the caller cannot tell from the
        // call that nothing was written.
        if (row.let_failure == Flags_Error) Set_Error_Flag_And_Flush();
    }
}

// The templates are defined in this source file, so other files can link only to the types listed
// here. Another T needs its own lines and a branch in Decode and Encode. A string literal must be
// wrapped in std::string, or T is deduced as a char array.
template std::string Get_Field<std::string>(const pugi::xml_node&, Field, const Record_Keys&);
template int16_t Get_Field<int16_t>(const pugi::xml_node&, Field, const Record_Keys&);
template int32_t Get_Field<int32_t>(const pugi::xml_node&, Field, const Record_Keys&);
template bool Get_Field<bool>(const pugi::xml_node&, Field, const Record_Keys&);
template void Let_Field<std::string>(pugi::xml_node, Field, const Record_Keys&, const std::string&);
template void Let_Field<int16_t>(pugi::xml_node, Field, const Record_Keys&, const int16_t&);
template void Let_Field<int32_t>(pugi::xml_node, Field, const Record_Keys&, const int32_t&);
template void Let_Field<bool>(pugi::xml_node, Field, const Record_Keys&, const bool&);

std::string Stream_Flag_Text(bool flag) { return flag ? "t" : "f"; }

bool Stream_Flag_Value(const std::string& text) { return text == "t"; }

// Words are tried first and a number last, so "TRUE" and "-1" are true and "0" is false. The test
// for "f" comes before lowercasing, so a capital "F" goes on to the number conversion.
bool Figure_Flag_Value(const std::string& text) {
    // The default document writes "f", which is no Boolean text of its own.
    if (text == "f") return false;
    std::string word = text;
    // The cast matters because std::tolower is undefined for negative values other than EOF, and a
    // plain char beyond ASCII can be negative.
    for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (word == "true") return true;
    if (word == "false") return false;
    return Text_To_Number(text) != 0;  // error 13 for any other text
}

// Relies on the File_comment enumerators being consecutive and in order: number 3 becomes
// File_comment1 + 2, which is File_comment3. Raising File_Comments without adding enumerators
// there would lead to another field's row.
Field Comment_Field(int16_t number) {
    if (number < 1 || number > File_Comments) Raise(errSubscript, "No file comment " + std::to_string(number));
    return static_cast<Field>(static_cast<int>(Field::File_comment1) + number - 1);
}

// Collects the number's characters in a string of their own and converts that; the flags tell
// whether the next character may still continue the number. " -1.5d2 kg" collects "-1.5e2" and
// gives -150. Blanks are skipped inside a number too, so "1 234" gives 1234.
double Leading_Number(const std::string& text) {
    std::string number;
    bool digits = false, point = false, exponent = false, exponent_digits = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        const bool at_start = number.empty();
        // A sign may follow only directly after the exponent mark. Testing for 'e' is enough,
        // because the other accepted marks are stored as 'e' below, the form from_chars
        // understands.
        const bool after_exponent_mark = exponent && !number.empty() && number.back() == 'e';
        if (std::isdigit(static_cast<unsigned char>(c))) {
            (exponent ? exponent_digits : digits) = true;
        } else if ((c == '+' || c == '-') && (at_start || after_exponent_mark)) {
        } else if (c == '.' && !point && !exponent) {
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && digits && !exponent) {
            exponent = true;
            c = 'e';
        } else {
            break;
        }
        number += c;
    }
    // Covers an empty text, a lone sign and a lone point, and so guarantees that body is not empty
    // when front() is called.
    if (!digits) return 0;
    // "2 Dogs" arrives here as "2e": the 'D' was taken for an exponent mark and the 'o' ended the
    // loop. Erasing from the mark on leaves 2.
    if (exponent && !exponent_digits) number.erase(number.find('e'));
    std::string_view body = number;
    const bool negative = body.front() == '-';
    // from_chars accepts no leading '+', so the sign is taken off here and applied again in the
    // return. A sign within the exponent can stay.
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
    double value = 0;
    // On a range error from_chars leaves value untouched, so the result is chosen here: "1e-400"
    // gives 0 and "1e400" gives HUGE_VAL.
    if (std::from_chars(body.data(), body.data() + body.size(), value).ec == std::errc::result_out_of_range)  // beyond a double: tiny reads 0, huge overflows later
        value = number.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

}  // namespace kv::header

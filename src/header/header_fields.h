#pragma once
// The header's fields as one table: each row names a field, the XPath of its element, the way
// its text encodes a value and the value it reads when its element cannot be read. One generic
// get and let serve every row; the named accessors of Cls_XML_header are one-line calls here.
//
// Record numbers enter the paths as XPath variables holding their decimal text ($heat, $lane,
// $stream, $class, $box, $channel, $object, $line), so an `id` is compared as text ("01" is not
// record 1) and nothing a file or the operator supplies is ever pasted into an expression.
#include <pugixml.hpp>

#include <cstdint>
#include <string>

namespace kv::header {

enum class Field_Codec {
    Text,            // the text unchanged
    Number,          // decimal text; read by the usual text-to-number conversion (blanks allowed)
    Leading_Number,  // read: the number at the start of the text, 0 when there is none
    Regatta_Flag,    // "True" / "False"; only exactly "True" reads true
    Stream_Flag,     // "t" / "f"; only exactly "t" reads true
    Numeric_Text,    // written unchanged; read: the text when it is a number (blanks and all), else "0"
    Figure_Flag,     // "True" / "False"; read: "f" is false, any other text as a Boolean text
                     // ("True" or "False" in any letter case, or a number: not 0 is true), else error 13
};

// What a let does when its element cannot be written (a get's counterpart is the row's fallback).
enum class Let_Failure {
    Passes,       // the failure passes to the caller
    Ignored,      // nothing is written and nothing reported
    Flags_Error,  // nothing is written; Set_Error_Flag_And_Flush marks it
};

enum class Field {
    Update_Time,
    Update_Program,
    Streams_no,
    Start_lane,
    Start_local_mill,
    Start_PC_mill,
    Heat_Correction_mill,
    Lanes_Visible,
    Lanes_flipped,
    Lanes_locked,
    Lanes_reversed,
    Num_Lanes,
    SpecApp,
    Lane_pos_X,
    Lane_pos_Y,
    heats_num,
    Marathon_Class_Name,
    Marathon_Class_Start,
    Heat_ID,
    Heat_comment,
    Heat_result,
    Heat_Click_time,
    Heat_Goal_Field,
    Show_goalline,
    Goal_x_1,
    Goal_y_1,
    Goal_x_2,
    Goal_y_2,
    Comp_name,
    prog_id,
    Timing_Bias,
    Prog_Major,
    Prog_Minor,
    Prog_Revision,
    OS_version,
    Creation_date,
    Event_name,
    Frames_no,
    Selection_Top,
    Selection_Bottom,
    Selection_Left,
    Selection_Right,
    Stream_Active,
    Stream_rotated,
    Stream_CameraPos,

    // The dog-race section `tessivar` and its eight start boxes ($box).
    Tessi_event,
    Tessi_Heat_ID,
    Tessi_Heat_Name,
    Tessi_Heat_Length,
    Tessi_goal_finish,
    Tessi_goal_split,
    Tessi_start_DateTime,
    Tessi_heat_start_local_mill,
    Tessi_heat_start_PC_mill,
    Goal_Compensation,
    Split_Compensation,
    Tessi_Box_delay,
    Tessi_split_firewire_ID,
    Tessi_goal_firewire_ID,
    Tessi_ph_serial,
    Tessi_Dog_name,
    Tessi_Heat_time,
    Tessi_Split_time,
    Tessi_Heat_Click_Time,
    Tessi_heat_frame,
    Tessi_split_frame,
    Tessi_dead_heat,

    // The swing-analysis section `pelk`, its grade record, and the traces ($channel).
    Player_name,
    Player_Comment,
    Venue,
    Impact_field,
    Top_field,
    trimmed_Start_Field,
    trimmed_End_Field,
    Has_weight_data,
    Graded_at,
    Graded_active,
    Grade_slice,
    Grade_direction,
    Grade_top,
    Grade_toe,
    Grade_club,
    Grade_comment,
    Trace_Name,
    Trace_Color,
    Trace_Bezier,
    Trace_Thickness,

    // The stream headers' other fields.
    Camera_pos,
    Camera_ID,
    Selection_start,
    Selection_end,
    model_size_factor,
    Model_FileName,
    model_X_offset,
    model_Y_offset,
    Offset_fields,

    // The file comments (one row per numbered element) and the subject.
    File_comment1,
    File_comment2,
    File_comment3,
    File_comment4,
    File_comment5,
    Subject_name,

    // The animation file ($line) and the graph objects ($object) of the `pelk` section.
    anp_filename,
    anp_numlines,
    anp_line,
    Graph_obj_type,
    Graph_layer,
    Graph_filled,
    Graph_color,
    Graph_linetype,
    Graph_linewidth,
    Graph_x1,
    Graph_y1,
    Graph_x2,
    Graph_y2,
    Graph_x3,
    Graph_y3,
    Graph_x4,
    Graph_y4,
    Count
};

// The numbered comments of `file_data`: file_comment1 to file_comment5.
inline constexpr int16_t File_Comments = 5;

struct Field_Row {
    Field field;
    const char* name;
    const char* path;      // the element the get reads
    const char* let_path;  // the element the let writes, when it is another (nullptr: the same)
    Field_Codec codec;
    const char* fallback;  // the text a get reads when any step fails (nullptr: the failure passes on)
    bool empty_reads_fallback = false;  // an empty text reads the fallback as well
    Let_Failure let_failure = Let_Failure::Passes;
};

const Field_Row& Row(Field field);

// The record numbers a path may use; a path uses only those it names.
struct Record_Keys {
    int32_t heat = 0;
    int32_t lane = 0;
    int32_t stream = 0;
    int32_t marathon_class = 0;
    int32_t box = 0;
    int32_t channel = 0;  // a trace
    int32_t object = 0;   // a graph object
    int32_t line = 0;     // a line of the animation file
};

// The first element that `path` selects (error 91 when none, a document error for a bad path).
pugi::xml_node Select_Element(const pugi::xml_node& document, const char* path, const Record_Keys& keys = {});
bool Element_Exists(const pugi::xml_node& document, const char* path, const Record_Keys& keys = {});

// Reads a field as T (std::string, int16_t, int32_t or bool). A missing element is error 91, a
// text that is no number error 13, a number out of T's range error 6; a row with a fallback
// returns it instead of failing.
template <class T>
T Get_Field(const pugi::xml_node& document, Field field, const Record_Keys& keys = {});

// Writes a field: replaces the whole text of its element by the value's text. A missing
// element is error 91 and nothing is added; a row whose let tolerates failures (Let_Failure)
// handles it instead.
template <class T>
void Let_Field(pugi::xml_node document, Field field, const Record_Keys& keys, const T& value);
template <class T>
void Let_Field(pugi::xml_node document, Field field, const T& value) {
    Let_Field(document, field, Record_Keys{}, value);
}

// The flag encodings besides the regatta section's (Bool_To_Text, Text_To_Bool).
std::string Stream_Flag_Text(bool flag);
bool Stream_Flag_Value(const std::string& text);
bool Figure_Flag_Value(const std::string& text);
// The row of file comment `number` (1 to File_Comments); error 9 for any other number.
Field Comment_Field(int16_t number);
// The number at the start of a text, as the classic Val reads it: blanks are passed over, then
// a sign, digits, a decimal point and an exponent up to the first character that cannot
// continue the number; 0 when there is none.
double Leading_Number(const std::string& text);

}  // namespace kv::header

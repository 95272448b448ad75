#pragma once
// The header's fields as one table: each row names a field, the XPath of its element, the way
// its text encodes a value and the value it reads when its element cannot be read. One generic
// get and let serve every row; the named accessors of Cls_XML_header are one-line calls here.
//
// Record numbers enter the paths as XPath variables holding their decimal text ($heat, $lane,
// $stream, $class), so an `id` is compared as text ("01" is not record 1) and nothing a file
// or the operator supplies is ever pasted into an expression.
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
    Count
};

struct Field_Row {
    Field field;
    const char* name;
    const char* path;      // the element the get reads
    const char* let_path;  // the element the let writes, when it is another (nullptr: the same)
    Field_Codec codec;
    const char* fallback;  // the text a get reads when any step fails (nullptr: the failure passes on)
    bool empty_reads_fallback = false;  // an empty text reads the fallback as well
};

const Field_Row& Row(Field field);

// The record numbers a path may use; a path uses only those it names.
struct Record_Keys {
    int32_t heat = 0;
    int32_t lane = 0;
    int32_t stream = 0;
    int32_t marathon_class = 0;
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
// element is error 91 and nothing is added.
template <class T>
void Let_Field(pugi::xml_node document, Field field, const Record_Keys& keys, const T& value);
template <class T>
void Let_Field(pugi::xml_node document, Field field, const T& value) {
    Let_Field(document, field, Record_Keys{}, value);
}

// The two flag encodings.
std::string Stream_Flag_Text(bool flag);
bool Stream_Flag_Value(const std::string& text);
// The number at the start of a text, as the classic Val reads it: blanks are passed over, then
// a sign, digits, a decimal point and an exponent up to the first character that cannot
// continue the number; 0 when there is none.
double Leading_Number(const std::string& text);

}  // namespace kv::header

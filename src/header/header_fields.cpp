#include "header/header_fields.h"

#include "header/xml_text.h"
#include "support/errors.h"
#include "support/text_helpers.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string_view>
#include <type_traits>

namespace kv::header {

namespace {

using enum Field_Codec;

#define KV_HEAT "//heat_record[@id=$heat]"
// A lane record anywhere inside a heat record of the heat: asked from the lane record's side, so
// that heat records nested in one another do not make every one of them search its whole
// subtree again.
#define KV_LANE "//lane_record[@id=$lane][ancestor::heat_record[@id=$heat]]"
#define KV_STREAM "//stream_header[@id=$stream]"
#define KV_CLASS "//marathonclass[@id=$class]"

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
}};

#undef KV_HEAT
#undef KV_LANE
#undef KV_STREAM
#undef KV_CLASS

constexpr bool Rows_In_Field_Order() {
    for (size_t i = 0; i < Field_Table.size(); ++i)
        if (static_cast<size_t>(Field_Table[i].field) != i) return false;
    return true;
}
static_assert(Rows_In_Field_Order(), "one row per field, in the order of the Field enumeration");

template <class T>
T Decode(const Field_Row& row, const std::string& text) {
    if constexpr (std::is_same_v<T, bool>) {
        if (row.codec == Regatta_Flag) return Text_To_Bool(text);
        if (row.codec == Stream_Flag) return Stream_Flag_Value(text);
    } else if constexpr (std::is_same_v<T, int16_t>) {
        if (row.codec == Number) return CInt(text);
        if (row.codec == Leading_Number) return CInt(header::Leading_Number(text));
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (row.codec == Number) return CLng(text);
        if (row.codec == Leading_Number) return CLng(header::Leading_Number(text));
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (row.codec == Text) return text;
    }
    Raise(errTypeMismatch);
}

template <class T>
std::string Encode(const Field_Row& row, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (row.codec == Regatta_Flag) return Bool_To_Text(value);
        if (row.codec == Stream_Flag) return Stream_Flag_Text(value);
    } else if constexpr (std::is_integral_v<T>) {
        if (row.codec == Number || row.codec == Leading_Number) return std::to_string(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (row.codec == Text) return value;
    }
    Raise(errTypeMismatch);
}

pugi::xml_node Find_Element(const pugi::xml_node& document, const char* path, const Record_Keys& keys) {
    pugi::xpath_variable_set variables;
    variables.set("heat", std::to_string(keys.heat).c_str());
    variables.set("lane", std::to_string(keys.lane).c_str());
    variables.set("stream", std::to_string(keys.stream).c_str());
    variables.set("class", std::to_string(keys.marathon_class).c_str());
    const pugi::xpath_query query(path, &variables);
    return query.evaluate_node(document).node();
}

}  // namespace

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
    try {
        const std::string text = Element_Text(Select_Element(document, row.path, keys));
        return Decode<T>(row, row.empty_reads_fallback && text.empty() ? std::string(row.fallback) : text);
    } catch (const std::exception&) {
        return Decode<T>(row, row.fallback);
    }
}

template <class T>
void Let_Field(pugi::xml_node document, Field field, const Record_Keys& keys, const T& value) {
    const Field_Row& row = Row(field);
    const std::string text = Encode(row, value);
    Set_Element_Text(Select_Element(document, row.let_path ? row.let_path : row.path, keys), text);
}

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

double Leading_Number(const std::string& text) {
    std::string number;
    bool digits = false, point = false, exponent = false, exponent_digits = false;
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        const bool at_start = number.empty();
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
    if (!digits) return 0;
    if (exponent && !exponent_digits) number.erase(number.find('e'));
    std::string_view body = number;
    const bool negative = body.front() == '-';
    if (body.front() == '+' || body.front() == '-') body.remove_prefix(1);
    double value = 0;
    if (std::from_chars(body.data(), body.data() + body.size(), value).ec == std::errc::result_out_of_range)  // beyond a double: tiny reads 0, huge overflows later
        value = number.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
    return negative ? -value : value;
}

}  // namespace kv::header

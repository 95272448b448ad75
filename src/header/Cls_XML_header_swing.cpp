// The swing-analysis section `pelk` with its grade record, and the traces: each accessor one
// row of the field table (header_fields.cpp) read or written through the generic get and let.
#include "header/Cls_XML_header.h"

#include "header/header_fields.h"

namespace kv {

using header::Field;
using header::Get_Field;
using header::Let_Field;
using header::Record_Keys;

namespace {
// Used by the Trace_ accessors alone. The accessors before them pass no key, because the section
// holds a single value of each.
Record_Keys Channel(int16_t channel) { return {.channel = channel}; }
}  // namespace

void Cls_XML_header::Player_name(const std::string& name) { Let_Field(header_document_, Field::Player_name, name); }
std::string Cls_XML_header::Player_name() const { return Get_Field<std::string>(header_document_, Field::Player_name); }
// The parameter hides the member function comment() in this body. This text, Grade_comment and the
// numbered file comments are separate fields, so writing one leaves the others as they were.
void Cls_XML_header::Player_Comment(const std::string& comment) {
    Let_Field(header_document_, Field::Player_Comment, comment);
}
std::string Cls_XML_header::Player_Comment() const {
    return Get_Field<std::string>(header_document_, Field::Player_Comment);
}
void Cls_XML_header::Venue(const std::string& venue) { Let_Field(header_document_, Field::Venue, venue); }
std::string Cls_XML_header::Venue() const { return Get_Field<std::string>(header_document_, Field::Venue); }

// Impact, top and the two trimmed bounds are stored independently as int32_t. Nothing here checks
// that impact and top lie within the bounds, so a caller that trims has to keep the four
// consistent.
void Cls_XML_header::Impact_field(int32_t field) { Let_Field(header_document_, Field::Impact_field, field); }
int32_t Cls_XML_header::Impact_field() const { return Get_Field<int32_t>(header_document_, Field::Impact_field); }
void Cls_XML_header::Top_field(int32_t field) { Let_Field(header_document_, Field::Top_field, field); }
int32_t Cls_XML_header::Top_field() const { return Get_Field<int32_t>(header_document_, Field::Top_field); }
int32_t Cls_XML_header::trimmed_Start_Field() const {
    return Get_Field<int32_t>(header_document_, Field::trimmed_Start_Field);
}
// Sets one bound only. Trimming to 40 up to 180 takes trimmed_Start_Field(40) and
// trimmed_End_Field(180), and between the calls the document holds the new start with the old end.
void Cls_XML_header::trimmed_Start_Field(int32_t field) {
    Let_Field(header_document_, Field::trimmed_Start_Field, field);
}
void Cls_XML_header::trimmed_End_Field(int32_t field) { Let_Field(header_document_, Field::trimmed_End_Field, field); }
int32_t Cls_XML_header::trimmed_End_Field() const {
    return Get_Field<int32_t>(header_document_, Field::trimmed_End_Field);
}
// Stores just the flag. Weight data is neither written nor looked for here, so whoever adds or
// removes it has to update the flag too.
void Cls_XML_header::Has_weight_data(bool has) { Let_Field(header_document_, Field::Has_weight_data, has); }
bool Cls_XML_header::Has_weight_data() const { return Get_Field<bool>(header_document_, Field::Has_weight_data); }

// The time of grading is passed as plain text without parsing, so the code that writes it and the
// code that reads it have to agree on the format.
void Cls_XML_header::Graded_at(const std::string& text) { Let_Field(header_document_, Field::Graded_at, text); }
std::string Cls_XML_header::Graded_at() const { return Get_Field<std::string>(header_document_, Field::Graded_at); }
// Switching the flag off leaves the grades, the club and the comment in place, and their getters
// do not look at it. A caller that wants to ignore an inactive grade must test Graded_active
// itself.
void Cls_XML_header::Graded_active(bool active) { Let_Field(header_document_, Field::Graded_active, active); }
bool Cls_XML_header::Graded_active() const { return Get_Field<bool>(header_document_, Field::Graded_active); }
// Grades are text, so no scale is enforced at this point. Compared as strings they do not follow
// numeric order: "10" sorts before "9".
void Cls_XML_header::Grade_slice(const std::string& grade) { Let_Field(header_document_, Field::Grade_slice, grade); }
std::string Cls_XML_header::Grade_slice() const { return Get_Field<std::string>(header_document_, Field::Grade_slice); }
void Cls_XML_header::Grade_direction(const std::string& grade) {
    Let_Field(header_document_, Field::Grade_direction, grade);
}
std::string Cls_XML_header::Grade_direction() const {
    return Get_Field<std::string>(header_document_, Field::Grade_direction);
}
void Cls_XML_header::Grade_top(const std::string& grade) { Let_Field(header_document_, Field::Grade_top, grade); }
std::string Cls_XML_header::Grade_top() const { return Get_Field<std::string>(header_document_, Field::Grade_top); }
void Cls_XML_header::Grade_toe(const std::string& grade) { Let_Field(header_document_, Field::Grade_toe, grade); }
std::string Cls_XML_header::Grade_toe() const { return Get_Field<std::string>(header_document_, Field::Grade_toe); }
void Cls_XML_header::Grade_club(const std::string& club) { Let_Field(header_document_, Field::Grade_club, club); }
std::string Cls_XML_header::Grade_club() const { return Get_Field<std::string>(header_document_, Field::Grade_club); }
void Cls_XML_header::Grade_comment(const std::string& comment) {
    Let_Field(header_document_, Field::Grade_comment, comment);
}
std::string Cls_XML_header::Grade_comment() const {
    return Get_Field<std::string>(header_document_, Field::Grade_comment);
}

// Name, colour, Bezier flag and thickness are separate fields under the same channel key, so
// describing one trace completely takes four calls with the same number.
std::string Cls_XML_header::Trace_Name(int16_t channel) const {
    return Get_Field<std::string>(header_document_, Field::Trace_Name, Channel(channel));
}
void Cls_XML_header::Trace_Name(int16_t channel, const std::string& name) {
    Let_Field(header_document_, Field::Trace_Name, Channel(channel), name);
}
std::string Cls_XML_header::Trace_Color(int16_t channel) const {
    return Get_Field<std::string>(header_document_, Field::Trace_Color, Channel(channel));
}
// A trace colour is text, whereas Graph_object takes its colour as an int32_t, so a value cannot
// be handed from one to the other without converting it.
void Cls_XML_header::Trace_Color(int16_t channel, const std::string& color) {
    Let_Field(header_document_, Field::Trace_Color, Channel(channel), color);
}
bool Cls_XML_header::Trace_Bezier(int16_t channel) const {
    return Get_Field<bool>(header_document_, Field::Trace_Bezier, Channel(channel));
}
// Numbers convert to bool, so Trace_Bezier(2, 5) compiles and stores true for channel 2. A count
// or a width passed by mistake would be reduced to a flag in this way.
void Cls_XML_header::Trace_Bezier(int16_t channel, bool bezier) {
    Let_Field(header_document_, Field::Trace_Bezier, Channel(channel), bezier);
}
int16_t Cls_XML_header::Trace_Thickness(int16_t channel) const {
    return Get_Field<int16_t>(header_document_, Field::Trace_Thickness, Channel(channel));
}
// The width is handed on unchanged, zero and negative values included, so a caller that needs a
// visible line has to make sure it is positive.
void Cls_XML_header::Trace_Thickness(int16_t channel, int16_t width) {
    Let_Field(header_document_, Field::Trace_Thickness, Channel(channel), width);
}

}  // namespace kv

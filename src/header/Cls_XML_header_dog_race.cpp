// The dog-race section `tessivar`: its scalar fields and its eight start boxes, each one row of
// the field table (header_fields.cpp) read or written through the generic get and let.
#include "header/Cls_XML_header.h"

#include "header/header_fields.h"

namespace kv {

using header::Field;
using header::Get_Field;
using header::Let_Field;
using header::Record_Keys;

namespace {
// Fills `box` alone and leaves the other members of Record_Keys at their defaults, so the box is
// the one thing the key chooses. The number is passed on as it comes, without a range test at this
// point.
Record_Keys Box(int16_t box) { return {.box = box}; }
// Chooses between the two table rows that can hold a box's time. The setter and the getter of
// Tessi_Heat_time both go through this one choice, so a time written with `split` set is looked
// for in the same row when it is read with `split` set.
Field Time_Field(bool split) { return split ? Field::Tessi_Split_time : Field::Tessi_Heat_time; }
}  // namespace

// The scalar setters and getters share a name and differ in their arguments: with a text the call
// writes, without one it reads. They pass no Record_Keys, because the section holds one value of
// each and not one per box. Get_Field needs its type spelled out, since a result type cannot be
// deduced from the arguments.
void Cls_XML_header::Tessi_event(const std::string& text) { Let_Field(header_document_, Field::Tessi_event, text); }
std::string Cls_XML_header::Tessi_event() const { return Get_Field<std::string>(header_document_, Field::Tessi_event); }
void Cls_XML_header::Tessi_Heat_ID(const std::string& text) { Let_Field(header_document_, Field::Tessi_Heat_ID, text); }
std::string Cls_XML_header::Tessi_Heat_ID() const { return Get_Field<std::string>(header_document_, Field::Tessi_Heat_ID); }
void Cls_XML_header::Tessi_Heat_Name(const std::string& text) { Let_Field(header_document_, Field::Tessi_Heat_Name, text); }
std::string Cls_XML_header::Tessi_Heat_Name() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_Heat_Name);
}
void Cls_XML_header::Tessi_Heat_Length(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_Heat_Length, text);
}
std::string Cls_XML_header::Tessi_Heat_Length() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_Heat_Length);
}
void Cls_XML_header::Tessi_goal_finish(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_goal_finish, text);
}
std::string Cls_XML_header::Tessi_goal_finish() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_goal_finish);
}
void Cls_XML_header::Tessi_goal_split(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_goal_split, text);
}
std::string Cls_XML_header::Tessi_goal_split() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_goal_split);
}
void Cls_XML_header::Tessi_start_DateTime(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_start_DateTime, text);
}
std::string Cls_XML_header::Tessi_start_DateTime() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_start_DateTime);
}
// The start is handed over as text, unlike Start_local_mill, which takes an int32_t for each heat.
// A caller that holds a number has to format it first.
void Cls_XML_header::Tessi_heat_start_local_mill(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_heat_start_local_mill, text);
}
void Cls_XML_header::Tessi_heat_start_PC_mill(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_heat_start_PC_mill, text);
}
std::string Cls_XML_header::Tessi_heat_start_PC_mill() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_heat_start_PC_mill);
}
// Compensation is text in both directions. No number is parsed here, so a caller that calculates
// with it must convert it and deal with an empty string itself.
void Cls_XML_header::Goal_Compensation(const std::string& text) {
    Let_Field(header_document_, Field::Goal_Compensation, text);
}
std::string Cls_XML_header::Goal_Compensation() const {
    return Get_Field<std::string>(header_document_, Field::Goal_Compensation);
}
void Cls_XML_header::Split_Compensation(const std::string& text) {
    Let_Field(header_document_, Field::Split_Compensation, text);
}
std::string Cls_XML_header::Split_Compensation() const {
    return Get_Field<std::string>(header_document_, Field::Split_Compensation);
}
std::string Cls_XML_header::Tessi_Box_delay() const {
    return Get_Field<std::string>(header_document_, Field::Tessi_Box_delay);
}
void Cls_XML_header::Tessi_Box_delay(const std::string& text) { Let_Field(header_document_, Field::Tessi_Box_delay, text); }
void Cls_XML_header::Tessi_split_firewire_ID(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_split_firewire_ID, text);
}
void Cls_XML_header::Tessi_goal_firewire_ID(const std::string& text) {
    Let_Field(header_document_, Field::Tessi_goal_firewire_ID, text);
}
void Cls_XML_header::Tessi_ph_serial(const std::string& text) { Let_Field(header_document_, Field::Tessi_ph_serial, text); }

// The box comes first and the value last. Leaving out the value selects the getter:
// Tessi_Dog_name(4, name) writes the record that Tessi_Dog_name(4) reads.
void Cls_XML_header::Tessi_Dog_name(int16_t box, const std::string& name) {
    Let_Field(header_document_, Field::Tessi_Dog_name, Box(box), name);
}
std::string Cls_XML_header::Tessi_Dog_name(int16_t box) const {
    return Get_Field<std::string>(header_document_, Field::Tessi_Dog_name, Box(box));
}
// For box 2, `split` = true writes Field::Tessi_Split_time and `split` = false writes
// Field::Tessi_Heat_time, both under the key box = 2. Mind the argument order: bool and int32_t
// convert into each other, so a call with the two swapped still compiles, takes any nonzero time
// as true and stores 0 or 1 as the time.
void Cls_XML_header::Tessi_Heat_time(int16_t box, bool split, int32_t time) {
    Let_Field(header_document_, Time_Field(split), Box(box), time);
}
int32_t Cls_XML_header::Tessi_Heat_time(int16_t box, bool split) const {
    return Get_Field<int32_t>(header_document_, Time_Field(split), Box(box));
}
// Writes the click time and leaves Tessi_Heat_time of the same box as it was, so a caller that
// changes both has to make both calls.
void Cls_XML_header::Tessi_Heat_Click_Time(int16_t box, int32_t tick) {
    Let_Field(header_document_, Field::Tessi_Heat_Click_Time, Box(box), tick);
}
int32_t Cls_XML_header::Tessi_Heat_Click_Time(int16_t box) const {
    return Get_Field<int32_t>(header_document_, Field::Tessi_Heat_Click_Time, Box(box));
}
void Cls_XML_header::Tessi_heat_frame(int16_t box, int32_t frame) {
    Let_Field(header_document_, Field::Tessi_heat_frame, Box(box), frame);
}
int32_t Cls_XML_header::Tessi_heat_frame(int16_t box) const {
    return Get_Field<int32_t>(header_document_, Field::Tessi_heat_frame, Box(box));
}
// Frames have one function for each kind instead of a `split` flag. A split time and its frame are
// therefore stored by Tessi_Heat_time(box, true, time) together with Tessi_split_frame(box,
// frame).
void Cls_XML_header::Tessi_split_frame(int16_t box, int32_t frame) {
    Let_Field(header_document_, Field::Tessi_split_frame, Box(box), frame);
}
int32_t Cls_XML_header::Tessi_split_frame(int16_t box) const {
    return Get_Field<int32_t>(header_document_, Field::Tessi_split_frame, Box(box));
}
// Marks a single box. A dead heat between two dogs takes two calls, since the flag is not derived
// here from equal times in other boxes.
void Cls_XML_header::Tessi_dead_heat(int16_t box, bool dead_heat) {
    Let_Field(header_document_, Field::Tessi_dead_heat, Box(box), dead_heat);
}
bool Cls_XML_header::Tessi_dead_heat(int16_t box) const {
    return Get_Field<bool>(header_document_, Field::Tessi_dead_heat, Box(box));
}

}  // namespace kv

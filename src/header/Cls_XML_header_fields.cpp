// The field accessors: each is one row of the field table (header_fields.cpp) read or written
// through the generic get and let.
#include "header/Cls_XML_header.h"

#include "header/header_fields.h"
#include "support/errors.h"

namespace kv {

using header::Field;
using header::Get_Field;
using header::Let_Field;
using header::Record_Keys;

namespace {
// The helpers in this group fill the keys they name and leave the rest of Record_Keys at its
// defaults. An accessor uses the one that fits how its field repeats: per heat, per lane, per
// stream or per marathon class.
Record_Keys Heat(int16_t heat) { return {.heat = heat}; }
// Addresses one lane within one heat: Heat_Lane(2, 5) is lane 5 of heat 2. Both parameters are
// int16_t, so swapped arguments compile and address lane 2 of heat 5. Designated initializers must
// follow the declaration order, so moving `lane` ahead of `heat` in Record_Keys would stop this
// line from compiling.
Record_Keys Heat_Lane(int16_t heat, int16_t lane) { return {.heat = heat, .lane = lane}; }
Record_Keys Lane(int16_t lane) { return {.lane = lane}; }
Record_Keys Stream(int16_t stream) { return {.stream = stream}; }
Record_Keys Marathon_Class(int16_t marathon_class) { return {.marathon_class = marathon_class}; }

// The selection rectangle's element by its side letter, compared exactly.
Field Selection_Side(const std::string& side) {
    // The letters are lower case and stand alone, so "T" or "top" matches none of the four tests
    // and ends in the Raise.
    if (side == "t") return Field::Selection_Top;
    if (side == "b") return Field::Selection_Bottom;
    if (side == "l") return Field::Selection_Left;
    if (side == "r") return Field::Selection_Right;
    // Raise must not come back: no value is returned after it, and running off the end of the
    // function would be undefined behaviour. The side is resolved while the arguments of Get_Field
    // or Let_Field are being built, so an unknown letter raises before either of them is entered.
    Raise(errInvalidCall, "No element for the selection side \"" + side + "\"");
}
}  // namespace

void Cls_XML_header::Update_Time(const std::string& text) { Let_Field(header_document_, Field::Update_Time, text); }
std::string Cls_XML_header::Update_Time() const { return Get_Field<std::string>(header_document_, Field::Update_Time); }
void Cls_XML_header::Update_Program(const std::string& text) { Let_Field(header_document_, Field::Update_Program, text); }

int16_t Cls_XML_header::Streams_no() const { return Get_Field<int16_t>(header_document_, Field::Streams_no); }
void Cls_XML_header::Streams_no(int16_t count) { Let_Field(header_document_, Field::Streams_no, count); }
int16_t Cls_XML_header::Start_lane() const { return Get_Field<int16_t>(header_document_, Field::Start_lane); }
void Cls_XML_header::Start_lane(int16_t lane) { Let_Field(header_document_, Field::Start_lane, lane); }

// Writes the local start only. The PC start of the same heat is a separate field with its own
// call, and neither is worked out from the other here.
void Cls_XML_header::Start_local_mill(int16_t heat, int32_t ms) {
    Let_Field(header_document_, Field::Start_local_mill, Heat(heat), ms);
}
int32_t Cls_XML_header::Start_local_mill(int16_t heat) const {
    return Get_Field<int32_t>(header_document_, Field::Start_local_mill, Heat(heat));
}
int32_t Cls_XML_header::Start_PC_mill(int16_t heat) const {
    return Get_Field<int32_t>(header_document_, Field::Start_PC_mill, Heat(heat));
}
void Cls_XML_header::Start_PC_mill(int16_t heat, int32_t ms) {
    Let_Field(header_document_, Field::Start_PC_mill, Heat(heat), ms);
}
// The correction is stored beside the start times and not applied to them: neither
// Start_local_mill nor Start_PC_mill adds it. A caller that wants a corrected time has to combine
// the values itself.
int32_t Cls_XML_header::Heat_Correction_mill(int16_t heat) const {
    return Get_Field<int32_t>(header_document_, Field::Heat_Correction_mill, Heat(heat));
}
void Cls_XML_header::Heat_Correction_mill(int16_t heat, int32_t ms) {
    Let_Field(header_document_, Field::Heat_Correction_mill, Heat(heat), ms);
}

void Cls_XML_header::Lanes_Visible(bool visible) { Let_Field(header_document_, Field::Lanes_Visible, visible); }
bool Cls_XML_header::Lanes_Visible() const { return Get_Field<bool>(header_document_, Field::Lanes_Visible); }
bool Cls_XML_header::Lanes_flipped() const { return Get_Field<bool>(header_document_, Field::Lanes_flipped); }
void Cls_XML_header::Lanes_flipped(bool flipped) { Let_Field(header_document_, Field::Lanes_flipped, flipped); }
bool Cls_XML_header::Lanes_locked() const { return Get_Field<bool>(header_document_, Field::Lanes_locked); }
// Stores the flag and nothing more. Lane_pos, Num_Lanes and the other lane setters do not consult
// it, so respecting the lock is up to the caller.
void Cls_XML_header::Lanes_locked(bool locked) { Let_Field(header_document_, Field::Lanes_locked, locked); }
bool Cls_XML_header::Lanes_reversed() const { return Get_Field<bool>(header_document_, Field::Lanes_reversed); }
void Cls_XML_header::Lanes_reversed(bool reversed) { Let_Field(header_document_, Field::Lanes_reversed, reversed); }

int16_t Cls_XML_header::Num_Lanes() const { return Get_Field<int16_t>(header_document_, Field::Num_Lanes); }
// Stores the count alone. This call does not go through the lane positions, so a caller that
// changes the number of lanes has to see to those with Lane_pos.
void Cls_XML_header::Num_Lanes(int16_t count) { Let_Field(header_document_, Field::Num_Lanes, count); }

// X and Y are separate fields, written one after the other. If the second write raised, the lane
// would be left with the new X and the old Y.
void Cls_XML_header::Lane_pos(int16_t lane, int32_t x, int32_t y) {
    Let_Field(header_document_, Field::Lane_pos_X, Lane(lane), x);
    Let_Field(header_document_, Field::Lane_pos_Y, Lane(lane), y);
}
int32_t Cls_XML_header::Lane_pos_X(int16_t lane) const {
    return Get_Field<int32_t>(header_document_, Field::Lane_pos_X, Lane(lane));
}
int32_t Cls_XML_header::Lane_pos_Y(int16_t lane) const {
    return Get_Field<int32_t>(header_document_, Field::Lane_pos_Y, Lane(lane));
}

// Appends `specapp1` as the last child of `file_data` and puts a line break after it. It does not
// test whether the element is already there, so a second call would append a second one;
// SpecApp(text) makes that test before calling it.
void Cls_XML_header::Insert_Specapp() {
    // Read before the element is appended. Read afterwards, it could find the new, still empty
    // element instead of what the getter gives for a document without one.
    const std::string text = SpecApp();
    pugi::xml_node file_data = header::Select_Element(header_document_, "//file_data");
    pugi::xml_node element = file_data.append_child("specapp1");
    // pugixml returns an empty handle when it cannot append, and also when the parent handle is
    // itself empty. This test therefore covers a failed allocation and an empty `file_data` alike,
    // and it has to come before the text is set.
    if (!element) Raise(errOutOfMemory);
    header::Set_Element_Text(element, text);
    // The line break is a text node of its own, placed behind the element. On an empty handle
    // set_value returns false, so the one test catches a failed append as well as a failed value.
    // The element has already been added by then and stays in the document if this raises.
    if (!file_data.append_child(pugi::node_pcdata).set_value("\r\n")) Raise(errOutOfMemory);
}

// The test uses the path from the table row, while Insert_Specapp creates the element under a
// literal name. The two must name the same element: if they drifted apart, the test would fail
// each time and every call would append one more `specapp1`.
void Cls_XML_header::SpecApp(const std::string& text) {
    // Looks for the element itself: the word alone, in a comment or a text, is no element.
    if (!header::Element_Exists(header_document_, header::Row(Field::SpecApp).path)) Insert_Specapp();
    // Runs whether or not the element was just created, so the text that Insert_Specapp filled in
    // lasts only until this write.
    Let_Field(header_document_, Field::SpecApp, text);
}
std::string Cls_XML_header::SpecApp() const { return Get_Field<std::string>(header_document_, Field::SpecApp); }

void Cls_XML_header::Lane_result(int16_t heat, int16_t lane, int32_t, int32_t, int32_t) {
    // Names the lane's record and stores nothing.
    [[maybe_unused]] const Record_Keys keys = Heat_Lane(heat, lane);
}

int16_t Cls_XML_header::heats_num() const { return Get_Field<int16_t>(header_document_, Field::heats_num); }
void Cls_XML_header::heats_num(int16_t count) { Let_Field(header_document_, Field::heats_num, count); }

// Name and start are separate fields under the same class number, so filling in a class takes two
// calls. The start is text, unlike the int32_t starts of the heats.
void Cls_XML_header::Kelvaron_Marathon_Class_Name(int16_t marathon_class, const std::string& name) {
    Let_Field(header_document_, Field::Marathon_Class_Name, Marathon_Class(marathon_class), name);
}
std::string Cls_XML_header::Kelvaron_Marathon_Class_Name(int16_t marathon_class) const {
    return Get_Field<std::string>(header_document_, Field::Marathon_Class_Name, Marathon_Class(marathon_class));
}
void Cls_XML_header::Kelvaron_Marathon_Class_Start(int16_t marathon_class, const std::string& start) {
    Let_Field(header_document_, Field::Marathon_Class_Start, Marathon_Class(marathon_class), start);
}
std::string Cls_XML_header::Kelvaron_Marathon_Class_Start(int16_t marathon_class) const {
    return Get_Field<std::string>(header_document_, Field::Marathon_Class_Start, Marathon_Class(marathon_class));
}

void Cls_XML_header::Heat_ID(int16_t heat, const std::string& id) { Let_Field(header_document_, Field::Heat_ID, Heat(heat), id); }
std::string Cls_XML_header::Heat_ID(int16_t heat) const {
    return Get_Field<std::string>(header_document_, Field::Heat_ID, Heat(heat));
}
// The parameter `comment` hides the member function comment() inside this body. The text here
// belongs to one heat, while comment() handles the numbered comments of the file.
void Cls_XML_header::Heat_comment(int16_t heat, const std::string& comment) {
    Let_Field(header_document_, Field::Heat_comment, Heat(heat), comment);
}
std::string Cls_XML_header::Heat_comment(int16_t heat) const {
    return Get_Field<std::string>(header_document_, Field::Heat_comment, Heat(heat));
}

// Writes the result of one lane in one heat and leaves the click time and goal field of the same
// pair alone. Lane_result also takes a heat and a lane but stores nothing, so a result that is to
// be kept goes through this call.
void Cls_XML_header::Heat_result(int16_t heat, int16_t lane, int32_t ms) {
    Let_Field(header_document_, Field::Heat_result, Heat_Lane(heat, lane), ms);
}
int32_t Cls_XML_header::Heat_result(int16_t heat, int16_t lane) const {
    return Get_Field<int32_t>(header_document_, Field::Heat_result, Heat_Lane(heat, lane));
}
void Cls_XML_header::Heat_Click_time(int16_t heat, int16_t lane, int32_t tick) {
    Let_Field(header_document_, Field::Heat_Click_time, Heat_Lane(heat, lane), tick);
}
int32_t Cls_XML_header::Heat_Click_time(int16_t heat, int16_t lane) const {
    return Get_Field<int32_t>(header_document_, Field::Heat_Click_time, Heat_Lane(heat, lane));
}
void Cls_XML_header::Heat_Goal_Field(int16_t heat, int16_t lane, int32_t field) {
    Let_Field(header_document_, Field::Heat_Goal_Field, Heat_Lane(heat, lane), field);
}
int32_t Cls_XML_header::Heat_Goal_Field(int16_t heat, int16_t lane) const {
    return Get_Field<int32_t>(header_document_, Field::Heat_Goal_Field, Heat_Lane(heat, lane));
}

void Cls_XML_header::Show_goalline(bool show) { Let_Field(header_document_, Field::Show_goalline, show); }
bool Cls_XML_header::Show_goalline() const { return Get_Field<bool>(header_document_, Field::Show_goalline); }

// Fills the outputs end by end: x1 and y1, then x2 and y2. Show_goalline is not consulted, so the
// coordinates are delivered for a hidden line too. The parameters are int16_t references, so
// callers need variables of exactly that type.
void Cls_XML_header::Get_Goalline(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) const {
    x1 = Get_Field<int16_t>(header_document_, Field::Goal_x_1);
    y1 = Get_Field<int16_t>(header_document_, Field::Goal_y_1);
    x2 = Get_Field<int16_t>(header_document_, Field::Goal_x_2);
    y2 = Get_Field<int16_t>(header_document_, Field::Goal_y_2);
}
// Makes four separate writes; if one of them raised, the line would be left with a mix of new and
// old coordinates. The ends are neither sorted nor swapped, so a line given from right to left is
// stored that way.
void Cls_XML_header::Set_Goalline(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Let_Field(header_document_, Field::Goal_x_1, x1);
    Let_Field(header_document_, Field::Goal_y_1, y1);
    Let_Field(header_document_, Field::Goal_x_2, x2);
    Let_Field(header_document_, Field::Goal_y_2, y2);
}

std::string Cls_XML_header::Comp_name() const { return Get_Field<std::string>(header_document_, Field::Comp_name); }
std::string Cls_XML_header::prog_id() const { return Get_Field<std::string>(header_document_, Field::prog_id); }
void Cls_XML_header::Timing_Bias(const std::string& bias) { Let_Field(header_document_, Field::Timing_Bias, bias); }
std::string Cls_XML_header::Timing_Bias() const { return Get_Field<std::string>(header_document_, Field::Timing_Bias); }
std::string Cls_XML_header::Prog_Major() const { return Get_Field<std::string>(header_document_, Field::Prog_Major); }
std::string Cls_XML_header::Prog_Minor() const { return Get_Field<std::string>(header_document_, Field::Prog_Minor); }
std::string Cls_XML_header::Prog_Revision() const { return Get_Field<std::string>(header_document_, Field::Prog_Revision); }
std::string Cls_XML_header::OS_version() const { return Get_Field<std::string>(header_document_, Field::OS_version); }
std::string Cls_XML_header::Creation_date() const { return Get_Field<std::string>(header_document_, Field::Creation_date); }
void Cls_XML_header::Creation_date(const std::string& date) { Let_Field(header_document_, Field::Creation_date, date); }
std::string Cls_XML_header::Event_name() const { return Get_Field<std::string>(header_document_, Field::Event_name); }
void Cls_XML_header::Event_name(const std::string& name) { Let_Field(header_document_, Field::Event_name, name); }

void Cls_XML_header::Frames_no(int32_t count) { Let_Field(header_document_, Field::Frames_no, count); }
int32_t Cls_XML_header::Frames_no() const { return Get_Field<int32_t>(header_document_, Field::Frames_no); }

// The side letter picks the field and the stream picks the record: stream 2 with "l" reads
// Field::Selection_Left of stream 2. One call returns one edge, so a whole rectangle takes four.
int16_t Cls_XML_header::Selection_Rectangle(int16_t stream, const std::string& side) const {
    return Get_Field<int16_t>(header_document_, Selection_Side(side), Stream(stream));
}
// Writes one edge without comparing it with the opposite one. A caller that moves the rectangle
// has to keep left and right, and top and bottom, in order itself.
void Cls_XML_header::Selection_Rectangle(int16_t stream, const std::string& side, int16_t value) {
    Let_Field(header_document_, Selection_Side(side), Stream(stream), value);
}

void Cls_XML_header::Stream_Active(int16_t stream, bool active) {
    Let_Field(header_document_, Field::Stream_Active, Stream(stream), active);
}
bool Cls_XML_header::Stream_Active(int16_t stream) const {
    return Get_Field<bool>(header_document_, Field::Stream_Active, Stream(stream));
}
bool Cls_XML_header::Stream_rotated(int16_t stream) const {
    return Get_Field<bool>(header_document_, Field::Stream_rotated, Stream(stream));
}
void Cls_XML_header::Stream_rotated(int16_t stream, bool rotated) {
    Let_Field(header_document_, Field::Stream_rotated, Stream(stream), rotated);
}
int16_t Cls_XML_header::Stream_CameraPos(int16_t stream) const {
    return Get_Field<int16_t>(header_document_, Field::Stream_CameraPos, Stream(stream));
}
void Cls_XML_header::Stream_CameraPos(int16_t stream, int16_t position) {
    Let_Field(header_document_, Field::Stream_CameraPos, Stream(stream), position);
}

// Gives callers the same flag text that header::Stream_Flag_Text produces, without touching the
// document. XML_string_to_Bool is the way back through Stream_Flag_Value, so a change to the
// wording has to be made in both of those helpers together.
std::string Cls_XML_header::Bool_to_XML_string(bool flag) { return header::Stream_Flag_Text(flag); }
bool Cls_XML_header::XML_string_to_Bool(const std::string& text) { return header::Stream_Flag_Value(text); }

}  // namespace kv

// The recording's header fields as typed properties: view flags, event, goal line, lanes,
// heats, and the plain facts of the open file. Setters that write the file at once go through
// Change_And_Write; the others through Change_Document.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/text_helpers.h"
#include "support/time_helpers.h"

namespace kv {

// ---- View flags, event and goal line ----

void cls_AVI_handler::Show_goalline(bool show) {
    // The flag is kept twice, in this member and in the header document. The getter below reads
    // only the document, so both must be set together.
    m_Show_goalline = show;
    Change_Document([&](Cls_XML_header& h) { h.Show_goalline(show); });
}
bool cls_AVI_handler::Show_goalline() { return Header_Document().Show_goalline(); }

// An AVI recording answers false before the stream table is touched. Other kinds answer from the
// table's first entry, not from the header document, which is where the setter below makes its
// change.
bool cls_AVI_handler::rotated() const { return Kind() != Recording_Kind::AVI && m_Stream_Table[0].rotated; }
// Addresses stream 1 only; the other streams of a recording need Stream_rotated with their own
// number.
bool cls_AVI_handler::rotated(bool on) { return Stream_rotated(1, on); }

void cls_AVI_handler::Lanes_flipped(bool flipped) {
    Change_Document([&](Cls_XML_header& h) { h.Lanes_flipped(flipped); });
}
bool cls_AVI_handler::Lanes_flipped() { return Header_Document().Lanes_flipped(); }
bool cls_AVI_handler::Lanes_Visible() { return Header_Document().Lanes_Visible(); }
void cls_AVI_handler::Lanes_Visible(bool visible) {
    Change_Document([&](Cls_XML_header& h) { h.Lanes_Visible(visible); });
}
bool cls_AVI_handler::Lanes_locked() { return Header_Document().Lanes_locked(); }
// The returned bool is the outcome of Change_And_Write, not the old or new lock state. The same
// holds for the other setters here that return bool.
bool cls_AVI_handler::Lanes_locked(bool locked) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Lanes_locked(locked); });
}
bool cls_AVI_handler::Lanes_reversed() { return Header_Document().Lanes_reversed(); }
void cls_AVI_handler::Lanes_reversed(bool reversed) {
    Change_Document([&](Cls_XML_header& h) { h.Lanes_reversed(reversed); });
}

std::string cls_AVI_handler::Event_name() { return Header_Document().Event_name(); }
bool cls_AVI_handler::Event_name(const std::string& name) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Event_name(name); });
}

// The four references are outputs. They are 16 bits wide while the setters below take 32-bit
// values, so only coordinates from -32768 to 32767 can come back unchanged.
void cls_AVI_handler::Get_Goalline(int16_t& x1, int16_t& y1, int16_t& x2, int16_t& y2) {
    Header_Document().Get_Goalline(x1, y1, x2, y2);
}
void cls_AVI_handler::Set_Goal_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    Change_Document([&](Cls_XML_header& h) { h.Set_Goalline(x1, y1, x2, y2); });
}
// Makes the same edit as Set_Goal_Line but also reports whether the write worked, so a caller can
// choose between a provisional line and a stored one.
bool cls_AVI_handler::Fix_Goal_Line(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Set_Goalline(x1, y1, x2, y2); });
}

bool cls_AVI_handler::is_Kelvaron() { return Header_Document().is_Kelvaron(); }
// Acts on the document directly, outside both change helpers, so nothing they do around an edit
// happens here.
void cls_AVI_handler::Pelking(bool attach) { Header_Document().Pelking(attach); }

bool cls_AVI_handler::Has_XML_header() {
    // A query with a side effect: the suffix is derived again from the current name before the
    // kind is examined.
    m_file_suffix = File_Suffix(m_File_name);
    switch (Kind()) {
        case Recording_Kind::QD: return true;
        // An AVI file has header text only if its chunk was found, which leaves a position above
        // 0. A qd file always counts as having it, and kinds that reach the default, vdv among
        // them, never do.
        case Recording_Kind::AVI: return m_Chunk_Positions.QDXM_Pos > 0;
        default: return false;
    }
}

// ---- The file and the program that made it ----

void cls_AVI_handler::File_name(const std::string& path) {
    // Sets the name and its suffix together so that they agree. No file is opened, closed or
    // renamed by this.
    m_File_name = path;
    m_file_suffix = File_Suffix(path);
}

std::string cls_AVI_handler::Computer_name() { return Header_Document().Comp_name(); }
std::string cls_AVI_handler::Program_ID() { return Header_Document().prog_id(); }
std::string cls_AVI_handler::Program_Major() { return Header_Document().Prog_Major(); }
std::string cls_AVI_handler::Program_Minor() { return Header_Document().Prog_Minor(); }
std::string cls_AVI_handler::Program_Revision() { return Header_Document().Prog_Revision(); }
std::string cls_AVI_handler::OS_version() { return Header_Document().OS_version(); }

// Measured at the path on each call, unlike m_File_size, which is taken from the open file when it
// is opened. After File_name has been given another path, this is the size of the file there.
int64_t cls_AVI_handler::File_size() const { return Large_File_Size(m_File_name); }

// The pointer carries neither length nor ownership. It must not be used after the buffer behind
// Frame_Data has been refilled or resized.
const uint8_t* cls_AVI_handler::Frame_address() const { return Frame_Data().data(); }

// ---- Lanes ----

bool cls_AVI_handler::Start_Lane_Zero() { return Header_Document().Start_lane() == 0; }
void cls_AVI_handler::Start_Lane_Zero(bool zero) {
    // Only 0 and 1 can be stored this way. If the document holds start lane 2, the getter above
    // says false, and passing false here replaces the 2 with 1.
    Change_Document([&](Cls_XML_header& h) { h.Start_lane(zero ? int16_t{0} : int16_t{1}); });
}
int16_t cls_AVI_handler::Start_lane() { return Header_Document().Start_lane(); }

int16_t cls_AVI_handler::Lane_count() { return Header_Document().Num_Lanes(); }
bool cls_AVI_handler::Lane_count(int16_t count) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Num_Lanes(count); });
}
// Edits the same field as the Lane_count setter, but leaves the file unwritten and returns no
// result.
void cls_AVI_handler::Num_Lanes(int16_t count) {
    Change_Document([&](Cls_XML_header& h) { h.Num_Lanes(count); });
}
void cls_AVI_handler::File_Lane_Pos(int16_t lane, int32_t x, int32_t y) {
    Change_Document([&](Cls_XML_header& h) { h.Lane_pos(lane, x, y); });
}
// Positions are stored through 32-bit parameters and handed back as 16-bit values, so to_int16 is
// the step that limits their range.
int16_t cls_AVI_handler::LaneX(int16_t lane) { return to_int16(Header_Document().Lane_pos_X(lane)); }
int16_t cls_AVI_handler::LaneY(int16_t lane) { return to_int16(Header_Document().Lane_pos_Y(lane)); }

// ---- Heats ----

void cls_AVI_handler::Heat_ID(int16_t heat, const std::string& id) {
    Change_Document([&](Cls_XML_header& h) { h.Heat_ID(heat, id); });
}
std::string cls_AVI_handler::Heat_ID(int16_t heat) {
    std::string id = Header_Document().Heat_ID(heat);
    // A stored ID of exactly one space means no ID and is returned as an empty string. Two spaces,
    // or a space before other text, pass through unchanged. Heat_comment makes no such
    // substitution.
    return id == " " ? std::string() : id;
}
bool cls_AVI_handler::Update_Heat_ID(int16_t heat, const std::string& id) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Heat_ID(heat, id); });
}
void cls_AVI_handler::Heat_comment(int16_t heat, const std::string& comment) {
    Change_Document([&](Cls_XML_header& h) { h.Heat_comment(heat, comment); });
}
std::string cls_AVI_handler::Heat_comment(int16_t heat) { return Header_Document().Heat_comment(heat); }

void cls_AVI_handler::Heat_result(int16_t heat, int16_t lane, int32_t ms) {
    Change_Document([&](Cls_XML_header& h) { h.Heat_result(heat, lane, ms); });
}
int32_t cls_AVI_handler::Heat_result(int16_t heat, int16_t lane) { return Header_Document().Heat_result(heat, lane); }
// Another name for Heat_result: both setters edit the same value, so the later call wins.
void cls_AVI_handler::Heat_time(int16_t heat, int16_t lane, int32_t ms) { Heat_result(heat, lane, ms); }
int32_t cls_AVI_handler::Heat_time(int16_t heat, int16_t lane) {
    // Without a file name the answer is 0 and the document is not consulted. The Heat_result
    // getter has no such guard.
    if (m_File_name.empty()) return 0;
    return Header_Document().Heat_result(heat, lane);
}
void cls_AVI_handler::Heat_Clicktime(int16_t heat, int16_t lane, int32_t tick) {
    Change_Document([&](Cls_XML_header& h) { h.Heat_Click_time(heat, lane, tick); });
}
int32_t cls_AVI_handler::Heat_Clicktime(int16_t heat, int16_t lane) {
    return Header_Document().Heat_Click_time(heat, lane);
}
void cls_AVI_handler::Heat_Goalfield(int16_t heat, int16_t lane, int32_t field) {
    Change_Document([&](Cls_XML_header& h) { h.Heat_Goal_Field(heat, lane, field); });
}
int32_t cls_AVI_handler::Heat_Goalfield(int16_t heat, int16_t lane) {
    return Header_Document().Heat_Goal_Field(heat, lane);
}

void cls_AVI_handler::Start_local_mill(int16_t heat, int32_t ms) {
    Change_Document([&](Cls_XML_header& h) { h.Start_local_mill(heat, ms); });
}
void cls_AVI_handler::Start_PC_mill(int16_t heat, int32_t ms) {
    Change_Document([&](Cls_XML_header& h) { h.Start_PC_mill(heat, ms); });
}
// The correction is a value of its own beside the start times. Storing it changes neither those
// nor the results already recorded for the lanes.
bool cls_AVI_handler::Heat_Start_Correction(int16_t heat, int32_t ms) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Heat_Correction_mill(heat, ms); });
}
int32_t cls_AVI_handler::Heat_Start_Correction(int16_t heat) { return Header_Document().Heat_Correction_mill(heat); }

bool cls_AVI_handler::Set_Multi_Start(int16_t heat) {
    return Change_And_Write([&](Cls_XML_header& h) {
        // Both clocks are read inside the edit, so the pair describes the moment it is applied and
        // goes to the file in one write. They are two successive readings, not one shared instant.
        h.Start_local_mill(heat, Local_Mill_Of_Day());
        h.Start_PC_mill(heat, Get_Mill_Tick());
    });
}
bool cls_AVI_handler::Clear_Multi_Start(int16_t heat) {
    return Change_And_Write([&](Cls_XML_header& h) {
        // Both start values are zeroed in one edit, so the file does not keep one clock's reading
        // without the other.
        h.Start_local_mill(heat, 0);
        h.Start_PC_mill(heat, 0);
    });
}
void cls_AVI_handler::Clear_Heats() {
    Change_Document([&](Cls_XML_header& h) {
        // Heats are numbered from 1, so a count of 3 clears heats 1, 2 and 3, and a count of 0
        // clears nothing. Only the local start time is reset; PC start, IDs, comments and results
        // stay as they are.
        const int16_t heats = h.heats_num();
        for (int16_t heat = 1; heat <= heats; ++heat) h.Start_local_mill(heat, 0);
    });
}

void cls_AVI_handler::Kelvaron_Marathon_Class_Name(int16_t marathon_class, const std::string& name) {
    Change_Document([&](Cls_XML_header& h) { h.Kelvaron_Marathon_Class_Name(marathon_class, name); });
}
std::string cls_AVI_handler::Kelvaron_Marathon_Class_Name(int16_t marathon_class) {
    return Header_Document().Kelvaron_Marathon_Class_Name(marathon_class);
}
// The start is kept as text exactly as passed to the document, unlike the heat start times, which
// are numbers of milliseconds.
void cls_AVI_handler::Kelvaron_Marathon_Class_Start(int16_t marathon_class, const std::string& start) {
    Change_Document([&](Cls_XML_header& h) { h.Kelvaron_Marathon_Class_Start(marathon_class, start); });
}
std::string cls_AVI_handler::Kelvaron_Marathon_Class_Start(int16_t marathon_class) {
    return Header_Document().Kelvaron_Marathon_Class_Start(marathon_class);
}

}  // namespace kv

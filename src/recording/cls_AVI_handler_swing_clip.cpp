// The swing-analysis product's clip and grading members, which nothing in the workstation calls:
// impact and top fields, the trimmed clip, the selection rectangle, stream offsets, the reference
// model, grades, venue, graph objects, comments, subject, annotation lines, the special
// application and camera identifiers. Most wrap the header document's accessors.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"

namespace kv {
namespace {

// Passes clip marks and grading data between callers and the header document. Changes take two
// routes: the clip marks, the frame count and the selection rectangle go as a callback to
// Change_And_Write, while grades, venue, comments and similar texts are set on the document
// directly, with no write requested here. Moving a clip mark is followed by
// Calculate_Number_of_Fields, which keeps m_Num_fields in step with the trimmed range. Several
// answers depend on Kind(), since AVI recordings have no trimmed range here and impact and top
// marks are set for QD alone.
constexpr int16_t Streams_With_Offsets = 3;

}  // namespace

// Streams are numbered 1 to 3. Another number is ignored without an error, and the document is not
// touched.
void cls_AVI_handler::Stream_offset(int16_t stream, int16_t offset) {
    if (stream < 1 || stream > Streams_With_Offsets) return;
    Change_Document([&](Cls_XML_header& h) { h.Offset_fields(stream, offset); });
}

// The position is multiplied by the step of mill_per_frame(), which for a QD recording is half a
// frame: position 100 at 20 ms gives 2000. The product is formed in 64 bits, so it reaches
// to_int16 whole.
int16_t cls_AVI_handler::Impact_Time() const { return to_int16(int64_t{m_impact_pos} * mill_per_frame()); }

std::string cls_AVI_handler::Model_FileName() { return Header_Document().Model_FileName(1); }

// ---- Impact and top fields ----

bool cls_AVI_handler::Set_Impact_Frame() {
    // The kind is tested inside the callback: for a kind other than QD no field is set, yet
    // Store_Header_Change still runs and its result is what the caller gets.
    return Store_Header_Change([&] {
        if (Kind() == Recording_Kind::QD) Header_Document().Impact_field(m_Current_Field);
    });
}

bool cls_AVI_handler::Set_Top_Frame() {
    // Follows the same pattern as Set_Impact_Frame, with the current field stored as the top.
    return Store_Header_Change([&] {
        if (Kind() == Recording_Kind::QD) Header_Document().Top_field(m_Current_Field);
    });
}

bool cls_AVI_handler::Has_DV_Header() {
    switch (Kind()) {
        case Recording_Kind::VDV:
        case Recording_Kind::QD: return true;
        // Chunk positions count from 1, as Write_AVI_Header_Text shows by subtracting 1 from
        // QDXM_Pos, so 0 is free to mean that no such chunk was found.
        case Recording_Kind::AVI: return m_Chunk_Positions.VNHD_Pos > 0;
        default: return false;
    }
}

int32_t cls_AVI_handler::Impact_field() { return Header_Document().Impact_field(); }
int32_t cls_AVI_handler::Top_field() { return Header_Document().Top_field(); }

// ---- The trimmed clip ----

int32_t cls_AVI_handler::Trimmed_Start() const { return Kind() == Recording_Kind::AVI ? 1 : m_Start_Field; }
// An end of 0 means that no trimmed end is set, the same meaning Calculate_Number_of_Fields gives
// it. For other kinds than AVI this returns the member, not the header document's value.
int32_t cls_AVI_handler::Trimmed_End() const { return Kind() == Recording_Kind::AVI ? 0 : m_Trimmed_End; }

void cls_AVI_handler::Set_Start_frame() {
    // The mark is the field shown now, stored for stream 1. The change must come before the
    // recount, because the recount starts by reading the stream information again.
    Change_And_Write([&](Cls_XML_header& h) { h.Selection_start(1, m_Current_Field); });
    Calculate_Number_of_Fields();
}

void cls_AVI_handler::Clear_Start_Frame() {
    // Clearing stores 0 rather than removing the mark, and the count is then taken again.
    Change_And_Write([&](Cls_XML_header& h) { h.trimmed_Start_Field(0); });
    Calculate_Number_of_Fields();
}

void cls_AVI_handler::Set_End_frame() {
    Change_And_Write([&](Cls_XML_header& h) { h.Selection_end(1, m_Current_Field); });
    Calculate_Number_of_Fields();
}

void cls_AVI_handler::Clear_End_Frame() {
    // 0 is the value for no end, so the recount can fall back to the recording's own number of
    // fields.
    Change_And_Write([&](Cls_XML_header& h) { h.trimmed_End_Field(0); });
    Calculate_Number_of_Fields();
}

// Changes the count in the header alone; m_num_frames stays as it is, while Seconds() follows the
// new value.
bool cls_AVI_handler::Set_Frames_no(int32_t count) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Frames_no(count); });
}

void cls_AVI_handler::Calculate_Number_of_Fields() {
    // Only a recording with a header has stream flags to read again.
    if (Has_XML_header()) Read_Stream_Info();
    // Counted from the recording's own fields, as the open counts them, so that counting again
    // gives the same.
    const int64_t recording_fields = m_Frame_Based ? 0 : 2 * int64_t{m_num_frames};
    // With a trimmed end of 400 and a start of 100 the clip has 300 fields. With neither mark set,
    // 300 frames give 600 fields. The differences are taken in 64 bits before the conversion.
    if (m_Trimmed_End != 0)
        m_Num_fields = to_int32(int64_t{m_Trimmed_End} - m_Start_Field);
    else
        m_Num_fields = to_int32(recording_fields - m_Start_Field);
}

// The parameters run bottom, left, right, top and share one type, so the compiler does not notice
// swapped edges. One callback sets the four edges, so they go through a single Change_And_Write.
bool cls_AVI_handler::Set_Selrect_stream1(int16_t bottom, int16_t left, int16_t right, int16_t top) {
    return Change_And_Write([&](Cls_XML_header& h) {
        h.Selection_Rectangle(1, "b", bottom);
        h.Selection_Rectangle(1, "t", top);
        h.Selection_Rectangle(1, "l", left);
        h.Selection_Rectangle(1, "r", right);
    });
}

// ---- Grades and venue ----

std::string cls_AVI_handler::Graded_at() { return Header_Document().Graded_at(); }
// The overload with an argument stores and the one without reads; the pairs below work alike. A
// setter here makes no call to Write_XML_header, which takes the header text from this same
// document.
void cls_AVI_handler::Graded_at(const std::string& text) { Header_Document().Graded_at(text); }
std::string cls_AVI_handler::Grade_slice() { return Header_Document().Grade_slice(); }
void cls_AVI_handler::Grade_slice(const std::string& grade) { Header_Document().Grade_slice(grade); }
std::string cls_AVI_handler::Grade_direction() { return Header_Document().Grade_direction(); }
void cls_AVI_handler::Grade_direction(const std::string& grade) { Header_Document().Grade_direction(grade); }
std::string cls_AVI_handler::Grade_top() { return Header_Document().Grade_top(); }
void cls_AVI_handler::Grade_top(const std::string& grade) { Header_Document().Grade_top(grade); }
std::string cls_AVI_handler::Grade_toe() { return Header_Document().Grade_toe(); }
void cls_AVI_handler::Grade_toe(const std::string& grade) { Header_Document().Grade_toe(grade); }
std::string cls_AVI_handler::Grade_club() { return Header_Document().Grade_club(); }
void cls_AVI_handler::Grade_club(const std::string& club) { Header_Document().Grade_club(club); }
std::string cls_AVI_handler::Grade_comment() { return Header_Document().Grade_comment(); }
void cls_AVI_handler::Grade_comment(const std::string& comment) { Header_Document().Grade_comment(comment); }
void cls_AVI_handler::Graded_active(bool active) { Header_Document().Graded_active(active); }
bool cls_AVI_handler::Graded_active() { return Header_Document().Graded_active(); }
void cls_AVI_handler::Venue(const std::string& venue) { Header_Document().Venue(venue); }
std::string cls_AVI_handler::Venue() { return Header_Document().Venue(); }

// ---- Graph objects, comments, subject and annotation lines ----

void cls_AVI_handler::Save_Graph_object(int16_t o_Number, int16_t o_Type, int16_t o_Layer, int32_t o_Color,
                                        int16_t o_Linetype, int16_t o_Linewidth, bool o_Filled, int16_t x1, int16_t y1,
                                        int16_t x2, int16_t y2, int16_t x3, int16_t y3, int16_t x4, int16_t y4) {
    // Four coordinate pairs are passed for each object, whatever its type. The argument order must
    // stay the same as in Load_Graph_object, because neighbouring values share a type and a swap
    // would still compile.
    Header_Document().Graph_object(o_Number, o_Type, o_Layer, o_Color, o_Linetype, o_Linewidth, o_Filled, x1, y1, x2, y2,
                                   x3, y3, x4, y4);
}

void cls_AVI_handler::Load_Graph_object(int16_t& o_Number, int16_t& o_Type, int16_t& o_Layer, int32_t& o_Color,
                                        int16_t& o_Linetype, int16_t& o_Linewidth, bool& o_Filled, int16_t& x1,
                                        int16_t& y1, int16_t& x2, int16_t& y2, int16_t& x3, int16_t& y3, int16_t& x4,
                                        int16_t& y4) {
    // The parameters are references, o_Number included, so a caller has to pass variables and not
    // constants.
    Header_Document().get_Graph_object(o_Number, o_Type, o_Layer, o_Color, o_Linetype, o_Linewidth, o_Filled, x1, y1,
                                       x2, y2, x3, y3, x4, y4);
}

void cls_AVI_handler::comment(int16_t comment_number, const std::string& text) {
    Header_Document().comment(comment_number, text);
}
std::string cls_AVI_handler::comment(int16_t comment_number) { return Header_Document().comment(comment_number); }
void cls_AVI_handler::Subject_name(const std::string& name) { Header_Document().Subject_name(name); }
std::string cls_AVI_handler::Subject_name() { return Header_Document().Subject_name(); }
// Stores one line by its number. The count is a separate value set through anp_file_lines, which
// this method does not call.
void cls_AVI_handler::anp_line(int16_t line_num, const std::string& line_contents) {
    Header_Document().anp_line(line_num, line_contents);
}
std::string cls_AVI_handler::anp_line(int16_t line_num) { return Header_Document().anp_line(line_num); }
void cls_AVI_handler::anp_file_lines(int16_t count) { Header_Document().anp_numlines(count); }
int16_t cls_AVI_handler::anp_file_lines() { return Header_Document().anp_numlines(); }
void cls_AVI_handler::anp_filename(const std::string& file_name) { Header_Document().anp_filename(file_name); }
std::string cls_AVI_handler::anp_filename() { return Header_Document().anp_filename(); }

// ---- Special application and cameras ----

std::string cls_AVI_handler::SpecApp() { return Header_Document().SpecApp(); }
void cls_AVI_handler::SpecApp(const std::string& text) { Header_Document().SpecApp(text); }
// The identifier is kept per stream, and the stream number goes to the header document as given,
// without the range test of Stream_offset.
void cls_AVI_handler::Camera_ID(int16_t stream, const std::string& id) { Header_Document().Camera_ID(stream, id); }
std::string cls_AVI_handler::Camera_ID(int16_t stream) { return Header_Document().Camera_ID(stream); }

}  // namespace kv

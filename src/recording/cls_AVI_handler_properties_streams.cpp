// The recording's camera streams as properties (flags and positions from the header document),
// the object's selection rectangle, and the DV camera data of the frame in the buffer.
#include "recording/cls_AVI_handler.h"

#include "recording/Timecode_module.h"
#include "support/errors.h"
#include "support/paths.h"

#include <filesystem>
#include <fstream>

namespace kv {

// ---- Streams ----

bool cls_AVI_handler::Stream_rotated(int16_t stream, bool on) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Stream_rotated(stream, on); });
}
bool cls_AVI_handler::Stream_rotated(int16_t stream) { return Header_Document().Stream_rotated(stream); }

bool cls_AVI_handler::Set_stream_active(int16_t pos, bool active) {
    // Callers name a camera position, while the document is indexed by stream. A result of 0 means
    // no stream has that position, and the call then returns false without editing anything.
    const int16_t stream = stream_from_pos(pos);
    if (stream == 0) return false;
    return Change_And_Write([&](Cls_XML_header& h) { h.Stream_Active(stream, active); });
}

int16_t cls_AVI_handler::Active_Streams() {
    Cls_XML_header& header = Header_Document();
    // Counts from the document's present flags, not from the stream table filled at opening. With
    // three streams of which 1 and 3 are active, the result is 2.
    const int16_t streams = header.Streams_no();
    int16_t count = 0;
    for (int16_t stream = 1; stream <= streams; ++stream)
        if (header.Stream_Active(stream)) ++count;
    return count;
}

bool cls_AVI_handler::pos_Active(int16_t pos) { return Header_Document().Stream_Active(stream_from_pos(pos)); }

int16_t cls_AVI_handler::Camera_pos(int16_t stream) { return Header_Document().Stream_CameraPos(stream); }
void cls_AVI_handler::Camera_pos(int16_t stream, int16_t position) {
    Change_Document([&](Cls_XML_header& h) { h.Stream_CameraPos(stream, position); });
}

int64_t cls_AVI_handler::Pos_In_File(int16_t pos) const {
    // Positions count from 1 while the vector counts from 0. With two entries, 1 and 2 read
    // indexes 0 and 1, and 0 or 3 raises a subscript error instead of reading outside the vector.
    if (pos < 1 || pos > static_cast<int16_t>(m_Pos_In_File.size())) Raise(errSubscript);
    return m_Pos_In_File[static_cast<size_t>(pos - 1)];
}

// ---- Selection rectangle ----

int16_t cls_AVI_handler::SelRect_top() const { return to_int16(m_SelRect.top); }
int16_t cls_AVI_handler::SelRect_left() const { return to_int16(m_SelRect.left); }
int16_t cls_AVI_handler::SelRect_right() const { return to_int16(m_SelRect.right); }
int16_t cls_AVI_handler::SelRect_bottom() const { return to_int16(m_SelRect.bottom); }
// The edges are widened to 64 bits before subtracting, so the difference cannot overflow before
// to_int16 receives it. Edges 20 and 700 give 680, which means the right edge itself is not
// counted.
int16_t cls_AVI_handler::SelRect_width() const { return to_int16(int64_t{m_SelRect.right} - m_SelRect.left); }
int16_t cls_AVI_handler::Selrect_Height() const { return to_int16(int64_t{m_SelRect.bottom} - m_SelRect.top); }

// ---- DV camera data ----

void cls_AVI_handler::Parse_DV_header() {
    const std::span<const uint8_t> frame = Frame_Data();
    // An empty buffer is passed as a null pointer with size 0. The parser returns nothing here;
    // its findings are picked up afterwards through the Get_ functions, so each parse must come
    // before the reads that depend on it.
    DV_Header_Parse(frame.empty() ? nullptr : frame.data(), frame.size());
}

bool cls_AVI_handler::Wide_Screen() {
    if (!m_DV_Content) return false;
    // With no frame in the buffer, one is read first, so this query can change the buffer.
    // Otherwise the frame already held decides the answer.
    if (Frame_Data().empty()) Read_Frame(1, 1);
    Parse_DV_header();
    return Get_Wide_Screen();
}

// Reads what the last parse left behind and does not parse itself. Call Parse_DV_header first
// after a new frame has been loaded.
int16_t cls_AVI_handler::DV_data_hours() const { return Get_Rec_Hours(); }
int16_t cls_AVI_handler::DV_data_minutes() const { return Get_Rec_Minutes(); }

std::string cls_AVI_handler::Timecode_string() {
    // Parses the current frame so that all the values below describe it. Unlike Wide_Screen, it
    // does not load a frame when the buffer is empty.
    Parse_DV_header();
    const std::string CRLF = "\r\n";
    return CRLF + "Rec. date " + Get_Rec_Date_Time() + CRLF + "Timecode: " + Get_Timecode_String() + CRLF +
           "Shutterspeed " + Get_Shutter_String() + CRLF + Get_White_Balance_String() + CRLF + "Iris = " +
           Get_Iris_String() + CRLF + "AE mode = " + Get_AE_Mode_String() + CRLF + "AGC = " + Get_Gain_String() +
           CRLF + "Focal length = " + Get_Focal_Length_String() + CRLF + "Zoom = " + Get_EZoom_String();
}

void cls_AVI_handler::xWrite_DV_frame() {
    // The fixed file of the original's drive C: lives under the root folder that stands for it.
    const std::string folder = Join_Path(Root_Folder(), "temp");
    // Opening an output stream does not create missing folders, so this must come first. A folder
    // that already exists is no error.
    std::filesystem::create_directories(folder);
    // Binary mode keeps bytes that look like line ends from being translated, and truncation drops
    // what an earlier, longer frame left.
    std::ofstream out(Join_Path(folder, "dv_frame.dv"), std::ios::binary | std::ios::trunc);
    const std::span<const uint8_t> frame = Frame_Data();
    out.write(reinterpret_cast<const char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
    out.close();
    // Tested after close because buffered bytes may reach the disk only then. One test thus covers
    // a failed open, write or final flush.
    if (!out) Raise(errPathFileAccess);
}

}  // namespace kv

// The swing-analysis product's traced points, which nothing in the workstation calls: the
// swing-trace record inside each DV frame edited and written back, the records of all frames
// collected into the trace array, and each channel's drawing attributes in the header document.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"
#include "support/little_endian.h"
#include "support/time_helpers.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace kv {
namespace {

constexpr char Trace_Tag[] = "QDTD";
constexpr uint16_t Trace_Length_Field = 87;
constexpr size_t Length_Offset = 4;
constexpr size_t X_Offset = 8;
constexpr size_t Y_Offset = 48;
// The smallest frame the recording object reads (an NTSC DV frame): no file holds more frames
// than its size allows at this size.
constexpr int64_t Least_Frame_Bytes = 120000;

// Where X or Y (from `base`) of a field and channel lies in a record: field varying fastest.
size_t Point_Offset(size_t base, int16_t parity, int16_t channel) {
    if (parity < 1 || parity > 2 || channel < 1 || channel > cls_AVI_handler::Trace_Channels) Raise(errSubscript);
    return base + 2 * (static_cast<size_t>(parity - 1) + 2 * static_cast<size_t>(channel - 1));
}

int16_t Point(const cls_AVI_handler::Trace_Entry& record, size_t base, int16_t parity, int16_t channel) {
    return static_cast<int16_t>(LE16(record.data() + Point_Offset(base, parity, channel)));
}

bool Inside(const uint8_t* p, size_t length, const std::vector<uint8_t>& buffer) {
    const std::less<const uint8_t*> before;
    return !buffer.empty() && !before(p, buffer.data()) && !before(buffer.data() + buffer.size(), p + length);
}

}  // namespace

// ---- Points of the current record ----

int16_t cls_AVI_handler::Trace_X(int16_t channel) { return Point(m_Current_Trace_Data, X_Offset, m_Field_To_Show, channel); }
int16_t cls_AVI_handler::Trace_Y(int16_t channel) { return Point(m_Current_Trace_Data, Y_Offset, m_Field_To_Show, channel); }

// ---- Drawing attributes in the header ----

int32_t cls_AVI_handler::Trace_Color(int16_t channel) {
    try {
        return CLng(Header_Document().Trace_Color(channel));
    } catch (const std::exception&) {
        return 0;  // no colour, or none that is a number
    }
}
bool cls_AVI_handler::Trace_Color(int16_t channel, int32_t color) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Trace_Color(channel, std::to_string(color)); });
}
std::string cls_AVI_handler::Trace_Name(int16_t channel) { return Header_Document().Trace_Name(channel); }
bool cls_AVI_handler::Trace_Name(int16_t channel, const std::string& name) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Trace_Name(channel, name); });
}
bool cls_AVI_handler::Trace_Bezier(int16_t channel, bool bezier) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Trace_Bezier(channel, bezier); });
}
bool cls_AVI_handler::Trace_Bezier(int16_t channel) { return Header_Document().Trace_Bezier(channel); }
int16_t cls_AVI_handler::Trace_Thickness(int16_t channel) { return Header_Document().Trace_Thickness(channel); }
bool cls_AVI_handler::Trace_Thickness(int16_t channel, int16_t width) {
    return Change_And_Write([&](Cls_XML_header& h) { h.Trace_Thickness(channel, width); });
}

// ---- Editing the record of the frame in the buffer ----

std::span<uint8_t> cls_AVI_handler::Writable_Frame_Data() {
    if (m_Frame_Data_Ptr == nullptr) return {};
    for (std::vector<uint8_t>* buffer : {&m_Frame_Buffer, &m_Chunk_Buffer})
        if (Inside(m_Frame_Data_Ptr, m_Frame_Data_Length, *buffer))
            return {buffer->data() + (m_Frame_Data_Ptr - buffer->data()), m_Frame_Data_Length};
    return {};
}

std::span<uint8_t> cls_AVI_handler::Trace_Record_Of_Frame_In_Store() {
    const std::span<uint8_t> frame = Writable_Frame_Data();
    if (m_Frame_in_store == 0 || frame.size() < Trace_Record_Offset + Trace_Entry_Size) Raise(errSubscript);
    if (m_Current_Trace_Frame != m_Frame_in_store) {
        // The trace array has no entry of this frame: the edits start from the record the frame
        // holds, never from another frame's points.
        const uint8_t* held = frame.data() + Trace_Record_Offset;
        if (std::memcmp(held, Trace_Tag, 4) == 0)
            std::memcpy(m_Current_Trace_Data.data(), held, Trace_Entry_Size);
        else
            m_Current_Trace_Data.fill(0);
        m_Current_Trace_Frame = m_Frame_in_store;
    }
    return frame;
}

void cls_AVI_handler::Store_Current_Trace_Record(std::span<uint8_t> frame) {
    std::memcpy(frame.data() + Trace_Record_Offset, m_Current_Trace_Data.data(), Trace_Entry_Size);
    Rewrite_DV_frame();
    // The frame read again gives these points.
    const auto entry = static_cast<size_t>(m_Frame_in_store);
    if (entry < m_Trace_Table.size()) m_Trace_Table[entry] = m_Current_Trace_Data;
}

void cls_AVI_handler::Update_Trace_Data(int16_t channel, int16_t x, int16_t y) {
    const std::span<uint8_t> frame = Trace_Record_Of_Frame_In_Store();
    const size_t x_at = Point_Offset(X_Offset, m_Field_To_Show, channel);
    const size_t y_at = Point_Offset(Y_Offset, m_Field_To_Show, channel);
    std::memcpy(m_Current_Trace_Data.data(), Trace_Tag, 4);
    Put_LE16(&m_Current_Trace_Data[Length_Offset], Trace_Length_Field);
    Put_LE16(&m_Current_Trace_Data[x_at], static_cast<uint16_t>(x));
    Put_LE16(&m_Current_Trace_Data[y_at], static_cast<uint16_t>(y));
    Store_Current_Trace_Record(frame);
}

void cls_AVI_handler::Clear_Trace_Data() {
    const std::span<uint8_t> frame = Trace_Record_Of_Frame_In_Store();
    std::fill(m_Current_Trace_Data.begin() + X_Offset, m_Current_Trace_Data.end(), uint8_t{0});
    Store_Current_Trace_Record(frame);
}

void cls_AVI_handler::Clear_all_Traces() {
    for (int32_t f = 1; f <= m_num_frames; ++f) {
        Read_Frame(f, 1);
        Clear_Trace_Data();
    }
}

// ---- The trace array ----

void cls_AVI_handler::Read_Trace_Array() {
    if (!File_open()) return;
    // Entries only for frames the file can hold, whatever count its header claims.
    const int64_t holdable = Kind() == Recording_Kind::AVI ? static_cast<int64_t>(m_Video_Index.size())
                                                          : m_file.size() / Least_Frame_Bytes + 1;
    const auto frames = static_cast<int32_t>(std::clamp<int64_t>(m_num_frames, 0, holdable));
    m_Trace_Table.assign(static_cast<size_t>(frames) + 1, Trace_Entry{});
    for (int32_t f = 1; f <= frames; ++f) {
        if (!Read_Frame(f, 1)) continue;
        Read_Trace_Data();
        // All 88 bytes: the workstation's copy leaves out the last.
        const std::span<const uint8_t> data = Frame_Data();
        if (data.size() >= Trace_Record_Offset + Trace_Entry_Size)
            std::memcpy(m_Trace_Table[static_cast<size_t>(f)].data(), data.data() + Trace_Record_Offset,
                        Trace_Entry_Size);
        Get_Current_Trace_data(f);
    }
}

void cls_AVI_handler::Trace_Array_Coords(int16_t channel, int32_t n, int16_t& x, int16_t& y) const {
    const int32_t frame = Half_Round(n);
    const int16_t parity = Field_Parity(n);
    if (frame < 1 || static_cast<size_t>(frame) >= m_Trace_Table.size()) Raise(errSubscript);
    const Trace_Entry& record = m_Trace_Table[static_cast<size_t>(frame)];
    x = Point(record, X_Offset, parity, channel);
    y = Point(record, Y_Offset, parity, channel);
}

}  // namespace kv

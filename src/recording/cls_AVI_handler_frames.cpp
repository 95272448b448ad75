// Frame reading and the per-frame capture record.
#include "recording/cls_AVI_handler.h"

#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/globals.h"

#include <algorithm>
#include <cstring>

namespace kv {

bool cls_AVI_handler::Read_Frame(int32_t wanted_frameno, int16_t Stream_Number) {
    // A failed read is silent: the callers draw what the buffer holds.
    if (!Trap_Errors_Armed()) return Read_Frame_Body(wanted_frameno, Stream_Number);
    try {
        return Read_Frame_Body(wanted_frameno, Stream_Number);
    } catch (const std::exception&) {
        return false;
    }
}

bool cls_AVI_handler::Read_Frame_Body(int32_t wanted_frameno, int16_t Stream_Number) {
    const int32_t frame = std::min(wanted_frameno, m_num_frames);
    bool read = false;
    switch (Kind()) {
        case Recording_Kind::Raw_DV: read = Read_Raw_DV_Frame(frame); break;
        case Recording_Kind::AVI: read = Read_AVI_Frame(frame); break;
        case Recording_Kind::QD: read = Read_QD_Frame(frame, Stream_Number); break;
        case Recording_Kind::VDV: read = Read_VDV_Frame(frame); break;
        case Recording_Kind::None: break;
    }
    Get_Current_Trace_data(frame);
    return read;
}

bool cls_AVI_handler::Read_QD_Frame(int32_t frame, int16_t stream) {
    // Frame numbers below 1 and streams the recording does not have would read the header area
    // or another stream's frame.
    if (frame < 1 || stream < 1 || stream > m_Num_Video_streams) Raise(errSubscript);
    const int64_t streams = m_Num_Video_streams;
    const int64_t bytes = m_Frame_Bytes;
    m_Frame_Position =
        (int64_t{frame} - 1) * bytes * streams + m_QDX_file_header.data_offset + (int64_t{stream} - 1) * bytes + 1;
    if (!Fill_Frame_Buffer(m_Frame_Position - 1, static_cast<size_t>(bytes))) return false;
    m_Frame_Data_Ptr = m_Frame_Buffer.data();
    m_Frame_Data_Length = static_cast<size_t>(bytes);
    if (!Trap_Errors) Check_DV_Header(m_Frame_Data_Ptr);
    m_Frame_in_store = frame;
    m_Stream_In_Store = stream;
    Do_Read_DV_extra_data();
    m_Frame_Stamp = m_DV_extra_data ? Frame_Stamp_Of(m_DV_extra_data->Capture_mill_time()) : std::nullopt;
    return true;
}

bool cls_AVI_handler::Read_VDV_Frame(int32_t frame) {
    // Every stream argument reads stream 1's frame.
    if (frame < 1) Raise(errSubscript);
    m_Frame_Position = (int64_t{frame} - 1) * PAL_Frame_Bytes * m_Num_Video_streams +
                       m_VDV_header.Record_Length() + 1;
    if (!Fill_Frame_Buffer(m_Frame_Position - 1, PAL_Frame_Bytes)) return false;
    m_Source_Format.biSize = 40;
    m_Source_Format.biWidth = 720;
    m_Source_Format.biHeight = 576;
    m_Source_Format.biPlanes = 1;
    if (m_Source_Format.biBitCount == 0) m_Source_Format.biBitCount = 24;
    m_Source_Format.biSizeImage = PAL_Frame_Bytes;
    m_Source_Format.biXPelsPerMeter = m_Source_Format.biYPelsPerMeter = 0;
    m_Source_Format.biClrUsed = m_Source_Format.biClrImportant = 0;
    m_Frame_Data_Ptr = m_Frame_Buffer.data();
    m_Frame_Data_Length = PAL_Frame_Bytes;
    m_Frame_in_store = frame;
    m_Start_Field = m_VDV_header.Selection_Start();
    No_Capture_Record();
    return true;
}

bool cls_AVI_handler::Read_Raw_DV_Frame(int32_t frame) {
    if (frame < 1) Raise(errSubscript);
    m_Frame_Position = (int64_t{frame} - 1) * m_Frame_Bytes + 1;
    if (!Fill_Frame_Buffer(m_Frame_Position - 1, static_cast<size_t>(m_Frame_Bytes))) return false;
    m_Frame_in_store = frame;
    m_Frame_Data_Ptr = m_Frame_Buffer.data();
    m_Frame_Data_Length = static_cast<size_t>(m_Frame_Bytes);
    if (!Trap_Errors) Check_DV_Header(m_Frame_Data_Ptr);
    No_Capture_Record();
    return true;
}

bool cls_AVI_handler::Fill_Frame_Buffer(int64_t offset, size_t needed) {
    if (m_Frame_Buffer.size() < needed) Raise(errSubscript);
    size_t got = 0;
    if (m_Memory_Image_Loaded) {
        std::fill(m_Frame_Buffer.begin(), m_Frame_Buffer.end(), uint8_t{0});
        if (offset < 0) Raise(63);
        if (offset < static_cast<int64_t>(m_Memory_Image.size())) {
            got = std::min(needed, m_Memory_Image.size() - static_cast<size_t>(offset));
            std::memcpy(m_Frame_Buffer.data(), m_Memory_Image.data() + offset, got);
        }
    } else {
        // The following streams' frames come along; beyond the end of the file they read as zeros.
        got = m_file.read_filled(offset, m_Frame_Buffer.data(), m_Frame_Buffer.size(), 0);
    }
    if (got >= needed) return true;
    // A frame the file does not hold whole is not read: none of its bytes, nor an earlier
    // frame's, stay in the buffer to pass for it.
    std::fill(m_Frame_Buffer.begin(), m_Frame_Buffer.end(), uint8_t{0});
    Forget_Frame_In_Store();
    return false;
}

void cls_AVI_handler::Forget_Frame_In_Store() {
    m_Frame_in_store = 0;
    m_Frame_Data_Ptr = nullptr;
    m_Frame_Data_Length = 0;
    No_Capture_Record();
}

void cls_AVI_handler::No_Capture_Record() {
    m_DV_extra_data.reset();
    m_Frame_Stamp.reset();
}

std::span<const uint8_t> cls_AVI_handler::Frame_Data() const {
    if (m_Frame_Data_Ptr == nullptr) return {};
    return {m_Frame_Data_Ptr, m_Frame_Data_Length};
}

void cls_AVI_handler::Do_Read_DV_extra_data() {
    const Recording_Kind kind = Kind();
    if (kind != Recording_Kind::QD && kind != Recording_Kind::VDV) return;
    const std::span<const uint8_t> frame(m_Frame_Buffer.data(),
                                         std::min(m_Frame_Buffer.size(), static_cast<size_t>(m_Frame_Bytes)));
    // The record lies at the same place in every frame of a recording: look for it until it is
    // found, then only check that the frame has it there.
    if (!m_SSCD_Offset) {
        m_SSCD_Searched = true;
        if (const auto found = Find_Capture_Record(frame)) m_SSCD_Offset = static_cast<int32_t>(*found);
    }
    const bool present = m_SSCD_Offset && static_cast<size_t>(*m_SSCD_Offset) <= DV_extra_data::Take_Limit &&
                         Capture_Record_At(frame, static_cast<size_t>(*m_SSCD_Offset));
    if (!present) {
        // A frame without a record has no race time: nothing of its DV bytes or of an earlier
        // frame's record stands in for one.
        No_Capture_Record();
        return;
    }
    DV_extra_data record;
    std::memcpy(record.bytes.data(), frame.data() + *m_SSCD_Offset, DV_extra_data::Size);
    m_DV_extra_data = record;
}

void cls_AVI_handler::Get_Current_Trace_data(int32_t frame) {
    // The record stays as it was when the table has no entry for the frame; it then belongs to
    // no frame, and the trace edits take the frame's own record instead.
    if (frame >= 0 && static_cast<size_t>(frame) < m_Trace_Table.size()) {
        m_Current_Trace_Data = m_Trace_Table[static_cast<size_t>(frame)];
        m_Current_Trace_Frame = frame;
    } else {
        m_Current_Trace_Frame = 0;
    }
}

const uint8_t* cls_AVI_handler::Extra_Data_Addr() const {
    if (Extra_Data_Offset < 0 || m_Frame_Buffer.size() < static_cast<size_t>(Extra_Data_Offset) + DV_extra_data::Size)
        return nullptr;
    return m_Frame_Buffer.data() + Extra_Data_Offset;
}

void cls_AVI_handler::Force_Reread_Frame() { m_Display.Forget_Decoded_Frames(); }

std::string cls_AVI_handler::Read_Comment() const { return m_DV_extra_data ? m_DV_extra_data->Comment() : std::string(); }

void cls_AVI_handler::Write_comment(const std::string& text) {
    if (!m_DV_extra_data) return;
    m_DV_extra_data->Comment(text);
    Rewrite_DV_Extra_data();
}

void cls_AVI_handler::Rewrite_DV_Extra_data() {
    // Without a record in this frame there is no place to write one: the bytes there are the
    // frame's own.
    if (!m_DV_extra_data || !m_SSCD_Offset || m_Frame_in_store == 0) return;
    if (!Still_The_File_At_Its_Path()) return;
    m_file.write_at(m_Frame_Position - 1 + *m_SSCD_Offset, m_DV_extra_data->bytes.data(), DV_extra_data::Size);
}

bool cls_AVI_handler::Linear_buffer() const { return m_DV_extra_data && m_DV_extra_data->Linear_buffer(); }

int16_t cls_AVI_handler::Lap_Count() const { return m_DV_extra_data ? m_DV_extra_data->Lap_Count() : int16_t{0}; }

}  // namespace kv

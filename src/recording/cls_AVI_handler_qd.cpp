// The recording object's own formats: the qd file (header, XML header text, frames) and the
// older vdv file (header record, frames).
#include "recording/cls_AVI_handler.h"

#include "recording/header_text.h"

#include "support/errors.h"
#include "support/trace.h"

#include <algorithm>

namespace kv {

bool cls_AVI_handler::Open_QD_File(const std::string& path) {
    Open_Binary(path);
    m_File_name = path;
    m_File_size = m_file.size();
    m_Raw_DV = false;
    m_DV_Content = true;
    m_Frame_Based = false;

    Get_QDX_header();
    Cls_XML_header& header = Header_Document();
    m_Num_Video_streams = Checked_Stream_Count(header.Streams_no());
    Read_Stream_Info();
    Set_Frame_Counts(header.Frames_no());
    Set_PAL_Geometry();
    Keep_To_Frames_Held(m_QDX_file_header.data_offset);

    m_Decode_Format.biWidth = 720;
    m_Decode_Format.biHeight = 576;
    m_Source_Format.biSize = 40;
    m_Source_Format.biWidth = 720;
    m_Source_Format.biHeight = 576;
    m_Source_Format.biPlanes = 1;
    m_Source_Format.biBitCount = 24;
    m_Source_Format.biSizeImage = PAL_Frame_Bytes;

    m_Chunk_Buffer.assign(static_cast<size_t>(m_Frame_Bytes), 0);
    m_Frame_Buffer.assign(static_cast<size_t>(m_Num_Video_streams) * static_cast<size_t>(m_Frame_Bytes) + 1, 0);
    m_num_Calculated_frames =
        CLng(static_cast<double>(m_File_size - m_QDX_file_header.data_offset) / static_cast<double>(m_Frame_Bytes));
    return true;
}

bool cls_AVI_handler::Open_VDV_File(const std::string& path) {
    Open_Binary(path);
    m_File_name = path;
    m_File_size = m_file.size();
    // A record cut short by the end of the file reads zeros there.
    m_file.read_filled(0, m_VDV_header.bytes.data(), m_VDV_header.bytes.size());
    m_Raw_DV = false;
    m_DV_Content = true;
    m_Frame_Based = false;

    m_Num_Video_streams = Checked_Stream_Count(m_VDV_header.Stream_Count());
    Set_Frame_Counts(m_VDV_header.Frame_Count());
    Set_PAL_Geometry();
    Keep_To_Frames_Held(m_VDV_header.Record_Length());
    m_video_codec = "CDVC";
    m_Decode_Format = Bitmap_Info_Header(720, 576, 24, FourCC_Of("CDVC"), PAL_Frame_Bytes);
    m_Source_Format.biCompression = FourCC_Of("CDVC");

    m_Chunk_Buffer.assign(static_cast<size_t>(m_Frame_Bytes), 0);
    m_Frame_Buffer.assign(static_cast<size_t>(m_Num_Video_streams) * static_cast<size_t>(m_Frame_Bytes) + 1, 0);
    m_Has_Model = m_VDV_header.Model_Flag();
    return true;
}

bool cls_AVI_handler::Rewrite_DV_header() {
    return boxed([](const RuntimeError& e) { return std::to_string(e.number()) + " Error rewrite DV header" + e.description(); },
          [&] {
              // The first bytes of any other recording are its own header: a vdv record there
              // would destroy it.
              Require_Open_Kind(Recording_Kind::VDV, "vdv");
              if (m_Read_only) Raise(errPermissionDenied);
              Require_Room_For_VDV_Record();
              if (!Still_The_File_At_Its_Path()) return false;
              m_file.write_at(0, m_VDV_header.bytes.data(), m_VDV_header.bytes.size());
              m_file.flush();
              return true;
          });
}

void cls_AVI_handler::Require_Room_For_VDV_Record() const {
    // The whole record is written: it would run into frame 1 of a file whose frames begin
    // earlier, and would make a shorter file longer.
    constexpr auto record = static_cast<int64_t>(VDV_header::Size);
    if (m_VDV_header.Record_Length() < record)
        Raise(errInvalidCall, "The first frame begins at byte " + std::to_string(m_VDV_header.Record_Length()) +
                                  ", inside the " + std::to_string(record) + "-byte header record");
    if (m_file.size() < record)
        Raise(errInvalidCall, "The file is shorter than its " + std::to_string(record) + "-byte header record");
}

void cls_AVI_handler::Get_QDX_header() {
    bool oversized = false;
    guarded("Get_QDX_header of Class Module cls_AVI_handler", [&] {
        std::array<uint8_t, QDX_file_header::Size> bytes{};
        m_file.read_filled(0, bytes.data(), bytes.size());
        m_QDX_file_header = QDX_file_header::From_Bytes(bytes.data());
        m_XML_Start = QDX_file_header::Size + 1;
        const int32_t length = m_QDX_file_header.xml_length;
        if (length <= 0) Raise(errSubscript);  // no text to size a buffer for

        // The text ends at its length, at the end of the file or at its first zero byte.
        const std::optional<std::string> text = Read_Header_Text(m_file, QDX_file_header::Size, length);
        if (!text) {
            oversized = true;
            return;
        }
        Header_Document().Load_Latin1_Bytes(*text);
    });
    // Passed to the caller, not reported here: an open ends with one message.
    if (oversized) Refuse_Oversized_Header_Text();
}

void cls_AVI_handler::Read_Stream_Info() {
    Trace_Line("*Read_Stream_Info");
    guarded("Read_Stream_Info of Class Module cls_AVI_handler", [&] {
        Cls_XML_header& header = Header_Document();
        for (int16_t s = 1; s <= m_Num_Video_streams; ++s) {
            Stream_Info& info = Stream_Entry(s);
            info.active = header.Stream_Active(s);
            info.rotated = header.Stream_rotated(s);
            info.camera_position = header.Stream_CameraPos(s);
            info.bottom = header.Selection_Rectangle(s, "b");
            info.top = header.Selection_Rectangle(s, "t");
            info.left = header.Selection_Rectangle(s, "l");
            info.right = header.Selection_Rectangle(s, "r");
            info.width = to_int16(int32_t{header.Selection_Rectangle(s, "r")} - info.left);
            info.height = to_int16(int32_t{header.Selection_Rectangle(s, "b")} - info.top);
        }
    });
}

}  // namespace kv

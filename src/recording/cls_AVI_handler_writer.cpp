// The recording object's writing members: the header written back into the open file, and a
// new qd recording laid out and filled frame by frame.
#include "recording/cls_AVI_handler.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "recording/Timecode_module.h"
#include "recording/header_text.h"
#include "recording/rewrite_journal.h"
#include "support/byte_helpers.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/little_endian.h"
#include "support/text_helpers.h"
#include "support/trace.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <utility>

namespace kv {
namespace {

// Frame numbers of the DV time code at or below this are not checked for breaks.
constexpr int32_t Least_Checked_Time_Code_Frame = 10;

void Refuse_Header_That_Does_Not_Fit(const std::string& path) {
    MsgBox("The header does not fit into the file and was not written: " + path,
           platform::vbOKOnly | platform::vbExclamation);
}

}  // namespace

bool cls_AVI_handler::Holds_File_At(const std::string& path) const { return File_open() && m_file.is_file_at(path); }

bool cls_AVI_handler::Still_The_File_At_Its_Path() {
    // Both identities are read now, just before the store: a replacement since the open (or
    // since the last store) is seen.
    if (!File_open() || m_file.is_file_at(m_file.path())) return true;
    MsgBox(m_file.path() +
               " is no longer the file of that name: it was replaced or removed on disk after it was opened, so "
               "nothing was stored. Please open the file again.",
           platform::vbOKOnly | platform::vbExclamation);
    return false;
}

// ---- New recordings ----

bool cls_AVI_handler::Create_File() {
    const bool created = boxed(
        [](const RuntimeError& error) {
            return "File error! Check capture folder! \r\n" + std::to_string(error.number()) + " " +
                   error.description();
        },
        [&] {
            if (FileExists(m_File_name)) {
                MsgBox("File already exists!", platform::vbOKOnly);
                return false;
            }
            // A file still open here would be lost to this object: it is closed properly first.
            Close_File();
            m_Read_only = false;
            Open_Binary(m_File_name, true);
            m_Made_File = Made_File{m_File_name, m_file.identity()};
            m_file_suffix = File_Suffix(m_File_name);
            m_QDX_file_header = {};
            m_XML_Start = 0;
            m_File_Initiated = false;
            m_DV_frames_appended = 0;
            m_Write_Position = 0;
            return true;
        });
    if (!created) Error_Flag = true;
    return created;
}

void cls_AVI_handler::Initiate_file() {
    if (!File_open() || !Still_The_File_At_Its_Path()) return;
    Header_Document().Create_Header();
    // The marker and the data offset come before the header text, so that the text is checked
    // against the room the finished layout gives it; the file ends up as the layout describes.
    m_file.write_at(QD_Marker_Offset, QD_Marker, std::strlen(QD_Marker));
    m_QDX_file_header.data_offset = static_cast<int32_t>(QD_Data_Offset);
    Write_QDX_header();
    Write_XML_header();
    Write_QDX_header();
    m_File_Initiated = true;
    m_Write_Position = QD_Data_Offset;
}

void cls_AVI_handler::Write_QDX_header() {
    if (!File_open() || !Still_The_File_At_Its_Path()) return;
    Write_QDX_header_To(m_file);
}

void cls_AVI_handler::Write_QDX_header_To(Binary_File& file) {
    m_QDX_file_header.magic = {'Q', 'D', 'X', '1'};
    const auto bytes = m_QDX_file_header.To_Bytes();
    file.write_at(0, bytes.data(), bytes.size());
    m_XML_Start = QDX_file_header::Size + 1;
}

// ---- The header written back ----

bool cls_AVI_handler::Write_XML_header() {
    return guarded("Write_XML_header of Class Module cls_AVI_handler", [&] { return Write_XML_header_Body(); });
}

bool cls_AVI_handler::Write_XML_header_Body() {
    if (!Has_XML_header()) return false;
    m_file_suffix = File_Suffix(m_File_name);
    Cls_XML_header& header = Header_Document();
    header.Update_Time(General_Date_Time(platform::clock().now()));
    header.Update_Program(Program_Title);
    const std::string text = header.XML_bytes();
    // A header the next open would refuse as too long is never written, whatever room the file has.
    if (static_cast<int64_t>(text.size()) > Largest_Header_Text) {
        Refuse_Header_That_Does_Not_Fit(m_File_name);
        return false;
    }
    if (!Still_The_File_At_Its_Path()) return false;

    if (Kind() == Recording_Kind::AVI) return Write_AVI_Header_Text(text);
    if (File_open()) {
        // Refused before any byte is written: the file holds either the old header or the new.
        if (m_Read_only) Raise(errPermissionDenied);
        return Write_QD_Header_Text(m_file, text);
    }
    // A qd recording that is not open is opened for the rewrite only, never created.
    if (Is_Read_Only(m_File_name)) Raise(errPermissionDenied);
    Binary_File file(m_File_name, Binary_File::Mode::Read_Write);
    if (Recover_Interrupted_Rewrite(file) == Journal_Recovery::Failed) Raise(57);
    std::array<uint8_t, QDX_file_header::Size> bytes{};
    file.read_filled(0, bytes.data(), bytes.size());
    m_QDX_file_header = QDX_file_header::From_Bytes(bytes.data());
    return Write_QD_Header_Text(file, text);
}

bool cls_AVI_handler::Write_QD_Header_Text(Binary_File& file, const std::string& text) {
    // The text and its zero bytes must end before the frames, and before the marker when the
    // file has one there.
    int64_t room_end = m_QDX_file_header.data_offset;
    char marker[sizeof(QD_Marker) - 1] = {};
    if (QD_Marker_Offset < room_end && file.read_at(QD_Marker_Offset, marker, sizeof marker) == sizeof marker &&
        std::memcmp(marker, QD_Marker, sizeof marker) == 0)
        room_end = QD_Marker_Offset;
    const int64_t text_offset = QDX_file_header::Size;
    if (text_offset + static_cast<int64_t>(text.size()) + QD_Header_Padding > room_end) {
        Refuse_Header_That_Does_Not_Fit(m_File_name);
        return false;
    }
    std::string area = text;
    area.append(static_cast<size_t>(QD_Header_Padding), '\0');
    // The length goes last: until it is written the file describes the old text. The rewrite is
    // failure-atomic, so a full disk, a failed write or a kill never leaves a mix of the two.
    QDX_file_header file_header = m_QDX_file_header;
    file_header.magic = {'Q', 'D', 'X', '1'};
    file_header.xml_length = Header_Document().XML_len();
    const auto header_bytes = file_header.To_Bytes();
    const Byte_Patch patches[] = {
        {text_offset, area},
        {0, std::string_view(reinterpret_cast<const char*>(header_bytes.data()), header_bytes.size())},
    };
    Rewrite_Failure_Atomic(file, patches);
    m_QDX_file_header = file_header;
    m_XML_Start = QDX_file_header::Size + 1;
    return true;
}

bool cls_AVI_handler::Write_AVI_Header_Text(const std::string& text) {
    if (!File_open()) Raise(errBadFileName);
    if (m_Read_only) Raise(errPermissionDenied);
    // The text goes into the data of the "QDXM" chunk, whose size stays as it is; readers take
    // the text up to its first zero byte or the chunk's end.
    const int64_t chunk = m_Chunk_Positions.QDXM_Pos - 1;
    uint8_t chunk_header[8] = {};
    int64_t room = 0;
    if (m_file.read_at(chunk, chunk_header, sizeof chunk_header) == sizeof chunk_header &&
        std::memcmp(chunk_header, "QDXM", 4) == 0)
        room = std::min<int64_t>(LE32(chunk_header + 4), m_file.size() - (chunk + 8));
    if (static_cast<int64_t>(text.size()) > room) {
        Refuse_Header_That_Does_Not_Fit(m_File_name);
        return false;
    }
    std::string area = text;
    area.append(static_cast<size_t>(std::min<int64_t>(QD_Header_Padding, room - static_cast<int64_t>(text.size()))),
                '\0');
    const Byte_Patch patches[] = {{chunk + 8, area}};
    Rewrite_Failure_Atomic(m_file, patches);
    return true;
}

bool cls_AVI_handler::ReCreate_XML_header() {
    Header_Document().Create_Header();
    return Write_XML_header();
}

std::string cls_AVI_handler::Get_DOM_string() { return Header_Document().Get_DOM_string(); }

// ---- Frames ----

bool cls_AVI_handler::Append_DV_frame(std::span<const uint8_t> frame_addr) {
    return guarded("append_dv_frame of cls_avi_handler", [&] { return Append_DV_frame_Body(frame_addr); });
}

bool cls_AVI_handler::Append_frame(std::span<const uint8_t> frame_addr) { return Append_DV_frame_Body(frame_addr); }

bool cls_AVI_handler::Discard_New_File() {
    if (!m_Made_File) return false;
    const Made_File made = *std::exchange(m_Made_File, std::nullopt);
    // Nothing more is stored: not even the count of the frames appended.
    m_DV_frames_appended = 0;
    Close_File();
    // A file that has since taken the name is someone else's.
    if (Identity_At(made.path) != made.identity) return false;
    std::error_code ignored;
    std::filesystem::remove(Rewrite_Journal_Path(made.path), ignored);
    return std::filesystem::remove(made.path, ignored);
}

bool cls_AVI_handler::Append_DV_frame_Body(std::span<const uint8_t> frame_addr) {
    if (!Trap_Errors && frame_addr.size() >= 2) Check_DV_Header(frame_addr.data());
    if (!File_open()) Open_For_Appending();
    // Frames go after everything the file holds, never over its header area.
    m_Write_Position = m_file.size();
    if (!Put_Frame(frame_addr)) return false;
    ++m_DV_frames_appended;
    Note_Time_Code_Break();
    return true;
}

void cls_AVI_handler::Open_For_Appending() {
    // An existing recording is appended to; a missing one is not made here.
    if (Is_Read_Only(m_File_name)) Raise(errPermissionDenied);
    m_Read_only = false;
    m_file_suffix = File_Suffix(m_File_name);
    Open_Binary(m_File_name);
    Get_QDX_header();
}

void cls_AVI_handler::Note_Time_Code_Break() {
    // The frame number of the DV header parsed last, whichever frame that was.
    const int32_t n = Timecode_To_Frame_Number();
    if (n <= Least_Checked_Time_Code_Frame) return;
    if (n != m_Last_DV_Frame_Counter + 1) Trace_Line("Expected DV frame ", m_Last_DV_Frame_Counter + 1, "Received frame ", n);
    m_Last_DV_Frame_Counter = n;
}

bool cls_AVI_handler::Put_Frame(std::span<const uint8_t> frame_addr) {
    if (frame_addr.size() < static_cast<size_t>(PAL_Frame_Bytes))
        Raise(errInvalidCall, "A DV frame needs " + std::to_string(PAL_Frame_Bytes) + " bytes");
    if (!Still_The_File_At_Its_Path()) return false;
    m_file.write_at(m_Write_Position, frame_addr.data(), static_cast<size_t>(PAL_Frame_Bytes));
    m_Write_Position += PAL_Frame_Bytes;
    return true;
}

void cls_AVI_handler::Write_DV_frame(std::span<const uint8_t> frame_addr) {
    guarded("write_dv_frame of cls_avi_handler", [&] { Put_Frame(frame_addr); });
}

void cls_AVI_handler::Write_frame(std::span<const uint8_t> frame_addr) {
    if (!Trap_Errors && frame_addr.size() >= 2) Check_DV_Header(frame_addr.data());
    Put_Frame(frame_addr);
}

}  // namespace kv

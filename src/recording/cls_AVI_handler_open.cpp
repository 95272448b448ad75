// Opening and closing a recording, renaming it, whole-file loading and the layout of several
// camera streams side by side.
#include "recording/cls_AVI_handler.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "recording/drive_type.h"
#include "recording/rewrite_journal.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/text_helpers.h"
#include "support/trace.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <filesystem>

namespace kv {
namespace {

// The smallest file that can be a recording.
constexpr int64_t Least_File_Length = 100;
// The screen-compatible pictures are made only for a frame size a picture can have.
constexpr int16_t Largest_Picture_Side = 4096;
// Also the step in which Preread_File reports progress: a file of ten such blocks reports 10, 20
// and so on up to 100.
constexpr int64_t Preread_Block = 1048576;

}  // namespace

// With error trapping armed, a failure ends in a message and false; otherwise the exception
// reaches the caller. The second argument has no effect.
bool cls_AVI_handler::Open_File(const std::string& File_name, bool /*No_play*/) {
    Trace_Line("*cls_AVI_handler Open_file, File_name = " + File_name);
    if (!Trap_Errors_Armed()) return Open_File_Body(File_name);
    try {
        return Open_File_Body(File_name);
    } catch (const std::exception&) {
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        Trace_Line("*OF Open_File_Error");
        if (error.number() == errPermissionDenied) {
            MsgBox("Permission denied!", platform::vbOKOnly);
        } else {
            Trace_Line("*OF6");
            MsgBox("File: " + File_name + " Open error! " + "\r\n" + std::to_string(error.number()) + " " +
                       error.description(),
                   platform::vbOKOnly);
            Trace_Line("*File error " + std::to_string(error.number()) + " " + error.description() + " " +
                       std::to_string(error.line()));
        }
        // Close_Binary and not Close_File, which could try to write a header for a recording whose
        // opening failed.
        Close_Binary();
        return false;
    }
}

bool cls_AVI_handler::Open_File_Body(const std::string& path) {
    // Closing comes first because it may still have to store the earlier recording's frame count,
    // for which it needs the header document that Forget_Previous_Recording drops.
    Close_File();
    m_Memory_Image_Loaded = false;
    m_Memory_Image.clear();
    Forget_Previous_Recording();

    if (!FileExists(path)) {
        Trace_Line("*OF1, filename = " + path);
        return false;
    }
    // A header rewrite that a failure or a kill interrupted is undone before anything is read.
    if (Recover_Interrupted_Rewrite(path) == Journal_Recovery::Failed)
        MsgBox("The header of this recording was left half-written and could not be put back: " + path,
               platform::vbOKOnly | platform::vbExclamation);
    // Measured after the recovery above, which may have written to the file.
    if (Large_File_Size(path) < Least_File_Length) {
        MsgBox("Corrupt file, (Invalid file length)", platform::vbOKOnly);
        // Without error trapping the message is only a warning and the opening goes on.
        if (Trap_Errors) {
            Trace_Line("*OF2");
            return false;
        }
    }
    // The suffix alone chooses the reader below; the content is not looked at for that.
    m_file_suffix = File_Suffix(path);
    Trace_Line("*cls_AVI_handler Open_file, m_file_suffix  = " + m_file_suffix);
    const Recording_Kind kind = Kind_Of_Suffix(m_file_suffix);
    if (kind == Recording_Kind::None) {
        MsgBox("cls_AVI_handler can't open this file type! " + path, platform::vbOKOnly);
        Trace_Line("*OF3");
        return false;
    }

    m_SSCD_Searched = false;
    m_Num_Video_streams = 0;
    m_Raw_DV = m_DV_Content = m_Frame_Based = false;
    m_Read_only = Is_Read_Only(path);
    // Objects without bitmaps for now: their size follows the first box drawn into, which is not
    // known yet.
    m_Overlay_Ref_DIB = std::make_unique<cDIBSection>();
    m_Overlay_Target_DIB = std::make_unique<cDIBSection>();
    m_Overlay_Source_DIB = std::make_unique<cDIBSection>();

    bool opened = false;
    switch (kind) {
        case Recording_Kind::AVI:
            // A refused AVI has been closed again; the open ends here.
            if (!Open_AVI_File(path)) return false;
            opened = true;
            break;
        // Unlike a refused AVI, a false result from these readers still passes through the steps
        // below and is returned at the end.
        case Recording_Kind::Raw_DV: opened = Open_Raw_DV_File(path); break;
        case Recording_Kind::VDV: opened = Open_VDV_File(path); break;
        case Recording_Kind::QD: opened = Open_QD_File(path); break;
        case Recording_Kind::None: break;
    }

    // In milliseconds, and only after the reader has set both factors: 250 frames of 40 ms make
    // 10000. The product is formed in 64 bits, so a long recording does not overflow.
    m_Clip_length = int64_t{m_mill_per_frame} * m_num_frames;
    if (Preread_Switch) Preread_File();
    if (m_Read_to_Memory) Read_File_to_Memory();
    Make_Display_Resources(path);
    return opened;
}

// Needed beside Reset_Closed_State, because Close_File returns at once when no file is held and
// then resets nothing.
void cls_AVI_handler::Forget_Previous_Recording() {
    // Nothing of the recording opened before may answer for this one: not its header (nor the
    // race times and the product-name test that come from it), its streams or its capture record.
    m_Header.reset();
    m_Stream_Table = {};
    m_VDV_header = {};
    m_QDX_file_header = {};
    m_DV_extra_data.reset();
    m_Frame_Stamp.reset();
    // Do_Read_DV_extra_data searches only while no offset is known; one left over would make it
    // look for the new recording's records at the old recording's place.
    m_SSCD_Offset.reset();
    m_Num_fields = 0;
    // With a null pointer Frame_Data returns an empty span, so the old frame in the buffer can't
    // be taken for one of this recording.
    m_Frame_Data_Ptr = nullptr;
    m_Frame_Data_Length = 0;
    m_Video_Index.clear();
    m_Second_Index.clear();
    m_Index_Base = Index_Base::None;
    m_Chunk_Positions = {};
    m_Headers_Read = false;
    m_Text_Buffer.clear();
}

void cls_AVI_handler::Make_Display_Resources(const std::string& path) {
    m_Display.Renew_Turned_Picture();
    // The screen-compatible memory context with its two frame-sized bitmaps (the first one
    // selected): here two pictures of the frame size, the first one's context serving.
    for (auto& bitmap : m_Compatible_Bitmaps) {
        bitmap = std::make_unique<cDIBSection>();
        // A size outside 1 to 4096 on either side leaves the picture object without a bitmap from
        // here.
        if (m_Width >= 1 && m_Width <= Largest_Picture_Side && m_Height >= 1 && m_Height <= Largest_Picture_Side)
            bitmap->Create(m_Width, m_Height);
    }
    // The first two characters, "C:" for a path that begins with a drive letter.
    m_Drive = path.substr(0, 2);
    m_DriveType = Drive_Type_Of(path);
}

// The times and the rate belong together: 1000 ms / 25 frames is 40 ms per frame, and its two
// fields take 20 ms each. Clip length and clip time are computed from m_mill_per_frame, so a
// change to one value needs the others changed too.
void cls_AVI_handler::Set_PAL_Geometry() {
    m_Frame_Bytes = PAL_Frame_Bytes;
    m_Width = 720;
    m_Height = 576;
    m_NTSC = false;
    m_Decode_Width = 720;
    m_Decode_Height = 576;
    m_mill_per_frame = 40;
    m_mill_per_field = 20;
    m_frame_rate = 25;
}

void cls_AVI_handler::Set_Frame_Counts(int64_t frames) {
    // A count below zero is no count; one above 32 bits is refused as an overflow.
    m_num_frames = to_int32(std::max<int64_t>(0, frames));
    // Two fields per frame, doubled in 64 bits so that a count too large for 32 bits reaches the
    // conversion whole instead of wrapping.
    m_Num_fields = to_int32(2 * int64_t{m_num_frames});
}

// Cuts the header's frame count to what the file can hold. A frame counts only when all its
// streams are there: with one stream of 144000 bytes, data from offset 1000 and a file of 7206000
// bytes, 7205000 / 144000 gives 50 whole frames, and the rest is dropped.
void cls_AVI_handler::Keep_To_Frames_Held(int64_t first_frame_offset) {
    const int64_t frame_span = int64_t{m_Num_Video_streams} * m_Frame_Bytes;
    // Without streams or a frame size there is nothing to divide by, and the count stays as it is.
    if (frame_span <= 0) return;
    const int64_t held = first_frame_offset < 0 ? 0 : std::max<int64_t>(0, m_File_size - first_frame_offset) / frame_span;
    // A file with room for more frames than the header says keeps the header's count.
    if (held >= m_num_frames) return;
    MsgBox("The file holds " + std::to_string(held) + " of the " + std::to_string(m_num_frames) +
               " frames its header says; it may have been cut short. Only the frames it holds are shown: " + m_File_name,
           platform::vbOKOnly | platform::vbExclamation);
    Set_Frame_Counts(held);
}

int16_t cls_AVI_handler::Checked_Stream_Count(int64_t count) const {
    // The stream count sizes the frame buffer: only the counts a recording can have pass.
    if (count < 1 || count > Max_Video_Streams) Raise(errSubscript);
    // Narrowed only after the range check; unchecked, a count of 65537 would turn into 1.
    return static_cast<int16_t>(count);
}

// ---- Closing ----

bool cls_AVI_handler::Close_File() {
    // A file number of 0 means that nothing is open, so closing a second time changes nothing and
    // reports success.
    if (m_file_num == 0) return true;
    return guarded("Close_file of Class Module cls_AVI_handler", [&] { return Close_File_Body(); });
}

// False means that the header was not stored; the closing steps below still run in that case. The
// header has to be written before Close_Binary, while the file is open.
bool cls_AVI_handler::Close_File_Body() {
    if (m_file_num == 0) return true;
    m_file_suffix = File_Suffix(m_File_name);
    bool stored = true;
    // Appended frames enter the header's count only here: 100 frames in the header and 25 appended
    // give 125.
    if (Kind() == Recording_Kind::QD && m_DV_frames_appended > 0) {
        Cls_XML_header& header = Header_Document();
        header.Frames_no(to_int32(int64_t{header.Frames_no()} + m_DV_frames_appended));
        // Cleared before the write: the sum is already in the header document, and a second close
        // after a failed write would otherwise add the frames again.
        m_DV_frames_appended = 0;
        stored = Write_XML_header();
    }
    Close_Binary();
    // Must come before Reset_Closed_State, which clears the flag tested here.
    if (m_Pre_Decoded) m_Pre_Decoded_Pictures.clear();
    Reset_Closed_State();
    for (auto& bitmap : m_Compatible_Bitmaps) bitmap.reset();
    m_Overlay_Ref_DIB.reset();
    m_Overlay_Target_DIB.reset();
    m_Overlay_Source_DIB.reset();
    return stored;
}

void cls_AVI_handler::Reset_Closed_State() {
    m_Start_Field = 0;
    m_NTSC = false;
    m_File_Initiated = false;
    m_SSCD_Offset.reset();
    m_Frame_in_store = 0;
    m_Display.Forget_Shown_Field();
    m_Display.Forget_Decoded_Frames();
    m_Overlay_DIBs_Ready = false;
    m_Selection_Rect_On = false;
    m_Pre_Decoded = false;
    Clear_Bitmaps();
    m_file_suffix.clear();
    m_Drive.clear();
    m_Chunk_Positions = {};
    m_Width = 0;
    m_Height = 0;
    m_AVI_Play_Length = 0;
    m_frame_rate = 0;
    m_num_frames = 0;
    m_mill_per_frame = 0;
    m_RIFF_size = 0;
    m_File_size = 0;
    m_Chunk_Offset = 0;
    m_Frame_Length = 0;
    m_DriveType = 0;
    m_Frame_Based = false;
    m_Has_Model = 0;
    m_num_Calculated_frames = 0;
    m_video_codec = "0";
    // One empty entry at index 0 remains. Frames count from 1, so Get_Current_Trace_data finds no
    // entry for a frame until a new table is filled.
    m_Trace_Table.assign(1, {});
    m_Stream_Kind = {};
    m_Stream_Kind_Active = {};
    m_Frame_Data_Ptr = nullptr;
    m_Frame_Data_Length = 0;
}

// ---- Renaming ----

bool cls_AVI_handler::rename_file(const std::string& New_filename) {
    // Only a plain file name: one with a folder part would move the recording out of its folder.
    if (New_filename.empty() || New_filename == "." || New_filename == ".." ||
        New_filename.find('/') != std::string::npos)
        return false;
    // The new name is put behind the folder of the current recording, so the file stays where it
    // is.
    const std::string new_path = ParsePath(m_File_name, Path_Folder) + New_filename;
    if (FileExists(new_path)) {
        MsgBox("New file already exists!", platform::vbOKOnly);
        Error_Flag = true;
        return false;
    }
    try {
        const std::string old_path = m_File_name;
        // Closed before the rename, so that a pending header is still written under the old name.
        // If the rename then fails, the recording stays closed.
        Close_File();
        std::filesystem::rename(old_path, new_path);
        Open_File(new_path, false);
        // True says that the file was renamed; whether the reopening worked is not part of the
        // answer.
        return true;
    } catch (...) {
        return false;
    }
}

// ---- Streams ----

void cls_AVI_handler::Num_write_streams(int16_t count) {
    m_Num_write_streams = count;
    // The header document holds the count too and must follow the member.
    Header_Document().Streams_no(count);
}

// First sorts the streams by camera position and counts the active ones, then derives the size of
// the joint picture from the active streams at positions 1 and 2.
void cls_AVI_handler::Set_Multi_Stream_Size() {
    guarded("set_Multi_Stream_Size of Class Module cls_AVI_handler", [&] {
        m_Counted_Streams = 0;
        m_Active_Streams_Counted = 0;
        m_Stream_Kind = {};
        m_Stream_Kind_Active = {};
        for (int16_t s = 1; s <= m_Num_Video_streams; ++s) {
            const Stream_Info& info = Stream_Table(s);
            // Positions above 3 are treated as position 1, and one below 1 raises before it could
            // become a negative index.
            int16_t position = info.camera_position > 3 ? int16_t{1} : info.camera_position;
            if (position < 1) Raise(errSubscript);
            const auto kind = static_cast<size_t>(position - 1);
            m_Stream_Kind[kind] = true;
            if (info.active) {
                m_Stream_Kind_Active[kind] = true;
                ++m_Active_Streams_Counted;
                // Only positions 1 and 2 share the picture side by side; a third camera is noted
                // but adds no width.
                if (position == 1 || position == 2) ++m_Counted_Streams;
                if (position == 3) m_Third_Camera = true;
            }
        }
        // The size that stays when no stream counts, when more than two do, or when the single one
        // is not at position 1.
        m_Width = 720;
        m_Height = 576;
        if (m_Counted_Streams == 1 && m_Stream_Kind_Active[0]) {
            // Looks for a stored position of exactly 1. A stream that was only treated as position
            // 1 above is not found by it, and the default size stays.
            const int16_t stream = stream_from_pos(1);
            if (stream > 0) {
                m_Width = Stream_Table(stream).width;
                m_Height = Stream_Table(stream).height;
            }
        } else if (m_Counted_Streams == 2) {
            // Side by side the widths add up and the greater height counts: 720 x 576 beside 720 x
            // 480 gives 1440 x 576. The sizes come from table entries 1 and 2.
            m_Width = to_int16(int32_t{Stream_Table(1).width} + Stream_Table(2).width);
            m_Height = std::max(Stream_Table(1).height, Stream_Table(2).height);
        }
        // A stream entry without a size would leave a side of 0; each side falls back on its own.
        if (m_Width == 0) m_Width = 720;
        if (m_Height == 0) m_Height = 576;
    });
}

// The search runs on after a hit, so of several streams at one position the last is returned; 0
// means none.
int16_t cls_AVI_handler::stream_from_pos(int16_t pos) const {
    int16_t found = 0;
    for (int16_t s = 1; s <= std::min<int16_t>(m_Num_Video_streams, Max_Video_Streams); ++s)
        if (Stream_Table(s).camera_position == pos) found = s;
    return found;
}

// ---- Whole-file loading (nothing switches it on) ----

void cls_AVI_handler::Read_File_to_Memory() {
    // Without a Qt application object there is no cursor to change.
    const bool cursor = qGuiApp != nullptr;
    if (cursor) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    m_Memory_Image.assign(static_cast<size_t>(std::max<int64_t>(0, m_File_size)), 0);
    if (StartPreread) StartPreread();
    // Shrunk to the bytes really read, so that Fill_Frame_Buffer sees where the data ends and
    // refuses an incomplete frame instead of taking padding for picture data.
    m_Memory_Image.resize(m_file.read_at(0, m_Memory_Image.data(), m_Memory_Image.size()));
    // From here on Fill_Frame_Buffer takes frames from memory instead of the file, so the flag is
    // set only once the image is complete.
    m_Memory_Image_Loaded = true;
    if (cursor) QGuiApplication::restoreOverrideCursor();
    if (EndPreread) EndPreread();
}

// Reads the file from end to end into one block that is overwritten each time; nothing is kept, so
// any gain lies in the operating system's file cache.
void cls_AVI_handler::Preread_File() {
    if (!File_open()) return;
    const uint32_t start = platform::clock().tick_ms();
    std::vector<uint8_t> block(static_cast<size_t>(Preread_Block));
    int64_t blocks = 0;
    while (m_file.read_at(blocks * Preread_Block, block.data(), block.size()) > 0) {
        ++blocks;
        // A short last block counts as a whole one, so the percentage can pass 100: a file of 2.5
        // blocks ends at 120. Without a known file size no progress is reported.
        if (Prereadpct && m_File_size > 0)
            Prereadpct(CLng(static_cast<double>(blocks) * Preread_Block * 100.0 / static_cast<double>(m_File_size)));
    }
    Trace_Line("*File " + m_File_name + "Pre_read in : " + std::to_string(platform::clock().tick_ms() - start) +
               " milliseconds");
    // The value -1 marks the end of the reading, apart from the percentages.
    if (Prereadpct) Prereadpct(-1);
}

// Draws a black outline only; without a brush the inside of the box keeps what it shows.
void cls_AVI_handler::Fill_PBox(QPaintDevice& p_box) {
    QPainter painter(&p_box);
    painter.setPen(QColor(0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, p_box.width(), p_box.height());
}

}  // namespace kv

// The recording described in a text, a frame's bytes handed out, and the per-frame text chunks of
// an AVI recording with a text stream beside its video: members nothing in the workstation calls.
#include "recording/cls_AVI_handler.h"

#include "platform/dialogs.h"
#include "recording/Timecode_module.h"
#include "recording/clsAVIInfo.h"
#include "recording/drive_type.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/text_helpers.h"

#include <QString>
#include <cmath>
#include <cstring>

namespace kv {
namespace {

constexpr const char* CRLF = "\r\n";
constexpr double Bytes_Per_MByte = 1048576;
// Put_Text_buffer writes 4 bytes into the chunk's data and leaves 8 bytes after the text.
constexpr int64_t Put_Text_Offset = 12;

// x rounded to `decimals` decimals (an exact half to the even neighbour), as number text.
std::string Rounded(double x, int decimals) {
    // The value is scaled up, rounded to a whole number and scaled back: 0.25 at 1 decimal becomes
    // 2.5, then 2, then 0.2. Format 'g' with 15 digits drops trailing zeros, so 25.0 prints as
    // "25".
    const double scale = std::pow(10.0, decimals);
    return QString::number(static_cast<double>(round_half_even(x * scale)) / scale, 'g', 15).toStdString();
}

}  // namespace

// Reads from stream 1 only. No copy is made: the address points at the bytes Frame_Data exposes,
// so a caller must finish with them before another read replaces them. An empty frame gives length
// 0 and a null address.
void cls_AVI_handler::Get_Frame(int32_t Frameno, int32_t& Frame_Length, const uint8_t*& frame_Adress) {
    Read_Frame(Frameno, 1);
    const std::span<const uint8_t> frame = Frame_Data();
    Frame_Length = to_int32(static_cast<int64_t>(frame.size()));
    frame_Adress = frame.empty() ? nullptr : frame.data();
}

int32_t cls_AVI_handler::Frame_Length() const { return to_int32(static_cast<int64_t>(Frame_Data().size())); }

// ---- The description ----

std::string cls_AVI_handler::Property_String() {
    const int64_t file_length = File_size();
    std::string text = "File name : " + m_File_name + CRLF;
    text += "File size= " + Rounded(static_cast<double>(file_length) / Bytes_Per_MByte, 1) + " mByte" + CRLF;
    const std::string dimensions =
        "Dimensions w*h = " + std::to_string(m_Width) + " * " + std::to_string(m_Height);
    const std::string ntsc = "NTSC: " + Bool_To_Text(m_NTSC) + CRLF;
    const std::string clip = "Clip length = " + Rounded(static_cast<double>(m_Clip_length) / 1000, 1) + " sec" + CRLF;
    // 40 ms per frame gives 1000 / 40 = "25". The test keeps a zero duration out of the division;
    // the AVI branch then leaves its Fps line out, while the QD branch prints "0".
    const std::string fps = m_mill_per_frame > 0 ? Rounded(1000.0 / m_mill_per_frame, 1) : std::string("0");

    switch (Kind()) {
        case Recording_Kind::Raw_DV:
            text += "Num frames = " + std::to_string(m_num_frames) + CRLF;
            text += dimensions + CRLF + ntsc + clip;
            break;
        case Recording_Kind::AVI: {
            // The count comes from the AVI's own information here, not from m_num_frames as in the
            // other branches.
            const int64_t frames = AVI_Info().NumFrames();
            text += "Num frames = " + std::to_string(frames) + CRLF;
            text += dimensions + CRLF + ntsc;
            text += "Fourcc = " + AVI_Info().VideoCodec() + CRLF;
            if (m_mill_per_frame > 0) text += "Fps = " + fps + CRLF;
            // An average over the whole file, so everything beside the video counts too: 3686400
            // bytes and 25 frames give 147456 bytes, shown as 144. Without frames there is nothing
            // to divide by.
            if (frames > 0)
                text += "kByte/frame =   " + Rounded(static_cast<double>(file_length) / frames / 1024, 0) + CRLF;
            text += "Has XML chunk = " + Bool_To_Text(Has_XML_header()) + CRLF;
            break;
        }
        case Recording_Kind::QD: {
            // Two streams of 500 frames read "500*2"; a single stream shows the bare count.
            text += "Num frames = " + std::to_string(m_num_frames);
            if (m_Num_Video_streams > 1) text += "*" + std::to_string(m_Num_Video_streams);
            text += CRLF;
            text += "Num streams = " + std::to_string(m_Num_Video_streams) + CRLF;
            text += clip;
            // Stream 1 alone decides whether the recording counts as rotated; the swapped width
            // and height are added to the stored ones, on the same line.
            const bool turned = Header_Document().Stream_rotated(1);
            text += dimensions;
            if (turned)
                text += " Rotated dimensions = " + std::to_string(m_Height) + " * " + std::to_string(m_Width);
            text += CRLF + ntsc;
            // Of the frame in the buffer, or of the first frame when none is.
            if (is_DV()) text += "Wide-screen = " + Bool_To_Text(Wide_Screen()) + CRLF;
            text += "Rotated = " + Bool_To_Text(turned) + CRLF;
            text += "Fourcc = " + DV_Codec_Name + CRLF;
            text += "Fps = " + fps + CRLF;
            for (int16_t n = 1; n <= 3; ++n) text += "Comment" + std::to_string(n) + "= " + comment(n) + CRLF;
            text += "Subject name = " + Subject_name() + CRLF;
            break;
        }
        // These kinds get no details beyond the name and size already in the text.
        case Recording_Kind::VDV:
        case Recording_Kind::None: break;
    }

    // Depends on the header, not on the kind. The last line has no line break, so a text with this
    // part ends differently from one without it.
    if (Has_XML_header()) {
        text += "Selection start/end = " + std::to_string(Selection_start()) + "/" + std::to_string(Selection_end()) + CRLF;
        text += "Special application =  " + SpecApp();
    }
    return text;
}

// ---- The AVI text stream ----

std::optional<int64_t> cls_AVI_handler::Find_Text_Chunk(int32_t frame) const {
    // Frames count from 1 and the index from 0. No range check is made here, so callers must test
    // the frame first, as Text_Chunk_Offset and Read_Text_Chunk do.
    const cls_IDX& entry = m_Second_Index[static_cast<size_t>(frame - 1)];
    // The chunk counts from the index's base, like the video chunks, whether the index holds
    // offsets from "movi" or from the start of the file; a text is never read or written where
    // the index's chunk is not.
    const int64_t offset = Video_Chunk_Offset(entry);
    char code[4] = {};
    if (offset < 0 || m_file.read_at(offset, code, sizeof code) < sizeof code ||
        std::string(code, sizeof code) != entry.ckid)
        return std::nullopt;
    return offset;
}

// The strict form of the lookup: a bad frame number or a chunk that does not match raises an
// error, where Read_Text_Chunk just leaves its buffer empty.
int64_t cls_AVI_handler::Text_Chunk_Offset(int32_t frame) const {
    if (frame < 1 || static_cast<size_t>(frame) > m_Second_Index.size()) Raise(errSubscript);
    const std::optional<int64_t> offset = Find_Text_Chunk(frame);
    if (!offset) Raise(errInvalidCall, "No text chunk where the index puts frame " + std::to_string(frame) + "'s");
    return *offset;
}

void cls_AVI_handler::Read_Text_Chunk(int32_t frame) {
    // Cleared before any test, so that an early return cannot leave the text, position or length
    // of an earlier frame behind.
    m_Text_Buffer.clear();
    m_Text_Chunk_Pos = 0;
    m_Text_Chunk_Length = 0;
    if (frame < 1 || static_cast<size_t>(frame) > m_Second_Index.size()) return;
    const std::optional<int64_t> chunk = Find_Text_Chunk(frame);
    if (!chunk) return;
    // The data follows the 8-byte chunk header, and the stored position counts from 1: a chunk at
    // offset 1000 has its data at offset 1008 and gives 1009.
    m_Text_Chunk_Pos = *chunk + 9;
    m_Text_Chunk_Length = m_Second_Index[static_cast<size_t>(frame - 1)].dwChunkLength;
    m_Text_Buffer = m_file.read_bytes(*chunk + 8, m_Text_Chunk_Length);
}

// A chunk is rewritten in place and cannot grow. An exact fit passes: with 100 bytes in the chunk,
// 100 are accepted and 101 bring up the message.
bool cls_AVI_handler::Text_Fits(uint32_t chunk_length, int64_t needed) const {
    if (needed <= int64_t{chunk_length}) return true;
    MsgBox("Text buffer overflow at rewrite!", platform::vbOKOnly);
    return false;
}

// Writes m_Text_Buffer back over the data of frame n. The buffer is not tied to a frame, so the
// caller must see that it holds the text meant for n.
bool cls_AVI_handler::Rewrite_Text_Buffer(int32_t n) {
    if (m_DriveType == DRIVE_CDROM) {
        MsgBox("AVI file is on CD-ROM!", platform::vbOKOnly);
        return false;
    }
    if (m_Read_only) {
        MsgBox("AVI file is read only", platform::vbOKOnly);
        return false;
    }
    // A std::exception from the lookup or the write becomes a plain false, so a caller cannot tell
    // it from a recording without a text stream.
    try {
        if (!Has_Text_Stream()) return false;
        const int64_t chunk = Text_Chunk_Offset(n);
        if (!Text_Fits(m_Second_Index[static_cast<size_t>(n - 1)].dwChunkLength,
                       static_cast<int64_t>(m_Text_Buffer.size())))
            return false;
        if (!Still_The_File_At_Its_Path()) return false;
        // Only data bytes are written, and the chunk's length stays as it was: 60 bytes put into a
        // chunk of 100 leave its last 40 unchanged.
        m_file.write_at(chunk + 8, m_Text_Buffer.data(), m_Text_Buffer.size());
        m_file.flush();
        m_Text_Chunk_Pos = chunk + 9;
        return true;
    } catch (const std::exception&) {
        return false;  // ends without a message
    }
}

// The address points into m_Text_Chunk_Copy and holds until that copy is next replaced. Lookup
// errors go through to the caller.
void cls_AVI_handler::Get_Text_buffer(int32_t n, int32_t& chunk_length, const uint8_t*& chunk_address) {
    if (!Has_Text_Stream()) {
        chunk_length = 0;
        chunk_address = nullptr;
        return;
    }
    const int64_t chunk = Text_Chunk_Offset(n);
    const uint32_t length = m_Second_Index[static_cast<size_t>(n - 1)].dwChunkLength;
    chunk_length = to_int32(int64_t{length});
    // From the chunk's header on: as many bytes as the index gives its data (never more than the
    // file holds).
    m_Text_Chunk_Copy = m_file.read_bytes(chunk, length);
    chunk_address = m_Text_Chunk_Copy.empty() ? nullptr : m_Text_Chunk_Copy.data();
}

bool cls_AVI_handler::Put_Text_buffer(std::span<const uint8_t> bytes) {
    if (!Has_Text_Stream() || bytes.empty()) return false;
    const std::vector<uint8_t> text(bytes.begin(), bytes.end());
    // The target is the frame last read into the store, so one must be there: frame 0 raises the
    // subscript error.
    const int64_t chunk = Text_Chunk_Offset(m_Frame_in_store);
    // This is the position of the chunk's header, counted from 1, whereas Read_Text_Chunk and
    // Rewrite_Text_Buffer store that of the data. It is set before the checks and stays set when
    // they refuse the text.
    m_Text_Chunk_Pos = chunk + 1;
    m_Text_Chunk_Length = m_Second_Index[static_cast<size_t>(m_Frame_in_store - 1)].dwChunkLength;
    // With a chunk length of 100, a text of 88 bytes just fits (88 + 12) and one of 89 is refused.
    if (!Text_Fits(m_Text_Chunk_Length, static_cast<int64_t>(text.size()) + Put_Text_Offset)) return false;
    if (!Still_The_File_At_Its_Path()) return false;
    m_file.write_at(chunk + Put_Text_Offset, text.data(), text.size());
    m_file.flush();
    return true;
}

}  // namespace kv

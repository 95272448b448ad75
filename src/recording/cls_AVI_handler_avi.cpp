// The public containers: AVI files (with the standard idx1 index and, from the capture station,
// the recording's XML header in a "QDXM" chunk) and raw DV streams.
#include "recording/cls_AVI_handler.h"

#include "platform/dialogs.h"
#include "platform/dv_format.h"
#include "recording/AVI_index.h"
#include "recording/Timecode_module.h"
#include "recording/clsAVIInfo.h"
#include "recording/header_text.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/little_endian.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <algorithm>
#include <cstring>

namespace kv {
namespace {

// More index entries than this and the file is not opened.
constexpr int64_t Max_Index_Entries = 150000;
// find_DV_offset reads this many bytes from the start of a raw DV file, and DV_Header_Parse then
// works on them.
constexpr size_t Raw_DV_Probe_Bytes = 1001;
constexpr size_t Header_Probe_Bytes = 1000;
// Channel names sit in fixed slots of this size, padded with blanks, so slot n starts (n - 1) * 40
// bytes into the chunk data: channel 3 begins at byte 80.
constexpr int64_t Channel_Name_Bytes = 40;
constexpr int64_t Input_Past_End = 62;

// These ids decide what counts as a frame: Get_AVI_indexes puts entries with them in
// m_Video_Index, and a frame number is a 1-based place in that list.
bool Is_Video_Chunk(const std::string& id) { return id == "00db" || id == "00dc" || id == "00__"; }

// A picture size that a file states, checked before anything is sized by it: no larger than
// the DV codec makes (720 x 576, or 720 x 480), 0 for a size the file leaves open. A height
// below 0 is the height of a picture stored top row first.
void Check_Stated_Picture_Size(int64_t width, int64_t height) {
    // The height is held to the PAL limit whatever the TV system, so -576 and 576 pass and 577 is
    // refused. The width has no such sign convention, so a negative one is refused.
    if (width >= 0 && width <= platform::kDvWidth && height >= -platform::kDvPalHeight &&
        height <= platform::kDvPalHeight)
        return;
    Raise(errInvalidCall, "The picture size in the file (" + std::to_string(width) + " x " + std::to_string(height) +
                              ") is larger than the DV codec makes (" + std::to_string(platform::kDvWidth) + " x " +
                              std::to_string(platform::kDvPalHeight) + ")");
}

// Reads exactly `count` bytes at `offset`; a header block that the file does not hold is error 62.
void Read_Exactly(const Binary_File& file, int64_t offset, void* buffer, size_t count) {
    if (file.read_at(offset, buffer, count) < count) Raise(Input_Past_End);
}

}  // namespace

// ---- Opening an AVI ----

bool cls_AVI_handler::Open_AVI_File(const std::string& path) {
    Trace_Line("*cls_AVI_handler, case avi");
    m_File_name = path;
    // Everything that describes the picture and timing below comes from this object, so ReadFile
    // has to run before any of its getters.
    clsAVIInfo& info = AVI_Info();
    info.ReadFile(path);
    // Checked while the values still have their full range, before to_int16 narrows them.
    Check_Stated_Picture_Size(info.Width(), info.Height());
    // The stored format block states its own size and is copied into m_Decode_Format further down,
    // so it has to pass the same test.
    if (const BITMAPINFOHEADER* stored = info.bmi_address()) Check_Stated_Picture_Size(stored->biWidth, stored->biHeight);

    m_Chunk_Offset = 0;
    m_Frame_Length = 0;
    m_Width = to_int16(info.Width());
    m_Height = to_int16(info.Height());
    m_AVI_Play_Length = info.PlayLength();
    m_num_frames = to_int32(info.NumFrames());
    m_frame_rate = to_int16(info.FrameRate());
    m_video_codec = info.VideoCodec();
    m_RIFF_size = info.RIFFsize();
    m_File_size = info.FileSize();
    // A rate below 1 leaves the durations as they were and avoids a division by zero. At 25 frames
    // a second a frame lasts 40 ms and a field 20 ms.
    if (m_frame_rate >= 1) {
        m_mill_per_frame = CLng(1000.0 / m_frame_rate);
        m_mill_per_field = CLng(m_mill_per_frame / 2.0);
    }

    m_Source_Format = Bitmap_Info_Header(m_Width, m_Height,
                                         static_cast<uint16_t>(info.BitDepth() == 0 ? 24 : info.BitDepth()), 0,
                                         static_cast<uint32_t>(m_Frame_Bytes));
    // The format block from the file is preferred, since it carries the stream's own settings;
    // without one, a 24-bit DV block of PAL frame size is put together.
    if (const BITMAPINFOHEADER* stored = info.bmi_address()) {
        m_Decode_Format = *stored;
    } else {
        m_Decode_Format = Bitmap_Info_Header(m_Width, m_Height, 24, FourCC_Of(DV_Codec_Name), PAL_Frame_Bytes);
    }

    // Only this local copy is brought to one spelling. m_video_codec keeps what the file said,
    // which is why is_DV also compares with "dvsd".
    std::string codec = info.VideoCodec();
    if (codec == "dv50" || codec == "dvsd") codec = "CDVC";
    if (codec == "vp61") codec = "VP61";
    if (codec == "mp42") codec = "MP42";
    m_Frame_Based = !(codec == DV_Codec_Name || codec == "msdv");
    m_NTSC = codec == "CDVC" && m_Width == 720 && m_Height == 480;
    // The decoded picture has the full DV size whatever size the file states: 720 x 480 for NTSC,
    // otherwise 720 x 576.
    m_Decode_Width = 720;
    m_Decode_Height = m_NTSC ? 480 : 576;
    // The two formats differ for one codec: a CRAM stream is named msvc in the source format but
    // stays CRAM in the decode format.
    m_Source_Format.biCompression = FourCC_Of(codec == "CRAM" ? std::string("msvc") : codec);
    m_Decode_Format.biCompression = FourCC_Of(codec);

    // Parse_Chunks, the index and the headers are read through m_file, so it must be open from
    // here on. Parse_Chunks must also come before Get_AVI_indexes, which needs the idx1 position
    // it finds.
    Open_Binary(path);
    const std::vector<uint8_t> probe = m_file.read_bytes(0, Header_Probe_Bytes);
    m_Header_Probe_Text.assign(probe.begin(), probe.end());
    Parse_Chunks();
    const auto impact = m_Header_Probe_Text.find("IMP");
    // Kept as a 1-based position so that 0 can mean "not found": a match at the very first byte
    // gives 1.
    m_impact_pos = impact == std::string::npos ? 0 : static_cast<int32_t>(impact + 1);

    if (!Get_AVI_indexes(path)) {
        Trace_Line("*OF5");
        Close_File();
        return false;
    }
    Read_Headers();
    // DV holds two fields per frame. The product is formed in 64 bits so that it cannot overflow
    // before to_int32 sees it.
    if (!m_Frame_Based) m_Num_fields = to_int32(2 * int64_t{m_num_frames});
    return true;
}

// The kv:: qualifier picks the free function; without it the name would resolve to this member.
void cls_AVI_handler::Parse_Chunks() {
    m_Chunk_Positions = kv::Parse_Chunks(m_file);
    if (m_Chunk_Positions.QDXM_Text_Too_Long) Refuse_Oversized_Header_Text();
    if (m_Chunk_Positions.QDXM_Text) Load_AVI_Header_Text(*m_Chunk_Positions.QDXM_Text);
    m_Chunk_Positions.QDXM_Text.reset();  // the document holds it now
}

// Fetches the header text from the file again, since Parse_Chunks drops its copy once the document
// has it. A position of 0 means the file has no such chunk, and the document is left as it is.
void cls_AVI_handler::read_AVI_XML_string() {
    if (m_Chunk_Positions.QDXM_Pos <= 0) return;
    const std::optional<std::string> text = Read_QDXM_Text(m_file, m_Chunk_Positions.QDXM_Pos);
    // This call must not return, because the next line dereferences the text.
    if (!text) Refuse_Oversized_Header_Text();
    Load_AVI_Header_Text(*text);
}

void cls_AVI_handler::Load_AVI_Header_Text(const std::string& text) { Header_Document().XML_string(text); }

// Fills the two index lists and chooses the offset base. A true result means that video entries
// exist, not that a base was found: with Index_Base::None the file stays open, but Read_AVI_Frame
// returns false.
bool cls_AVI_handler::Get_AVI_indexes(const std::string& file_name) {
    Trace_Line("*Get_AVI_indexes");
    m_Video_Index.clear();
    m_Second_Index.clear();
    m_Index_Base = Index_Base::None;
    if (AVI_Info().FileSize() == 0) {
        MsgBox("GET_AVI_Indexes, empty file!", platform::vbOKOnly);
        return false;
    }
    // Chunk positions are 1-based with 0 for "absent", so the fallback offset gets 1 added and the
    // reads below take 1 off again.
    int64_t position = m_Chunk_Positions.idx1_Pos;
    if (position == 0) position = AVI_Info().IndexOffset() + 1;

    // The entry count bounds what is read, and the file bounds it again.
    int64_t announced = 0;
    std::vector<AVI_Index_Record> records;
    try {
        // The first call has a limit of 0 and serves to learn the announced count; entries are
        // requested only once that count is known to lie between 1 and the maximum.
        Read_Idx1(m_file, position - 1, 0, announced);
        if (announced < 1 || announced > Max_Index_Entries) return false;
        records = Read_Idx1(m_file, position - 1, announced, announced);
    } catch (const std::exception&) {
        return false;
    }
    // Records of other kinds, such as audio, are dropped here, so frame n is the nth video record
    // and not the nth record of the file.
    for (const AVI_Index_Record& record : records) {
        cls_IDX entry{record.ckid, record.dwFlags, record.dwChunkOffset, record.dwChunkLength};
        if (Is_Video_Chunk(record.ckid)) {
            m_Video_Index.push_back(std::move(entry));
        } else if (record.ckid == "01db") {
            m_Second_Index.push_back(std::move(entry));
        }
    }
    if (m_Video_Index.empty()) {
        MsgBox("File: " + file_name + Program_Title + "  found no AVI index! ", platform::vbOKOnly);
        return false;
    }
    Select_Index_Base();
    return true;
}

// Tries the possible bases on the first video entry, and the first that fits is used for all
// entries. With an entry offset of 4 and a movie offset of 2000, it looks at byte 2008 (iavs files
// only), then 2004, then 4.
void cls_AVI_handler::Select_Index_Base() {
    // Which base the offsets count from: the chunk there must begin with a chunk id of the index.
    const int64_t first = m_Video_Index.front().dwChunkOffset;
    const int64_t movi = AVI_Info().MovieOffset();
    // A negative offset, a short read or a read error counts as "no chunk here", so a wrong guess
    // just leads on to the next base.
    auto holds_chunk_id = [&](int64_t offset) {
        char id[4];
        try {
            if (offset < 0 || m_file.read_at(offset, id, 4) < 4) return false;
        } catch (const std::exception&) {
            return false;
        }
        const std::string text(id, 4);
        return Is_Video_Chunk(text) || text == "01db";
    };
    if (AVI_Info().iavs() && holds_chunk_id(first + movi + 4)) {
        m_Index_Base = Index_Base::Iavs;
    } else if (holds_chunk_id(first + movi)) {
        m_Index_Base = Index_Base::Movi_Relative;
    } else if (holds_chunk_id(first)) {
        m_Index_Base = Index_Base::Absolute;
    } else {
        Trace_Line("*Get_AVI_indexes, end");
    }
}

// Walks the header from byte 0 in one fixed order, with p as the running position that both
// lambdas advance. The order of the calls below is therefore the file layout and cannot be
// rearranged.
void cls_AVI_handler::Read_Headers() {
    if (Kind() != Recording_Kind::AVI || !File_open()) return;
    Trace_Line("*Read_Headers");
    int64_t p = 0;
    auto read_block = [&](auto& block) {
        Read_Exactly(m_file, p, block.data(), block.size());
        p += static_cast<int64_t>(block.size());
    };
    auto read_data = [&](const std::array<uint8_t, 8>& chunk_header, std::vector<uint8_t>& data) {
        const int64_t size = LE32(&chunk_header[4]);
        // The stated length is compared with what is left of the file before the vector is sized,
        // so a damaged length ends in error 62 and not in a huge allocation.
        if (size > m_file.size() - p) Raise(Input_Past_End);
        data.resize(static_cast<size_t>(size));
        Read_Exactly(m_file, p, data.data(), data.size());
        p += size;
    };
    read_block(m_RIFF_Header);
    read_block(m_hdrl_List_Header);
    read_block(m_avih_Chunk_Header);
    read_block(m_Main_AVI_Header);
    read_block(m_strl_List_Header);
    read_block(m_strh_Chunk_Header);
    read_data(m_strh_Chunk_Header, m_strh_Data);
    read_block(m_strf_Chunk_Header);
    read_data(m_strf_Chunk_Header, m_strf_Data);
    // Find_OpenDML_index starts its search here. The flag after it is set once every block has
    // been read, and Force_Framerate writes nothing without it.
    m_Headers_End = p;
    m_Headers_Read = true;
    Trace_Line("*Read_Headers, end");
}

// ---- Reading an AVI frame ----

int64_t cls_AVI_handler::Video_Chunk_Offset(const cls_IDX& entry) const {
    const int64_t movi = m_AVI_Info ? m_AVI_Info->MovieOffset() : 0;
    // These sums must match the ones Select_Index_Base tested, or frames would be read from the
    // wrong place.
    switch (m_Index_Base) {
        case Index_Base::Movi_Relative: return entry.dwChunkOffset + movi;
        case Index_Base::Absolute: return entry.dwChunkOffset;
        // Read where the base was found.
        case Index_Base::Iavs: return entry.dwChunkOffset + movi + 4;
        case Index_Base::None: break;
    }
    return m_Chunk_Offset;
}

bool cls_AVI_handler::Read_AVI_Frame(int32_t frame) {
    if (m_File_name.empty()) return false;
    // Without a base the frame would come from an OpenDML standard index, which is never read.
    if (m_Index_Base == Index_Base::None) return false;
    // A number past the end gives the last frame: 500 in a file of 300 reads frame 300. Zero and
    // below raise an error.
    frame = std::min(frame, static_cast<int32_t>(m_Video_Index.size()));
    if (frame < 1) Raise(errSubscript);
    const cls_IDX& entry = m_Video_Index[static_cast<size_t>(frame - 1)];
    m_Frame_Length = entry.dwChunkLength;
    m_Chunk_Offset = Video_Chunk_Offset(entry);
    // A dropped frame: the frame before stays in the buffer.
    if (m_Frame_Length == 0) return false;

    // The chunk must lie whole inside the file: its length never sizes more than that.
    const int64_t chunk_size = 8 + int64_t{m_Frame_Length};
    if (m_Chunk_Offset < 0 || chunk_size > m_file.size() - m_Chunk_Offset) {
        m_Chunk_Buffer.clear();
        Forget_Frame_In_Store();
        return false;
    }
    m_Chunk_Buffer.resize(static_cast<size_t>(chunk_size));
    if (m_file.read_at(m_Chunk_Offset, m_Chunk_Buffer.data(), m_Chunk_Buffer.size()) < m_Chunk_Buffer.size()) {
        // After a short read the buffer would hold a mix of two frames, so it is blanked and the
        // stored frame number is given up.
        std::fill(m_Chunk_Buffer.begin(), m_Chunk_Buffer.end(), uint8_t{0});
        Forget_Frame_In_Store();
        return false;
    }
    m_Source_Format.biSizeImage = static_cast<uint32_t>(m_Frame_Bytes);
    // Points into m_Chunk_Buffer, just past the chunk header, so it holds only until that buffer
    // is next resized or reassigned.
    m_Frame_Data_Ptr = m_Chunk_Buffer.data() + 8;
    m_Frame_Data_Length = m_Frame_Length;

    if (Has_Text_Stream()) Read_Text_Chunk(frame);
    m_Frame_in_store = frame;
    No_Capture_Record();
    if (m_num_frames > 0) m_Percentage = CLng(frame * 100.0 / m_num_frames);
    // Time counts from the start of the frame: frame 1 is at 0 ms, and frame 26 at 40 ms per frame
    // is at 1000 ms.
    m_Player_Time = (frame - 1.0) * m_mill_per_frame;
    return true;
}

// ---- Raw DV ----

bool cls_AVI_handler::Open_Raw_DV_File(const std::string& path) {
    m_Raw_DV = true;
    find_DV_offset(path);
    // Must run before m_Chunk_Buffer is reassigned below, because the probe bytes it parses are in
    // that buffer. The result decides between NTSC (60) and PAL.
    DV_Header_Parse(m_Chunk_Buffer.data(), m_Chunk_Buffer.size());
    if (Get_DV_System() == 60) {
        m_NTSC = true;
        m_Frame_Bytes = NTSC_Frame_Bytes;
        m_Width = 720;
        m_Height = 480;
        m_mill_per_frame = 33;
        m_mill_per_field = 16;
        m_frame_rate = 30;
    } else {
        Set_PAL_Geometry();
    }
    m_Chunk_Buffer.assign(static_cast<size_t>(m_Frame_Bytes), 0);
    m_Frame_Buffer.assign(static_cast<size_t>(m_Frame_Bytes), 0);
    m_SSCD_Searched = false;
    m_video_codec = DV_Codec_Name;

    m_File_size = Large_File_Size(path);
    // Needs m_Frame_Bytes from the geometry above. A trailing part of a frame is rounded, halves
    // going to the even number: 2.6 frames count as 3, 2.5 as 2.
    Set_Frame_Counts(round_half_even(static_cast<double>(m_File_size) / m_Frame_Bytes));
    m_Decode_Format =
        Bitmap_Info_Header(m_Width, m_Height, 24, FourCC_Of(DV_Codec_Name), static_cast<uint32_t>(m_Frame_Bytes));
    m_Decode_Width = 720;
    m_Decode_Height = m_Height;
    m_Frame_Based = false;
    Open_Binary(path);
    m_File_name = path;
    return true;
}

// Leaves the start of the file in m_Chunk_Buffer for the header parser. It uses a file object of
// its own, which is gone before Open_Raw_DV_File opens m_file.
void cls_AVI_handler::find_DV_offset(const std::string& file_name) {
    const Binary_File probe(file_name);
    m_Chunk_Buffer.assign(Raw_DV_Probe_Bytes, 0);
    probe.read_filled(0, m_Chunk_Buffer.data(), m_Chunk_Buffer.size());
}

// ---- Small members ----

bool cls_AVI_handler::is_DV() {
    // The first three kinds count as DV without a look at the codec; it is asked for only with the
    // other kinds.
    const Recording_Kind kind = Kind();
    if (kind == Recording_Kind::QD || kind == Recording_Kind::VDV || kind == Recording_Kind::Raw_DV) return true;
    const std::string codec = AVI_Info().VideoCodec();
    return codec == "msdv" || codec == "dvsd" || codec == "CDVC";
}

// Frame numbers are 1-based. Unlike Read_AVI_Frame, a number past the end is an error here and is
// not brought back to the last frame.
uint32_t cls_AVI_handler::Index_flag(int32_t frameno) const {
    if (frameno < 1 || static_cast<size_t>(frameno) > m_Video_Index.size()) Raise(errSubscript);
    return m_Video_Index[static_cast<size_t>(frameno - 1)].dwFlags;
}

// The length of the first text entry stands for the whole stream. front() needs a filled list, so
// Has_Text_Stream may be true only when m_Second_Index has entries.
uint32_t cls_AVI_handler::Text_Length() const { return Has_Text_Stream() ? m_Second_Index.front().dwChunkLength : 0; }

// The pointer goes stale as soon as m_Text_Buffer is resized or reassigned.
const uint8_t* cls_AVI_handler::text_adress() const { return m_Text_Buffer.empty() ? nullptr : m_Text_Buffer.data(); }

std::string cls_AVI_handler::Data_Channel_Name(int16_t channel) {
    std::string name;
    const int64_t vna3 = m_Chunk_Positions.VNA_Pos[2];
    if (!File_open() || vna3 == 0) return name;
    try {
        // Steps from the 1-based chunk position to a file offset, over the 8-byte chunk header,
        // then to the channel's slot; channel 1 is the first.
        const int64_t offset = vna3 - 1 + 8 + (int64_t{channel} - 1) * Channel_Name_Bytes;
        const std::vector<uint8_t> bytes = m_file.read_bytes(offset, Channel_Name_Bytes);
        name = Latin1_To_Utf8(std::string(bytes.begin(), bytes.end()));
        // For a name of blanks only, the search gives npos, and adding 1 wraps it to 0, so the
        // whole string is erased.
        name.erase(name.find_last_not_of(' ') + 1);
    } catch (const std::exception&) {
        // What was read so far stands.
    }
    return name;
}

void cls_AVI_handler::Write_channel_name(int16_t channel, const std::string& name) {
    const int64_t vna3 = m_Chunk_Positions.VNA_Pos[2];
    if (!File_open() || vna3 == 0 || channel < 1) return;
    // Only inside the chunk's own data: a channel beyond it would overwrite the frames.
    uint8_t header[8];
    if (m_file.read_at(vna3 - 1, header, 8) < 8) return;
    // The slot's end must lie within the chunk length: 160 bytes of data allow channel 4 but not
    // channel 5.
    if (int64_t{channel} * Channel_Name_Bytes > int64_t{LE32(header + 4)}) return;
    // Converted before it is cut, so the limit counts Latin-1 bytes and no UTF-8 sequence is
    // split. The blanks then overwrite what is left of a longer old name.
    std::string bytes = Utf8_To_Latin1(name).substr(0, Channel_Name_Bytes);
    bytes.resize(Channel_Name_Bytes, ' ');
    if (!Still_The_File_At_Its_Path()) return;
    m_file.write_at(vna3 - 1 + 8 + (int64_t{channel} - 1) * Channel_Name_Bytes, bytes.data(), bytes.size());
}

void cls_AVI_handler::Force_Framerate(int32_t fr) {
    // The stored header block is an AVI's: written only back into the AVI it came from.
    if (Kind() != Recording_Kind::AVI || !File_open() || !m_Headers_Read) return;
    if (fr == 0) Raise(errDivisionByZero);
    // The first field of the main header is the frame duration in microseconds: 25 frames a second
    // gives 40000.
    Put_LE32(&m_Main_AVI_Header[0], static_cast<uint32_t>(CLng(1000000.0 / fr)));
    std::vector<uint8_t> block;
    // The blocks are joined in the order Read_Headers read them, since they go back to byte 0 as
    // one piece. Each of these two headers is 12 bytes: tag, size and type.
    for (const auto* part : {m_RIFF_Header.data(), m_hdrl_List_Header.data()}) block.insert(block.end(), part, part + 12);
    block.insert(block.end(), m_avih_Chunk_Header.begin(), m_avih_Chunk_Header.end());
    block.insert(block.end(), m_Main_AVI_Header.begin(), m_Main_AVI_Header.end());
    if (!Still_The_File_At_Its_Path()) return;
    m_file.write_at(0, block.data(), block.size());
}

// Searches up to ten blocks of 10,000 bytes after the headers for the first "ix00" and loads its
// table, replacing an earlier one. False means no tag was found or its header was cut short.
bool cls_AVI_handler::Find_OpenDML_index() {
    constexpr int64_t Block = 10000;
    const int64_t start = m_Headers_End;
    for (int64_t k = 0; k < 10; ++k) {
        const std::vector<uint8_t> bytes = m_file.read_bytes(start + k * Block, Block);
        const std::string text(bytes.begin(), bytes.end());
        const auto at = text.find("ix00");
        if (at == std::string::npos) {
            // A short block means the end of the file, so further blocks would hold nothing.
            if (bytes.size() < static_cast<size_t>(Block)) return false;
            continue;
        }
        // The standard index: its header (32 bytes), then (offset, size) pairs.
        const int64_t tag = start + k * Block + static_cast<int64_t>(at);
        std::array<uint8_t, 32> header{};
        if (m_file.read_at(tag, header.data(), header.size()) < header.size()) return false;
        const int64_t entries = LE32(&header[12]);
        // The 64-bit base is stored low half first. The offsets in the table count from it.
        m_OpenDML_Base = static_cast<int64_t>(LE32(&header[20])) | static_cast<int64_t>(LE32(&header[24])) << 32;
        // Each entry takes 8 bytes. The file size caps the request, so a damaged entry count
        // cannot ask for more than the file could hold.
        const std::vector<uint8_t> table = m_file.read_bytes(tag + 32, static_cast<size_t>(std::min<int64_t>(
                                                                              entries * 8, m_file.size())));
        m_OpenDML_Index.clear();
        // Stops at the last whole pair, so a table cut off in the middle of an entry is not read
        // past its end.
        for (size_t i = 0; i + 8 <= table.size(); i += 8)
            m_OpenDML_Index.emplace_back(LE32(&table[i]), LE32(&table[i + 4]));
        return true;
    }
    return false;
}

}  // namespace kv

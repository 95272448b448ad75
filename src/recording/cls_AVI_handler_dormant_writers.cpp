// Writing members of the recording object that nothing in the workstation calls: the capture
// station's chunks appended to an AVI recording, the AVI's RIFF header rewritten, the frame in
// the buffer written back, and the recording copied into a new qd2 file.
#include "recording/cls_AVI_handler.h"

#include "platform/dialogs.h"
#include "recording/vdv_converter.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/little_endian.h"
#include "support/text_helpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace kv {
namespace {

constexpr int32_t Input_Past_End = 62;
constexpr int64_t RIFF_Header_Size = 12;
constexpr int64_t Largest_RIFF_Size = 0xFFFFFFFF;

// A new file that is removed again unless it is kept.
class Partial_File {
public:
    Partial_File(cls_AVI_handler& writer, std::string path) : writer_(writer), path_(std::move(path)) {}
    ~Partial_File() {
        if (kept_) return;
        writer_.Close_File();
        std::error_code error;
        std::filesystem::remove(path_, error);
    }
    Partial_File(const Partial_File&) = delete;
    Partial_File& operator=(const Partial_File&) = delete;
    void Keep() { kept_ = true; }

private:
    cls_AVI_handler& writer_;
    std::string path_;
    bool kept_ = false;
};

// A name for the new recording while it is written: beside the target, with the suffix "qd2"
// (the writer lays out a qd file by its suffix), and used by no file.
std::string Unused_Partial_Path(const std::string& target) {
    const std::string stem = target.substr(0, target.size() - 4);  // without ".qd2"
    for (int n = 1;; ++n) {
        const std::string path = stem + ".converting" + (n > 1 ? "-" + std::to_string(n) : std::string()) + ".qd2";
        std::error_code error;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) return path;
    }
}

}  // namespace

void cls_AVI_handler::Require_Open_Kind(Recording_Kind kind, const char* what) const {
    if (!File_open()) Raise(errBadFileName);
    // The kind of the file that is open, whatever File_name says since.
    if (Kind_Of_Suffix(File_Suffix(m_file.path())) != kind)
        Raise(errInvalidCall, std::string("The open recording is no ") + what + " file");
}

// ---- Chunks appended to an AVI recording ----

bool cls_AVI_handler::Can_Append_Chunk() {
    Require_Open_Kind(Recording_Kind::AVI, "AVI");
    if (m_Read_only) Raise(errPermissionDenied);
    uint8_t riff[RIFF_Header_Size];
    if (m_file.read_at(0, riff, sizeof riff) < sizeof riff || std::memcmp(riff, "RIFF", 4) != 0)
        Raise(errInvalidCall, "The open file has no RIFF header");
    const int64_t riff_end = 8 + int64_t{LE32(riff + 4)};
    const int64_t length = m_file.size();
    // Data of odd size is followed by one pad byte.
    if (length != riff_end && !(riff_end % 2 == 1 && length == riff_end + 1)) {
        MsgBox("Can't append to " + m_File_name +
                   ": the file does not end where its RIFF chunk ends (it holds further RIFF chunks, or it is cut "
                   "short). Nothing was written.",
               platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    // A chunk that no walk over the chunks finds would be appended for nothing: neither this
    // object nor a later open would see it.
    if (!Chunk_Walk_Reaches(m_file, length)) {
        MsgBox("Can't append to " + m_File_name +
                   ": its chunks do not lead to its end (a chunk claims more bytes than it holds), so the new chunk "
                   "would never be found. Nothing was written.",
               platform::vbOKOnly | platform::vbExclamation);
        return false;
    }
    return Still_The_File_At_Its_Path();
}

int64_t cls_AVI_handler::Append_Chunk(const char* code, const std::string& data) {
    std::string chunk(code, 4);
    chunk.resize(8);
    Put_LE32(reinterpret_cast<uint8_t*>(chunk.data() + 4), static_cast<uint32_t>(data.size()));
    chunk += data;
    if (data.size() % 2) chunk += '\0';
    const int64_t offset = m_file.size();
    const int64_t riff_size = offset + static_cast<int64_t>(chunk.size()) - 8;
    if (riff_size > Largest_RIFF_Size) Raise(errOverflow, "The AVI file would outgrow its RIFF size");

    m_file.write_at(offset, chunk.data(), chunk.size());
    m_file.flush();
    // The size goes last: until it is written the RIFF chunk ends where it ended.
    m_file.read_filled(0, m_RIFF_Header.data(), m_RIFF_Header.size());
    Put_LE32(&m_RIFF_Header[4], static_cast<uint32_t>(riff_size));
    Rewrite_AVI_Header();
    m_RIFF_size = riff_size;
    m_File_size = m_file.size();
    return offset;
}

bool cls_AVI_handler::Append_DV_header() {
    if (!Can_Append_Chunk()) return false;
    VDV_header record;
    record.Magic("VNDV");
    record.Record_Length(static_cast<int32_t>(VDV_header::Size));
    const int64_t offset = Append_Chunk("VNHD", std::string(record.bytes.begin(), record.bytes.end()));
    m_Chunk_Positions.VNHD_Pos = offset + 1;
    return true;
}

bool cls_AVI_handler::Append_XML_header() {
    if (m_Read_only) {
        MsgBox("File is Read Only!", platform::vbOKOnly);
        return false;
    }
    if (!Can_Append_Chunk()) return false;
    Cls_XML_header& header = Header_Document();
    if (m_Pelk_header) header.Pelking(true);
    header.Create_Header();
    // The whole text, then the room every header rewrite puts behind its text; an even size,
    // since the chunk walk takes sizes as written.
    std::string data = header.XML_bytes();
    data.append(static_cast<size_t>(QD_Header_Padding), '\0');
    if (data.size() % 2) data += '\0';
    Append_Chunk("QDXM", data);
    Parse_Chunks();
    return true;
}

void cls_AVI_handler::Rewrite_AVI_Header() {
    Require_Open_Kind(Recording_Kind::AVI, "AVI");
    if (m_Read_only) Raise(errPermissionDenied);
    // A record that was never read would blank the file's first bytes.
    if (std::memcmp(m_RIFF_Header.data(), "RIFF", 4) != 0) Raise(errInvalidCall, "No RIFF header was read");
    if (!Still_The_File_At_Its_Path()) return;
    m_file.write_at(0, m_RIFF_Header.data(), m_RIFF_Header.size());
    m_file.flush();
}

// ---- The frame in the buffer written back ----

bool cls_AVI_handler::Rewrite_DV_frame() {
    if (!File_open()) Raise(errBadFileName);
    const Recording_Kind kind = Kind_Of_Suffix(File_Suffix(m_file.path()));
    if ((kind != Recording_Kind::AVI && kind != Recording_Kind::QD) || m_Frame_in_store == 0 || Frame_Data().empty())
        return false;
    if (m_Read_only) Raise(errPermissionDenied);
    if (!Still_The_File_At_Its_Path()) return false;
    if (kind == Recording_Kind::AVI) {
        // The chunk of the frame in store, which a later dropped frame does not change.
        const cls_IDX& entry = m_Video_Index.at(static_cast<size_t>(m_Frame_in_store - 1));
        if (m_Chunk_Buffer.size() != 8 + size_t{entry.dwChunkLength}) Raise(errInvalidCall);
        m_file.write_at(Video_Chunk_Offset(entry), m_Chunk_Buffer.data(), m_Chunk_Buffer.size());
    } else {
        // Only the stream read: the following streams' frames in the buffer may reach beyond
        // the end of the file.
        m_file.write_at(m_Frame_Position - 1, m_Frame_Data_Ptr, m_Frame_Data_Length);
    }
    m_file.flush();
    return true;
}

// ---- A copy as a new qd2 recording ----

std::string cls_AVI_handler::QD2_Target() const { return VDV_Converter::QD2_Path_Of(m_File_name); }

bool cls_AVI_handler::Convert_TO_QD2() {
    if (!File_open()) Raise(errBadFileName);
    const std::string source = m_file.path();
    const std::string target = QD2_Target();
    if (Same_File(source, target)) {
        MsgBox("Can't convert a file into itself: " + source, platform::vbOKOnly);
        return false;
    }

    const std::string partial = Unused_Partial_Path(target);
    cls_AVI_handler writer;
    writer.File_name(partial);
    if (!writer.Create_File()) return false;
    Partial_File cleanup(writer, partial);
    writer.Pelking(true);
    writer.Initiate_file();
    writer.Write_QDX_header();

    std::vector<uint8_t> frame(static_cast<size_t>(PAL_Frame_Bytes));
    for (int32_t f = 1; f <= m_num_frames; ++f) {
        // A dropped AVI frame repeats the frame before it, which the buffer still holds.
        const bool read = Read_Frame(f, 1);
        const std::span<const uint8_t> data = Frame_Data();
        if ((!read && f == 1) || data.empty())
            Raise(Input_Past_End, "Frame " + std::to_string(f) + " of " + source + " could not be read");
        const size_t taken = std::min(data.size(), frame.size());
        std::copy_n(data.data(), taken, frame.data());
        std::fill(frame.begin() + static_cast<std::ptrdiff_t>(taken), frame.end(), uint8_t{0});
        writer.Write_frame(frame);
    }
    writer.Header_Document().Frames_no(m_num_frames);
    if (!writer.Write_XML_header()) return false;
    writer.Close_File();

    std::error_code error;
    std::filesystem::rename(partial, target, error);
    if (error) Raise(errPathFileAccess, "Can't replace " + target + ": " + error.message());
    cleanup.Keep();
    return true;
}

}  // namespace kv

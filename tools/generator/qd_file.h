#pragma once
// The layout of a qd recording (suffix "qd2" or "qd1"; one format):
//
//   offset 0       the 20-byte file header: "QDX1", data offset (32-bit), 0, XML length
//                  (32-bit), 0; numbers little-endian
//   offset 20      the XML header text, one Latin-1 byte per character, no terminator,
//                  followed by 100 zero bytes; zeros up to the marker
//   offset 99999   the marker "hdrend"
//   offset 100005  the frames: frame f (1-based) of stream s (1-based) of S streams begins at
//                  data offset + ((f - 1) x S + (s - 1)) x frame bytes
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace kv::tools {

namespace qd_layout {
constexpr int64_t File_Header_Size = 20;
constexpr int64_t XML_Offset = 20;
constexpr int64_t XML_Padding = 100;
constexpr int64_t Marker_Offset = 99999;
constexpr const char* Marker = "hdrend";
constexpr int64_t Data_Offset = 100005;
constexpr size_t Frame_Bytes = 144000;
// The longest header text that leaves room for its 100 zero bytes before the marker.
constexpr int64_t Max_XML_Bytes = Marker_Offset - XML_Offset - XML_Padding;
}  // namespace qd_layout

// What goes into the file header and header area. The defaults are what the capture station
// and the workstation's own writer lay out; tests change them to make unusual files.
struct QD_Header_Layout {
    std::string magic = "QDX1";           // exactly 4 bytes are written (padded with zeros)
    int64_t data_offset = qd_layout::Data_Offset;
    uint32_t unused_8 = 0;
    uint32_t unused_16 = 0;
    std::optional<int32_t> xml_length_field;  // default: the text's byte count
    bool write_marker = true;
};

int64_t QD_Frame_Offset(int64_t data_offset, int64_t frame, int stream, int streams,
                        size_t frame_bytes = qd_layout::Frame_Bytes);

// Writes one qd file: the header area when constructed, then frames at their places. The file
// is created (an existing one is replaced). Failures throw std::system_error or
// std::invalid_argument.
class QD_File_Writer {
public:
    // `xml_text` is UTF-8 and is stored as Latin-1. Throws std::invalid_argument when the text
    // and its padding do not end before the marker (or the data offset, without marker).
    QD_File_Writer(const std::string& path, const std::string& xml_text, int streams,
                   const QD_Header_Layout& layout = {}, size_t frame_bytes = qd_layout::Frame_Bytes);
    ~QD_File_Writer();
    QD_File_Writer(const QD_File_Writer&) = delete;
    QD_File_Writer& operator=(const QD_File_Writer&) = delete;

    int streams() const { return streams_; }
    int64_t data_offset() const { return layout_.data_offset; }
    size_t frame_bytes() const { return frame_bytes_; }
    int64_t Frame_Offset(int64_t frame, int stream) const;

    // Frame `frame` of stream `stream` (frame_bytes bytes).
    void Write_Frame(int64_t frame, int stream, const uint8_t* bytes);
    // The next frame in file order: stream 1 to S of frame 1, then of frame 2, and so on.
    void Append_Frame(const uint8_t* bytes);
    // Makes the file as long as `frames` frames per stream need, without writing them: the
    // frames not written read as zero bytes and take no disk space where the file system
    // supports sparse files.
    void Extend_To_Frames(int64_t frames);
    void Close();

private:
    void Write_At(int64_t offset, const void* bytes, size_t size);

    std::string path_;
    int fd_ = -1;
    int streams_;
    QD_Header_Layout layout_;
    size_t frame_bytes_;
    int64_t appended_ = 0;
};

}  // namespace kv::tools

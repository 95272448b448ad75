/*
 * Creates a recording file and puts DV frames at computed places in it. The constructor checks its
 * arguments, writes the header area and sizes the file up to the first frame; after that, frames
 * may be written in any order or appended one by one. Both ways compute the place with the same
 * offset formula and write through one positional routine, so no file position is shared between
 * calls. Once closed, the object refuses further writes.
 */
#include "generator/qd_file.h"

#include "support/text_codec.h"

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <stdexcept>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace kv::tools {

namespace {

// Least significant byte first on any host: 100005 (0x000186A5) is stored as A5 86 01 00.
void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}

[[noreturn]] void Fail_Errno(const std::string& what) { throw std::system_error(errno, std::generic_category(), what); }

}  // namespace

// With data offset 100005, two streams and 144000-byte frames, frame 3 of stream 2 has five frames
// before it and starts at 820005.
int64_t QD_Frame_Offset(int64_t data_offset, int64_t frame, int stream, int streams, size_t frame_bytes) {
    if (frame < 1 || stream < 1 || stream > streams) throw std::out_of_range("no such frame or stream");
    return data_offset + ((frame - 1) * streams + (stream - 1)) * static_cast<int64_t>(frame_bytes);
}

QD_File_Writer::QD_File_Writer(const std::string& path, const std::string& xml_text, int streams,
                               const QD_Header_Layout& layout, size_t frame_bytes)
    : path_(path), streams_(streams), layout_(layout), frame_bytes_(frame_bytes) {
    using namespace qd_layout;
    if (streams < 1) throw std::invalid_argument("a recording has at least one stream");
    if (layout.data_offset < File_Header_Size || layout.data_offset > UINT32_MAX)
        throw std::invalid_argument("the data offset must lie after the file header and fit 32 bits");
    // Converted before it is measured, because a character such as é takes two bytes in UTF-8 but
    // one in Latin-1.
    const std::string text = Utf8_To_Latin1(xml_text);
    const int64_t text_end = XML_Offset + static_cast<int64_t>(text.size()) + XML_Padding;
    // Text and padding may end exactly at the limit: with the marker, 99879 bytes of text still
    // fit.
    const int64_t limit = layout.write_marker ? Marker_Offset : layout.data_offset;
    if (text_end > limit || (layout.write_marker && layout.data_offset < Marker_Offset + 6))
        throw std::invalid_argument("the header text of " + std::to_string(text.size()) +
                                    " bytes does not fit before the frames");

    // O_TRUNC empties an existing file, so the argument checks above come first and a refused call
    // leaves it untouched.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) Fail_Errno("cannot create " + path);

    uint8_t header[File_Header_Size] = {};
    std::memcpy(header, layout.magic.data(), std::min<size_t>(layout.magic.size(), 4));
    Put32(header + 4, static_cast<uint32_t>(layout.data_offset));
    Put32(header + 8, layout.unused_8);
    Put32(header + 12, static_cast<uint32_t>(layout.xml_length_field.value_or(static_cast<int32_t>(text.size()))));
    Put32(header + 16, layout.unused_16);
    Write_At(0, header, sizeof header);
    Write_At(XML_Offset, text.data(), text.size());
    // The padding and the unused room up to the frames stay zero: the file is written from
    // empty, and the last byte before the frames gives it its length.
    const std::vector<uint8_t> zeros(XML_Padding, 0);
    Write_At(XML_Offset + static_cast<int64_t>(text.size()), zeros.data(), zeros.size());
    if (layout.write_marker) Write_At(Marker_Offset, Marker, 6);
    if (::ftruncate(fd_, layout.data_offset) != 0) Fail_Errno("cannot size " + path);
}

QD_File_Writer::~QD_File_Writer() {
    if (fd_ >= 0) ::close(fd_);
}

int64_t QD_File_Writer::Frame_Offset(int64_t frame, int stream) const {
    return QD_Frame_Offset(layout_.data_offset, frame, stream, streams_, frame_bytes_);
}

void QD_File_Writer::Write_Frame(int64_t frame, int stream, const uint8_t* bytes) {
    Write_At(Frame_Offset(frame, stream), bytes, frame_bytes_);
}

void QD_File_Writer::Append_Frame(const uint8_t* bytes) {
    // With two streams and five frames appended, the next is frame 3, stream 2. The count moves
    // only after a successful write, and direct Write_Frame calls do not move it.
    Write_Frame(appended_ / streams_ + 1, static_cast<int>(appended_ % streams_) + 1, bytes);
    ++appended_;
}

void QD_File_Writer::Extend_To_Frames(int64_t frames) {
    const int64_t length = layout_.data_offset + frames * streams_ * static_cast<int64_t>(frame_bytes_);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail_Errno("cannot examine " + path_);
    // Only ever lengthens the file, so frames already written beyond that length are kept.
    if (info.st_size < length && ::ftruncate(fd_, length) != 0) Fail_Errno("cannot extend " + path_);
}

void QD_File_Writer::Close() {
    if (fd_ < 0) return;
    const int fd = fd_;
    // Cleared before closing, so that the destructor does not close the descriptor again if close
    // reports an error.
    fd_ = -1;
    if (::close(fd) != 0) Fail_Errno("cannot close " + path_);
}

void QD_File_Writer::Write_At(int64_t offset, const void* bytes, size_t size) {
    if (fd_ < 0) throw std::logic_error("the recording is closed");
    const auto* p = static_cast<const uint8_t*>(bytes);
    while (size > 0) {
        // pwrite may write less than asked, so pointer, size and offset advance together until
        // nothing is left.
        const ssize_t n = ::pwrite(fd_, p, size, offset);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail_Errno("cannot write " + path_);
        }
        p += n;
        size -= static_cast<size_t>(n);
        offset += n;
    }
}

}  // namespace kv::tools

// Saving a section as a BMP file.
#include "support/cDIBSection.h"

#include "platform/system_error_text.h"
#include "support/errors.h"
#include "support/little_endian.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kv {
namespace {

constexpr uint32_t File_Header_Size = 14;
constexpr uint32_t Header_Block_Size = sizeof(BITMAPINFO);  // the header and its colour entry
constexpr uint32_t Pixels_Offset = File_Header_Size + Header_Block_Size;
// The pixel offset written to the file is 14 + 44 = 58. The check stops the build if BITMAPINFO
// ever gets another size, for instance through padding.
static_assert(Pixels_Offset == 58);

// Writes all of `count` bytes unless the file refuses; the number written.
size_t Write_All(int fd, const uint8_t* bytes, size_t count) {
    size_t written = 0;
    while (written < count) {
        // One write may take only part of the data, so each round continues behind the bytes
        // already accepted.
        const ssize_t n = ::write(fd, bytes + written, count - written);
        // A call interrupted by a signal has written nothing and is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        // Zero ends the loop as well, or a file that accepts nothing would keep it running
        // forever.
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    return written;
}

}  // namespace

bool cDIBSection::SavePicture(const std::string& file_name) { return Write_Bitmap_File(DIBSectionBitsPtr(), file_name); }

bool cDIBSection::Write_Bitmap_File(const uint8_t* bits, const std::string& file_name) {
    const int fd = ::open(file_name.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    // Taken at once, because later library calls may change errno.
    const int error = errno;
    if (fd < 0)
        Raise_From(Class_Error_Source("cDIBSection"), 17,
                   Win_Error_Message(platform::System_Error_Code_Of_Errno(error)));

    const uint32_t image_size = info_.bmiHeader.biSizeImage;
    std::array<uint8_t, File_Header_Size> file_header{};
    Put_LE16(&file_header[0], 0x4D42);  // "BM"
    // A picture of 2 x 2 pixels has a stride of 8, so 16 bytes of pixels and a file size of 74.
    Put_LE32(&file_header[2], image_size + Pixels_Offset);
    Put_LE32(&file_header[6], 0);
    Put_LE32(&file_header[10], Pixels_Offset);
    std::array<uint8_t, Header_Block_Size> header_block{};
    const auto header = Bitmap_Info_Header_Bytes(info_.bmiHeader);
    std::copy(header.begin(), header.end(), header_block.begin());
    // The information header fills bytes 0 to 39, so the colour entry follows at 40.
    Put_LE32(&header_block[40], info_.bmiColors[0]);

    bool complete = false;
    // Each part is written only when the one before it is complete, so a partly written file is
    // cut off at the first failure and has no gaps.
    size_t written = Write_All(fd, file_header.data(), file_header.size());
    if (!Write_Failed(true, file_header.size(), written)) {
        written = Write_All(fd, header_block.data(), header_block.size());
        if (!Write_Failed(true, header_block.size(), written)) {
            // Without pixel memory there is nothing to write the pixels from.
            written = bits == nullptr ? 0 : Write_All(fd, bits, image_size);
            // Without pixel memory this succeeds only if the header asks for no pixel bytes
            // either.
            complete = !Write_Failed(bits != nullptr || image_size == 0, image_size, written);
        }
    }
    ::close(fd);
    return complete;
}

std::string cDIBSection::Win_Error_Message(int32_t code) {
    constexpr size_t Buffer_Characters = 256;
    return platform::System_Error_Message(code).value_or(std::string()).substr(0, Buffer_Characters);
}

bool cDIBSection::Write_Failed(bool result, size_t asked, size_t written) { return !result || asked != written; }

}  // namespace kv

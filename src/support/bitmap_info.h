#pragma once
// The bitmap information header of device-independent bitmaps, as AVI files and DV decoding
// formats store it (40 bytes, little-endian on disk).
#include <array>
#include <cstdint>

namespace kv {

struct BITMAPINFOHEADER {
    uint32_t biSize = 0;
    int32_t biWidth = 0;
    int32_t biHeight = 0;  // positive: rows bottom-up
    uint16_t biPlanes = 0;
    uint16_t biBitCount = 0;
    uint32_t biCompression = 0;  // BI_RGB or a FourCC
    uint32_t biSizeImage = 0;
    int32_t biXPelsPerMeter = 0;
    int32_t biYPelsPerMeter = 0;
    uint32_t biClrUsed = 0;
    uint32_t biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

inline constexpr uint32_t BI_RGB = 0;

// The header followed by one colour entry, which a 24-bit picture does not use.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    uint32_t bmiColors[1] = {0};
};

// A header of one plane, no resolution and no colour counts.
inline BITMAPINFOHEADER Bitmap_Info_Header(int32_t width, int32_t height, uint16_t bit_count, uint32_t compression,
                                           uint32_t image_size) {
    BITMAPINFOHEADER header;
    header.biSize = 40;
    header.biWidth = width;
    header.biHeight = height;
    header.biPlanes = 1;
    header.biBitCount = bit_count;
    header.biCompression = compression;
    header.biSizeImage = image_size;
    return header;
}

// The header as read from 40 little-endian bytes.
BITMAPINFOHEADER Bitmap_Info_Header_From_Bytes(const uint8_t* bytes);
// The header as 40 little-endian bytes, as files hold it.
std::array<uint8_t, 40> Bitmap_Info_Header_Bytes(const BITMAPINFOHEADER& header);

}  // namespace kv

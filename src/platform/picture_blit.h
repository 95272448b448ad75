#pragma once
// Painting a 24-bit picture (picture_view.h) straight into a 32-bit image, stretched to the
// nearest pixel as the platform's stretching renderer does, without a painter: no temporary
// conversion of the picture, no allocation. The field display paints every field this way
// into the window's picture when that picture is a 32-bit image.
#include "platform/picture_view.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kv::platform {

// The 24-bit pixel at `p` as an opaque 32-bit colour of those images.
inline std::uint32_t Opaque_Pixel(const std::uint8_t* p) {
    return 0xFF000000u | static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}
// The same, reading four bytes: only where another byte of the picture's memory follows the pixel.
inline std::uint32_t Opaque_Pixel_Wide(const std::uint8_t* p) {
    std::uint32_t value;
    std::memcpy(&value, p, sizeof value);
    return (value & 0x00FFFFFFu) | 0xFF000000u;
}

// The nearest-pixel mapping of a stretch of a source `source_width` x `source_height` over
// `destination`: for each column of `visible` (a part of `destination`) the byte offset of the
// source pixel under its centre, and for a destination row the source row under its centre.
std::vector<std::ptrdiff_t> Nearest_Column_Offsets(int source_width, const QRect& destination, const QRect& visible);
int Nearest_Source_Row(int source_height, const QRect& destination, int y);

// True for the image formats Stretch_Into_Image writes: RGB32, ARGB32 and premultiplied ARGB32.
bool Is_Blit_Target(const QImage& image);

// Stretches the whole of `source` over `destination` of `image` (the part inside the image is
// written; every pixel is opaque). Each pixel takes the source pixel under its centre. False,
// and nothing written, when the image is not a blit target or the source is not usable.
bool Stretch_Into_Image(ConstPictureView source, QImage& image, const QRect& destination);

}  // namespace kv::platform

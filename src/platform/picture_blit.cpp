/*
 * Copies a 24-bit picture into a 32-bit image by nearest pixel. Stretch_Into_Image clips the
 * destination to the image, works out the source offset of each visible column once, then finds a
 * source row for each visible line. Both mappings count from the full destination, not the clipped
 * part, so clipping does not shift or rescale the picture.
 */
#include "platform/picture_blit.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace kv::platform {

bool Is_Blit_Target(const QImage& image) {
    switch (image.format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied: return true;
        default: return false;
    }
}

std::vector<std::ptrdiff_t> Nearest_Column_Offsets(int source_width, const QRect& destination, const QRect& visible) {
    const auto dw = static_cast<std::int64_t>(destination.width());
    std::vector<std::ptrdiff_t> offsets(static_cast<std::size_t>(std::max(0, visible.width())));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const std::int64_t dx = x - destination.left();
        // Twice the centre position keeps this in whole numbers: 4 source columns over 8 give
        // column 3 the source (7 * 4) / 16 = 1, and the last one (15 * 4) / 16 = 3, still inside
        // the source.
        const auto sx = static_cast<std::ptrdiff_t>((2 * dx + 1) * source_width / (2 * dw));
        offsets[static_cast<std::size_t>(x - visible.left())] = sx * kBytesPerPixel;
    }
    return offsets;
}

int Nearest_Source_Row(int source_height, const QRect& destination, int y) {
    const std::int64_t dy = y - destination.top();
    return static_cast<int>((2 * dy + 1) * source_height / (2 * static_cast<std::int64_t>(destination.height())));
}

bool Stretch_Into_Image(ConstPictureView source, QImage& image, const QRect& destination) {
    if (!Is_Blit_Target(image) || !is_usable(source)) return false;
    const QRect visible = destination.intersected(image.rect());
    // Nothing to paint counts as success. Past this point column_offset has at least one entry,
    // which front() and back() need.
    if (visible.isEmpty()) return true;
    const std::vector<std::ptrdiff_t> column_offset = Nearest_Column_Offsets(source.width, destination, visible);
    // Every pixel but the source row's last may be read four bytes wide.
    const std::ptrdiff_t last_pixel = static_cast<std::ptrdiff_t>(source.width - 1) * kBytesPerPixel;
    // With equal widths the mapping reduces to dx itself, so neighbouring columns lie 3 bytes
    // apart. The height may still be stretched.
    const bool unstretched = destination.width() == source.width;
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const std::uint8_t* row = source.row(Nearest_Source_Row(source.height, destination, y));
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + visible.left();
        if (unstretched) {
            // Column for column: one pass along the row.
            const std::uint8_t* p = row + column_offset.front();
            const std::uint8_t* end = row + column_offset.back();
            // Stops before the last visible pixel, the only one that can be the row's last. In a
            // row without padding, a four-byte read there would run past the row.
            for (; p < end; p += kBytesPerPixel) *out++ = Opaque_Pixel_Wide(p);
            *out = p == row + last_pixel ? Opaque_Pixel(p) : Opaque_Pixel_Wide(p);
            continue;
        }
        for (const std::ptrdiff_t offset : column_offset)
            *out++ = offset == last_pixel ? Opaque_Pixel(row + offset) : Opaque_Pixel_Wide(row + offset);
    }
    return true;
}

}  // namespace kv::platform

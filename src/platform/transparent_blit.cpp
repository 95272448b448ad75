#include "platform/transparent_blit.h"

#include "platform/picture_blit.h"

#include <cstdint>
#include <vector>

namespace kv::platform {

bool Transparent_Blit(ConstPictureView source, QImage& image, const QRect& destination, Key_Colour key) {
    if (!Is_Blit_Target(image) || !is_usable(source)) return false;
    const QRect visible = destination.intersected(image.rect());
    if (visible.isEmpty()) return true;
    const auto dw = static_cast<std::int64_t>(destination.width());
    const auto dh = static_cast<std::int64_t>(destination.height());
    // The source column under the centre of each destination column, as a byte offset.
    std::vector<std::ptrdiff_t> column_offset(static_cast<std::size_t>(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const std::int64_t dx = x - destination.left();
        const auto sx = static_cast<std::ptrdiff_t>((2 * dx + 1) * source.width / (2 * dw));
        column_offset[static_cast<std::size_t>(x - visible.left())] = sx * kBytesPerPixel;
    }
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const std::int64_t dy = y - destination.top();
        const auto sy = static_cast<int>((2 * dy + 1) * source.height / (2 * dh));
        const std::uint8_t* row = source.row(sy);
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + visible.left();
        for (const std::ptrdiff_t offset : column_offset) {
            const std::uint8_t* p = row + offset;
            // Bytes blue, green, red.
            if (p[2] != key.red || p[1] != key.green || p[0] != key.blue) *out = Opaque_Pixel(p);
            ++out;
        }
    }
    return true;
}

}  // namespace kv::platform

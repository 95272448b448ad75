#include "platform/transparent_blit.h"

#include "platform/picture_blit.h"

#include <cstdint>
#include <vector>

namespace kv::platform {

bool Transparent_Blit(ConstPictureView source, QImage& image, const QRect& destination, Key_Colour key) {
    if (!Is_Blit_Target(image) || !is_usable(source)) return false;
    const QRect visible = destination.intersected(image.rect());
    if (visible.isEmpty()) return true;
    const std::vector<std::ptrdiff_t> column_offset = Nearest_Column_Offsets(source.width, destination, visible);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const std::uint8_t* row = source.row(Nearest_Source_Row(source.height, destination, y));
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

/*
 * Maps each destination pixel back to a fractional source position and blends the four bytes
 * around it, colour by colour. The source is read while the destination is being written, so the
 * two need separate memory.
 */
#include "platform/picture_resample.h"

#include <algorithm>
#include <cmath>

namespace kv::platform {
namespace {

// Nearest 32-bit integer, an exact half to the even one (the default rounding mode).
long Round_Even(double value) { return std::lrint(value); }

}  // namespace

void Resample_Bilinear(ConstPictureView source, PictureView destination) {
    require_usable(source, "resample source");
    require_usable(destination, "resample destination");
    const int w = destination.width;
    const int h = destination.height;
    // Dividing by w rather than w - 1 leaves room for the right-hand neighbour: from 5 columns to
    // 8 the scale is 4 / 8 = 0.5, so x = 7 samples 3.5 and blends columns 3 and 4 equally. Rows
    // work the same way.
    const auto x_scale = static_cast<float>(static_cast<double>(source.width - 1) / w);
    const auto y_scale = static_cast<float>(static_cast<double>(source.height - 1) / h);

    for (int y = 0; y < h; ++y) {
        const float fy = y_scale * static_cast<float>(y);
        const auto iy = static_cast<int>(std::floor(fy));
        const float dy = fy - static_cast<float>(iy);
        for (int x = 0; x < w; ++x) {
            const float fx = x_scale * static_cast<float>(x);
            const auto ix = static_cast<int>(std::floor(fx));
            const float dx = fx - static_cast<float>(ix);
            for (int c = 0; c < kBytesPerPixel; ++c) {
                // Between the two rows, for the left and the right column.
                long between_rows[2];
                for (int column = 0; column < 2; ++column) {
                    const std::ptrdiff_t byte = static_cast<std::ptrdiff_t>(ix + column) * kBytesPerPixel + c;
                    const auto lower = static_cast<float>(memory_byte(source, byte, iy));
                    const auto upper = static_cast<float>(memory_byte(source, byte, iy + 1));
                    // This rounding is part of the result: 10 and 13 at dy = 0.5 give 11.5, hence
                    // 12, and that whole number enters the second blend. Joining the two steps in
                    // one expression would change some bytes.
                    between_rows[column] = Round_Even(static_cast<double>(1.0f - dy) * lower +
                                                      static_cast<double>(dy) * upper);
                }
                const long value = Round_Even(static_cast<double>(1.0f - dx) * static_cast<double>(between_rows[0]) +
                                              static_cast<double>(dx) * static_cast<double>(between_rows[1]));
                memory_byte(destination, static_cast<std::ptrdiff_t>(x) * kBytesPerPixel + c, y) =
                    static_cast<std::uint8_t>(std::clamp(value, 0L, 255L));
            }
        }
    }
}

}  // namespace kv::platform

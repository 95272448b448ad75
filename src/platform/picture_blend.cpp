/*
 * Combines pictures of equal size in two ways: LBlend picks whole pixels by brightness, ABlend
 * mixes byte by byte. Both finish their checks before the first write, so an exception leaves the
 * target as it was. Only the pixel bytes of a row are visited, not its padding.
 */
#include "platform/picture_ops.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kv::platform {
namespace {

// Luminance of a B,G,R pixel in 256ths (ITU-R BT.601 weights).
int luminance(const std::uint8_t* bgr) { return 29 * bgr[0] + 150 * bgr[1] + 77 * bgr[2]; }

}  // namespace

void LBlend(ConstPictureView source, PictureView target, int mode) {
    require_usable(source, "blend source");
    require_usable(target, "blend target");
    require_same_size(source, target, "blend");
    if (mode != kBlendLighter && mode != kBlendDarker)
        throw std::invalid_argument("Blend mode must be 1 or 2, not " + std::to_string(mode));
    for (int y = 0; y < target.height; ++y) {
        const std::uint8_t* in = source.row(y);
        std::uint8_t* out = target.row(y);
        for (int x = 0; x < target.width; ++x, in += kBytesPerPixel, out += kBytesPerPixel) {
            // The weights add up to 256 and both sides carry that factor, so no division is
            // needed. On equal luminance neither mode copies and the target pixel stays.
            const int difference = luminance(in) - luminance(out);
            if (mode == kBlendLighter ? difference > 0 : difference < 0) std::copy(in, in + kBytesPerPixel, out);
        }
    }
}

void ABlend(ConstPictureView source, PictureView target, ConstPictureView reference, int factor) {
    require_usable(source, "blend source");
    require_usable(target, "blend target");
    require_usable(reference, "blend reference");
    require_same_size(source, target, "blend");
    require_same_size(reference, target, "blend");
    // With the weight in 0..100 the sum below is at most 25550, which gives 255 and fits the byte.
    const int weight = std::clamp(factor, 0, 100);
    const auto row_bytes = static_cast<std::ptrdiff_t>(target.width) * kBytesPerPixel;
    for (int y = 0; y < target.height; ++y) {
        const std::uint8_t* a = source.row(y);
        const std::uint8_t* b = reference.row(y);
        std::uint8_t* out = target.row(y);
        // Adding 50 rounds to nearest: 200 and 101 at weight 25 give (5000 + 7575 + 50) / 100 =
        // 126. Each byte depends only on bytes at its own position, so target may be an input.
        for (std::ptrdiff_t i = 0; i < row_bytes; ++i)
            out[i] = static_cast<std::uint8_t>((a[i] * weight + b[i] * (100 - weight) + 50) / 100);
    }
}

}  // namespace kv::platform

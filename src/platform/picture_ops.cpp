#include "platform/picture_ops.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kv::platform {
namespace {

// Square tiles keep both the rows read and the rows written of a turn in the cache.
constexpr int kTurnTile = 32;

}  // namespace

int field_source_row(int row, int field, int height) {
    int source = 0;
    if (field == kLaterField) {
        source = row & ~1;
    } else {
        source = (row % 2 == 1) ? row : std::max(row - 1, 1);
    }
    return std::min(source, height - 1);
}

void deinterlaceFrame2(ConstPictureView source, PictureView destination, int field) {
    require_usable(source, "field source");
    require_usable(destination, "field destination");
    require_same_size(source, destination, "field extraction");
    if (field != kEarlierField && field != kLaterField)
        throw std::invalid_argument("Field must be 1 or 2, not " + std::to_string(field));
    const bool in_place = source.bits == destination.bits && source.stride == destination.stride;
    if (!in_place && overlaps(source, destination))
        throw std::invalid_argument("Field source and destination overlap");

    const auto row_bytes = static_cast<std::size_t>(source.width) * kBytesPerPixel;
    // Top-down order: every row read is either its own row or one row above, which (in place)
    // is a field line that was left as it was.
    for (int y = 0; y < destination.height; ++y) {
        const std::uint8_t* from = source.row(field_source_row(y, field, source.height));
        std::uint8_t* to = destination.row(y);
        if (from != to) std::memcpy(to, from, row_bytes);
    }
}

void Double_Memory_Rows(ConstPictureView source, PictureView target, int first_row) {
    require_usable(source, "line doubling source");
    require_usable(target, "line doubling target");
    require_same_size(source, target, "line doubling");
    if (source.stride != target.stride) throw std::invalid_argument("Pictures of different row strides: line doubling");
    if (overlaps(source, target)) throw std::invalid_argument("Line doubling source and target overlap");
    if (first_row < 0) throw std::invalid_argument("First row below 0: line doubling");
    std::memcpy(target.bits, source.bits, source.size_bytes());
    const auto row_bytes = static_cast<std::size_t>(source.stride);
    for (int i = first_row; i <= source.height - 2; i += 2)
        std::memcpy(target.bits + static_cast<std::ptrdiff_t>(i + 1) * target.stride,
                    source.bits + static_cast<std::ptrdiff_t>(i) * source.stride, row_bytes);
}

void Rotate90(ConstPictureView source, PictureView destination) {
    require_usable(source, "turn source");
    require_usable(destination, "turn destination");
    if (destination.width != source.height || destination.height != source.width)
        throw std::invalid_argument("The turned picture must be " + std::to_string(source.height) + " x " +
                                    std::to_string(source.width));
    if (overlaps(source, destination)) throw std::invalid_argument("Turn source and destination overlap");

    // Source pixel (x, y from the top) goes to destination (height - 1 - y, x). Source rows
    // are bottom-up, so memory row m of the source (m = height - 1 - y) becomes destination
    // column m, and source column x becomes destination row x from the top.
    for (int x0 = 0; x0 < source.width; x0 += kTurnTile) {
        const int x1 = std::min(x0 + kTurnTile, source.width);
        for (int m0 = 0; m0 < source.height; m0 += kTurnTile) {
            const int m1 = std::min(m0 + kTurnTile, source.height);
            for (int x = x0; x < x1; ++x) {
                std::uint8_t* out = destination.row(x) + static_cast<std::ptrdiff_t>(m0) * kBytesPerPixel;
                const std::uint8_t* in = source.bits + static_cast<std::ptrdiff_t>(m0) * source.stride +
                                         static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
                for (int m = m0; m < m1; ++m, out += kBytesPerPixel, in += source.stride) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                }
            }
        }
    }
}

void FlipImageRGB24(PictureView picture) {
    require_usable(picture, "mirror");
    for (int y = 0; y < picture.height; ++y) {
        std::uint8_t* left = picture.row(y);
        std::uint8_t* right = left + static_cast<std::ptrdiff_t>(picture.width - 1) * kBytesPerPixel;
        for (; left < right; left += kBytesPerPixel, right -= kBytesPerPixel) std::swap_ranges(left, left + 3, right);
    }
}

std::string_view BlendVersion() {
    static const std::string text = [] {
        std::string t = "Kelvaron picture routines 1.0 (fields, turn, mirror, blends)";
        t.resize(kBlendVersionLength, ' ');
        return t;
    }();
    return text;
}

}  // namespace kv::platform

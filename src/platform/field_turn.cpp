#include "platform/field_turn.h"

#include "platform/picture_blit.h"
#include "platform/picture_ops.h"

#include <cstring>
#include <stdexcept>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <vector>

namespace kv::platform {
namespace {

inline void copy_pixel(std::uint8_t* to, const std::uint8_t* from) { std::memcpy(to, from, kBytesPerPixel); }

// Four bytes at once where a fourth byte after the pixel may be read and written: the byte
// written beyond the pixel is the next pixel's first byte, which is written right after.
inline void copy_pixel_wide(std::uint8_t* to, const std::uint8_t* from) {
    std::uint32_t value;
    std::memcpy(&value, from, sizeof value);
    std::memcpy(to, &value, sizeof value);
}

}  // namespace

void Turn_Field(ConstPictureView frame, PictureView turned, int field) {
    require_usable(frame, "field source");
    require_usable(turned, "turn destination");
    if (turned.width != frame.height || turned.height != frame.width)
        throw std::invalid_argument("The turned field must be " + std::to_string(frame.height) + " x " +
                                    std::to_string(frame.width));
    if (field != kEarlierField && field != kLaterField)
        throw std::invalid_argument("Field must be 1 or 2, not " + std::to_string(field));
    if (overlaps(frame, turned)) throw std::invalid_argument("Field source and turn destination overlap");

    // Column c of the turned picture is row height - 1 - c of the full-height field, which
    // repeats a line of the frame.
    const int columns = turned.width;
    std::vector<const std::uint8_t*> line_of_column(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        line_of_column[static_cast<std::size_t>(c)] = frame.row(field_source_row(frame.height - 1 - c, field, frame.height));

    // Row x of the turned picture is column x of the frame. Rows are walked in order: the few
    // hundred frame lines that one row reads stay in the cache for the rows after it.
    for (int x = 0; x < turned.height; ++x) {
        std::uint8_t* out = turned.row(x);
        const std::ptrdiff_t offset = static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
        // Reading four bytes is safe except for the frame's last column, whose fourth byte may
        // lie beyond the picture's memory.
        const bool wide_reads = x + 1 < frame.width || frame.stride > static_cast<std::ptrdiff_t>(frame.width) * 3;
        int c = 0;
        if (wide_reads)
            for (; c + 1 < columns; ++c, out += kBytesPerPixel)
                copy_pixel_wide(out, line_of_column[static_cast<std::size_t>(c)] + offset);
        for (; c < columns; ++c, out += kBytesPerPixel) copy_pixel(out, line_of_column[static_cast<std::size_t>(c)] + offset);
    }
}

namespace {

// The box is painted and then shown, not read back: its rows go past the cache where the
// processor can do that.
inline void put_pixel(std::uint32_t* to, std::uint32_t value) {
#if defined(__SSE2__)
    _mm_stream_si32(reinterpret_cast<int*>(to), static_cast<int>(value));
#else
    *to = value;
#endif
}

inline void end_of_stores() {
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

}  // namespace

bool Turn_Field_Into_Image(ConstPictureView frame, int field, QImage& image, const QRect& destination) {
    require_usable(frame, "field source");
    if (field != kEarlierField && field != kLaterField)
        throw std::invalid_argument("Field must be 1 or 2, not " + std::to_string(field));
    if (!Is_Blit_Target(image)) return false;
    const QRect visible = destination.intersected(image.rect());
    if (visible.isEmpty()) return true;
    // The turned field is frame.height wide and frame.width high.
    const auto dw = static_cast<std::int64_t>(destination.width());
    const auto dh = static_cast<std::int64_t>(destination.height());
    // Column X of the image shows column c of the turned field: a line of the frame.
    std::vector<const std::uint8_t*> line_of_column(static_cast<std::size_t>(visible.width()));
    for (int x = visible.left(); x <= visible.right(); ++x) {
        const std::int64_t dx = x - destination.left();
        const auto c = static_cast<int>((2 * dx + 1) * frame.height / (2 * dw));
        line_of_column[static_cast<std::size_t>(x - visible.left())] =
            frame.row(field_source_row(frame.height - 1 - c, field, frame.height));
    }
    // Row Y of the image shows row r of the turned field: column r of the frame, at this byte
    // offset in every line. Four bytes may be read there except in the frame's last column.
    const auto offset_of_row = [&](int y) {
        const std::int64_t dy = y - destination.top();
        return static_cast<std::ptrdiff_t>((2 * dy + 1) * frame.width / (2 * dh)) * kBytesPerPixel;
    };
    const std::ptrdiff_t last_column = static_cast<std::ptrdiff_t>(frame.width - 1) * kBytesPerPixel;
    const bool padded = frame.stride > static_cast<std::ptrdiff_t>(frame.width) * kBytesPerPixel;
    const auto pixel = [&](const std::uint8_t* line, std::ptrdiff_t offset) {
        return offset != last_column || padded ? Opaque_Pixel_Wide(line + offset) : Opaque_Pixel(line + offset);
    };

    // Four rows at a time: each line is read once for four neighbouring pixels of it.
    constexpr int kRows = 4;  // the loop below writes out0 to out3
    int y = visible.top();
    for (; y + kRows - 1 <= visible.bottom(); y += kRows) {
        std::ptrdiff_t offset[kRows];
        std::uint32_t* out[kRows];
        bool wide = true;
        for (int k = 0; k < kRows; ++k) {
            offset[k] = offset_of_row(y + k);
            out[k] = reinterpret_cast<std::uint32_t*>(image.scanLine(y + k)) + visible.left();
            wide = wide && (offset[k] != last_column || padded);
        }
        if (!wide) break;
        std::uint32_t *out0 = out[0], *out1 = out[1], *out2 = out[2], *out3 = out[3];
        const std::ptrdiff_t offset0 = offset[0], offset1 = offset[1], offset2 = offset[2], offset3 = offset[3];
        for (const std::uint8_t* line : line_of_column) {
            put_pixel(out0++, Opaque_Pixel_Wide(line + offset0));
            put_pixel(out1++, Opaque_Pixel_Wide(line + offset1));
            put_pixel(out2++, Opaque_Pixel_Wide(line + offset2));
            put_pixel(out3++, Opaque_Pixel_Wide(line + offset3));
        }
    }
    for (; y <= visible.bottom(); ++y) {
        const std::ptrdiff_t offset = offset_of_row(y);
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + visible.left();
        for (const std::uint8_t* line : line_of_column) put_pixel(out++, pixel(line, offset));
    }
    end_of_stores();
    return true;
}

}  // namespace kv::platform

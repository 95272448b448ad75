/*
 * Draws a picture onto an image while leaving out the pixels of one key colour. At equal size the
 * picture is first reduced to spans of pixels to keep, which are then copied; a caller can also
 * compute the spans once and draw them repeatedly. At any other size each visible target pixel
 * picks its nearest source pixel and is tested against the key on its own.
 */
#include "platform/transparent_blit.h"

#include "platform/picture_blit.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kv::platform {

namespace {

constexpr int Run_Pixels = 8;
constexpr std::size_t Run_Bytes = Run_Pixels * kBytesPerPixel;

bool Is_Key(const std::uint8_t* p, Key_Colour key) { return p[2] == key.red && p[1] == key.green && p[0] == key.blue; }

}  // namespace

bool Transparent_Blit(ConstPictureView source, QImage& image, const QRect& destination, Key_Colour key) {
    if (!Is_Blit_Target(image) || !is_usable(source)) return false;
    const QRect visible = destination.intersected(image.rect());
    // A destination wholly outside the image counts as success with nothing to draw; false is kept
    // for an unusable source or target.
    if (visible.isEmpty()) return true;
    // The unclipped corner is passed on here, because the span copy does its own clipping against
    // the image.
    if (destination.size() == QSize(source.width, source.height)) {
        // Pixel for pixel: only the runs of pixels that are not the key are copied.
        Blit_Spans(source, image, destination.topLeft(), Non_Key_Spans(source, key));
        return true;
    }
    // The column mapping is the same for every row, so it is worked out once, for the visible
    // columns only.
    const std::vector<std::ptrdiff_t> column_offset = Nearest_Column_Offsets(source.width, destination, visible);
    for (int y = visible.top(); y <= visible.bottom(); ++y) {
        const std::uint8_t* row = source.row(Nearest_Source_Row(source.height, destination, y));
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + visible.left();
        for (const std::ptrdiff_t offset : column_offset) {
            const std::uint8_t* p = row + offset;
            // Bytes blue, green, red.
            if (!Is_Key(p, key)) *out = Opaque_Pixel(p);
            // Advances for key pixels too, so that target and source columns stay in step.
            ++out;
        }
    }
    return true;
}

std::vector<Pixel_Span> Non_Key_Spans(ConstPictureView source, Key_Colour key) {
    std::vector<Pixel_Span> spans;
    if (!is_usable(source)) return spans;
    // Eight key pixels are 24 bytes: three 64-bit words, passed over at once.
    std::uint8_t key_bytes[Run_Bytes];
    for (int i = 0; i < Run_Pixels; ++i) {
        key_bytes[i * kBytesPerPixel] = key.blue;
        key_bytes[i * kBytesPerPixel + 1] = key.green;
        key_bytes[i * kBytesPerPixel + 2] = key.red;
    }
    std::uint64_t key_run[3];
    std::memcpy(key_run, key_bytes, Run_Bytes);
    const auto is_key_run = [&key_run](const std::uint8_t* p) {
        std::uint64_t run[3];
        // Copied out because a run can start at any byte, where reading 64-bit words directly
        // could be misaligned.
        std::memcpy(run, p, Run_Bytes);
        return ((run[0] ^ key_run[0]) | (run[1] ^ key_run[1]) | (run[2] ^ key_run[2])) == 0;
    };
    for (int y = 0; y < source.height; ++y) {
        const std::uint8_t* row = source.row(y);
        int x = 0;
        while (x < source.width) {
            // The width check comes first and keeps the 24-byte read inside the row. In a row of
            // 20 pixels with the key at 0 to 9 and 15 to 19, the first 8 are passed at once, 8 and
            // 9 singly, then the span {y, 10, 5} is stored; the last 5 are too few for a run and
            // go singly.
            if (source.width - x >= Run_Pixels && is_key_run(row + x * kBytesPerPixel)) {
                x += Run_Pixels;
                continue;
            }
            if (Is_Key(row + x * kBytesPerPixel, key)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < source.width && !Is_Key(row + x * kBytesPerPixel, key)) ++x;
            if (!spans.empty() && spans.back().y == y && spans.back().x + spans.back().count == start)
                spans.back().count += x - start;
            else spans.push_back({y, start, x - start});
        }
    }
    return spans;
}

bool Blit_Spans(ConstPictureView source, QImage& image, QPoint at, const std::vector<Pixel_Span>& spans) {
    if (!Is_Blit_Target(image) || !is_usable(source)) return false;
    for (const Pixel_Span& span : spans) {
        const int y = at.y() + span.y;
        if (y < 0 || y >= image.height()) continue;
        // Clips the span to the image's columns. With at.x() = -3, a span at x 1 of 5 pixels would
        // cover -2 to 2, so from is 0 and to is 3.
        const int from = std::max(at.x() + span.x, 0);
        const int to = std::min(at.x() + span.x + span.count, image.width());
        if (from >= to) continue;
        // Back in source coordinates, so pixels cut off at the left are skipped: in that example
        // copying starts at source column 3.
        const std::uint8_t* p = source.pixel(from - at.x(), span.y);
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y)) + from;
        for (int x = from; x < to; ++x, p += kBytesPerPixel) *out++ = Opaque_Pixel(p);
    }
    return true;
}

}  // namespace kv::platform

#pragma once
// A view of a 24-bit picture in the memory layout of the program's bitmaps: three bytes per
// pixel in the order blue, green, red, every row padded to a multiple of 4 bytes, and the
// rows bottom-up (the first row in memory is the bottom row of the picture). Rows below are
// always counted from the TOP of the picture; row() does the bottom-up arithmetic in one place.
// A view does not own its memory.
#include <cstddef>
#include <cstdint>

namespace kv::platform {

constexpr int kBytesPerPixel = 3;

// The row stride of a 24-bit picture of that width: width x 3 rounded up to a multiple of 4.
constexpr std::ptrdiff_t dib_stride(int width) {
    return (static_cast<std::ptrdiff_t>(width) * kBytesPerPixel + 3) & ~std::ptrdiff_t{3};
}

struct PictureView {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;  // bytes from one memory row to the next

    // Row `y`, counted from the top of the picture.
    std::uint8_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(height - 1 - y) * stride; }
    std::uint8_t* pixel(int x, int y) const { return row(y) + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel; }
    std::size_t size_bytes() const { return static_cast<std::size_t>(height) * static_cast<std::size_t>(stride); }
};

struct ConstPictureView {
    const std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    ConstPictureView() = default;
    ConstPictureView(const std::uint8_t* b, int w, int h, std::ptrdiff_t s) : bits(b), width(w), height(h), stride(s) {}
    ConstPictureView(const PictureView& v) : bits(v.bits), width(v.width), height(v.height), stride(v.stride) {}

    const std::uint8_t* row(int y) const { return bits + static_cast<std::ptrdiff_t>(height - 1 - y) * stride; }
    const std::uint8_t* pixel(int x, int y) const {
        return row(y) + static_cast<std::ptrdiff_t>(x) * kBytesPerPixel;
    }
    std::size_t size_bytes() const { return static_cast<std::size_t>(height) * static_cast<std::size_t>(stride); }
};

// A view of `bits` laid out with the standard stride of `width`.
inline PictureView dib_view(std::uint8_t* bits, int width, int height) {
    return {bits, width, height, dib_stride(width)};
}
inline ConstPictureView dib_view(const std::uint8_t* bits, int width, int height) {
    return {bits, width, height, dib_stride(width)};
}

// Byte x of memory row y (memory order: row 0 is the bottom row of the picture), its indices
// tested: std::out_of_range for an x outside 0 to stride - 1 or a y outside 0 to height - 1.
std::uint8_t& memory_byte(const PictureView& view, std::ptrdiff_t x, int y);
std::uint8_t memory_byte(const ConstPictureView& view, std::ptrdiff_t x, int y);

// True when the view addresses at least one pixel and every row holds its pixels.
bool is_usable(const ConstPictureView& view);
// Throws std::invalid_argument (reported as an invalid procedure call) unless is_usable.
void require_usable(const ConstPictureView& view, const char* what);
// Throws std::invalid_argument unless the two pictures have the same width and height.
void require_same_size(const ConstPictureView& a, const ConstPictureView& b, const char* what);
// True when the memory of the two views overlaps.
bool overlaps(const ConstPictureView& a, const ConstPictureView& b);

}  // namespace kv::platform

/*
 * Holds the checks the picture routines share. The require functions run once, ahead of loops that
 * then use row() without tests, while memory_byte tests its indices on every access.
 */
#include "platform/picture_view.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace kv::platform {

namespace {
std::ptrdiff_t checked_offset(const std::uint8_t* bits, std::ptrdiff_t stride, int height, std::ptrdiff_t x, int y) {
    // x counts bytes and is held to the stride, so padding passes: at width 5 the stride is 16,
    // byte 15 is accepted and 16 throws.
    if (bits == nullptr || x < 0 || x >= stride || y < 0 || y >= height)
        throw std::out_of_range("Byte " + std::to_string(x) + " of row " + std::to_string(y) + " lies outside the picture");
    return static_cast<std::ptrdiff_t>(y) * stride + x;
}
}  // namespace

std::uint8_t& memory_byte(const PictureView& view, std::ptrdiff_t x, int y) {
    return view.bits[checked_offset(view.bits, view.stride, view.height, x, y)];
}

std::uint8_t memory_byte(const ConstPictureView& view, std::ptrdiff_t x, int y) {
    return view.bits[checked_offset(view.bits, view.stride, view.height, x, y)];
}

bool is_usable(const ConstPictureView& view) {
    // The stride test also turns away negative strides, but does not ask for a multiple of 4.
    return view.bits != nullptr && view.width > 0 && view.height > 0 &&
           view.stride >= static_cast<std::ptrdiff_t>(view.width) * kBytesPerPixel;
}

void require_usable(const ConstPictureView& view, const char* what) {
    if (!is_usable(view)) throw std::invalid_argument(std::string("Invalid picture: ") + what);
}

void require_same_size(const ConstPictureView& a, const ConstPictureView& b, const char* what) {
    // Strides may still differ; a routine that copies whole memory blocks has to compare them
    // itself.
    if (a.width != b.width || a.height != b.height)
        throw std::invalid_argument(std::string("Pictures of different sizes: ") + what);
}

bool overlaps(const ConstPictureView& a, const ConstPictureView& b) {
    const auto* a_end = a.bits + a.size_bytes();
    const auto* b_end = b.bits + b.size_bytes();
    // std::less gives a total order even for pointers into different allocations.
    const std::less<const std::uint8_t*> before;
    // The ends lie one past the last byte, so views that merely touch do not overlap. Padding
    // counts as part of a view.
    return before(a.bits, b_end) && before(b.bits, a_end);
}

}  // namespace kv::platform

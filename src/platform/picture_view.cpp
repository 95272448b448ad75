#include "platform/picture_view.h"

#include <functional>
#include <stdexcept>
#include <string>

namespace kv::platform {

bool is_usable(const ConstPictureView& view) {
    return view.bits != nullptr && view.width > 0 && view.height > 0 &&
           view.stride >= static_cast<std::ptrdiff_t>(view.width) * kBytesPerPixel;
}

void require_usable(const ConstPictureView& view, const char* what) {
    if (!is_usable(view)) throw std::invalid_argument(std::string("Invalid picture: ") + what);
}

void require_same_size(const ConstPictureView& a, const ConstPictureView& b, const char* what) {
    if (a.width != b.width || a.height != b.height)
        throw std::invalid_argument(std::string("Pictures of different sizes: ") + what);
}

bool overlaps(const ConstPictureView& a, const ConstPictureView& b) {
    const auto* a_end = a.bits + a.size_bytes();
    const auto* b_end = b.bits + b.size_bytes();
    // std::less gives a total order even for pointers into different allocations.
    const std::less<const std::uint8_t*> before;
    return before(a.bits, b_end) && before(b.bits, a_end);
}

}  // namespace kv::platform

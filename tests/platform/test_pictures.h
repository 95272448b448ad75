#pragma once
// Pictures for the pixel and codec tests: an owned 24-bit bottom-up buffer and a few painters.
#include "platform/picture_view.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kv::test {

using Bgr = std::array<std::uint8_t, 3>;  // blue, green, red

class OwnedPicture {
public:
    OwnedPicture(int width, int height, std::uint8_t fill = 0)
        : bytes_(static_cast<std::size_t>(platform::dib_stride(width)) * static_cast<std::size_t>(height), fill),
          view_(platform::dib_view(bytes_.data(), width, height)) {}
    OwnedPicture(const OwnedPicture&) = delete;
    OwnedPicture& operator=(const OwnedPicture&) = delete;

    platform::PictureView view() { return view_; }
    platform::ConstPictureView view() const { return view_; }
    std::vector<std::uint8_t>& bytes() { return bytes_; }
    int width() const { return view_.width; }
    int height() const { return view_.height; }

    Bgr at(int x, int y) const {
        const std::uint8_t* p = view_.pixel(x, y);
        return {p[0], p[1], p[2]};
    }
    void set(int x, int y, Bgr colour) {
        std::uint8_t* p = view_.pixel(x, y);
        p[0] = colour[0];
        p[1] = colour[1];
        p[2] = colour[2];
    }
    // Paints every pixel with colour_of(x, y), y counted from the top.
    void paint(const std::function<Bgr(int x, int y)>& colour_of) {
        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x) set(x, y, colour_of(x, y));
    }

private:
    std::vector<std::uint8_t> bytes_;
    platform::PictureView view_;
};

}  // namespace kv::test

#pragma once
// Laying a 24-bit picture (picture_view.h) over a 32-bit image with one colour of the picture
// transparent, stretched to the nearest pixel: the stand-in of the platform's transparent
// block copy. The photo-finish window lays its overlay (goal line, lane markers) over every
// drawn field this way.
#include "platform/picture_view.h"

#include <QImage>
#include <QRect>
#include <cstdint>
#include <vector>

namespace kv::platform {

// A colour of the 24-bit picture: red, green and blue.
struct Key_Colour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Stretches the whole of `source` over `destination` of `image`: each destination pixel takes
// the source pixel under its centre, unless that pixel has exactly the key colour, which
// leaves the image's pixel as it was. Only the part of `destination` inside the image is
// touched. False, and nothing written, when the image is not a 32-bit image (RGB32, ARGB32,
// premultiplied ARGB32) or the source is not usable.
bool Transparent_Blit(ConstPictureView source, QImage& image, const QRect& destination, Key_Colour key);

// A run of pixels in a row of a picture: `count` pixels from column x of row y (top row 0).
struct Pixel_Span {
    int y = 0;
    int x = 0;
    int count = 0;
    bool operator==(const Pixel_Span&) const = default;
};

// The runs of pixels of `source` that are not the key colour, row by row from the top, each run
// as long as it goes. Laying them over an image at the picture's own size (Blit_Spans) is the
// transparent blit; a caller that lays the same picture over many images finds them once.
std::vector<Pixel_Span> Non_Key_Spans(ConstPictureView source, Key_Colour key);

// Copies those runs of `source` into `image` with the picture's top-left corner at `at`, each
// pixel opaque; only the part inside the image is written. False, and nothing written, as for
// Transparent_Blit.
bool Blit_Spans(ConstPictureView source, QImage& image, QPoint at, const std::vector<Pixel_Span>& spans);

}  // namespace kv::platform

#pragma once
// Laying a 24-bit picture (picture_view.h) over a 32-bit image with one colour of the picture
// transparent, stretched to the nearest pixel: the stand-in of the platform's transparent
// block copy. The photo-finish window lays its overlay (goal line, lane markers) over every
// drawn field this way.
#include "platform/picture_view.h"

#include <QImage>
#include <QRect>
#include <cstdint>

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

}  // namespace kv::platform

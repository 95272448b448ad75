#pragma once
// The rotated field view in one pass: one field of an interlaced frame, as a full-height picture
// turned clockwise by 90 degrees. The result is exactly what deinterlaceFrame2 followed by
// Rotate90 give, but each line of the field is read once and written as the two columns it
// fills, which makes stepping field by field through a recording cheaper than the decode itself.
#include "platform/picture_view.h"

#include <QImage>
#include <QRect>

namespace kv::platform {

// Writes field `field` (1 or 2, as deinterlaceFrame2 takes it) of `frame`, turned clockwise,
// into `turned`, whose width is the frame's height and whose height is the frame's width. The
// pictures must not overlap; anything else throws std::invalid_argument and writes nothing.
void Turn_Field(ConstPictureView frame, PictureView turned, int field);

// Paints what Turn_Field makes, stretched over `destination` of a 32-bit image as
// Stretch_Into_Image paints a picture (picture_blit.h), without making the turned picture.
// False, and nothing written, when the image is not such a target. Throws as Turn_Field for a
// field other than 1 or 2 or a frame that is not usable.
bool Turn_Field_Into_Image(ConstPictureView frame, int field, QImage& image, const QRect& destination);

}  // namespace kv::platform

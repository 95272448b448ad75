#pragma once
// Small helpers of the recording object's display over its pictures (sections of 24 bits, rows
// bottom-up) and the window's picture box.
#include "platform/picture_view.h"
#include "support/cDIBSection.h"

#include <QRect>
#include <cstdint>

class QImage;
class QPaintDevice;

namespace kv {

// The picture has its bitmap (it was made with a size).
bool Has_Bitmap(const cDIBSection* picture);
// The picture's pixels; error 91 when it has none.
platform::PictureView View_Of(cDIBSection& picture);
// Makes the picture anew at this size; error 7 when that fails.
void Make_Picture(cDIBSection& picture, int32_t width, int32_t height);
// Black all over (nothing when it has no bitmap).
void Clear_Picture(cDIBSection& picture);
// Paints the whole picture stretched over `destination` of the picture box: straight into a
// 32-bit image, which is what the windows give, otherwise through the section's own painting.
// Both stretch to the nearest pixel, so the box shows the same either way.
void Paint_Into_Box(cDIBSection& picture, QPaintDevice& box, const QRect& destination);
// The image of a picture box that the display paints into without a painter; null for any
// other box.
QImage* Blit_Target(QPaintDevice& box);

}  // namespace kv

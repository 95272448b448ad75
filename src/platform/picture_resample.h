#pragma once
// Bilinear resampling of a 24-bit picture (picture_view.h) into a picture of another size.
#include "platform/picture_view.h"

namespace kv::platform {

// Fills `destination` (w x h) from `source` (W x H). Destination pixel (x, y) of memory row y
// samples the source at (x (W - 1) / w, y (H - 1) / h), both scales held in single precision,
// and blends the four pixels around that point, first between the two rows and then between
// the two columns, each step rounded half to even and the result held to 0..255. Rows run in
// memory order in both pictures. Every byte is read with its indices tested, so a source less
// than 2 pixels wide or high throws std::out_of_range (the destination may then be partly
// written); an unusable picture throws std::invalid_argument before anything is written.
void Resample_Bilinear(ConstPictureView source, PictureView destination);

}  // namespace kv::platform

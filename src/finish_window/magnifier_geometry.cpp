#include "finish_window/magnifier_geometry.h"

#include "support/errors.h"

#include <algorithm>

namespace kv {

namespace {
// The corner of a part of `size` centred on `centre`, moved inside a picture of `extent`.
int32_t Source_Corner(float centre, int32_t size, int32_t extent) {
    const int32_t corner = CInt(centre - size / 2.0);
    return std::max(0, std::min(corner, extent - size));
}
}  // namespace

Zoom_Geometry Zoom_Rects(float x, float y, int32_t picture_width, int32_t picture_height) {
    Zoom_Geometry geometry;
    geometry.source_left = Source_Corner(x, Zoom_Source_Width, picture_width);
    geometry.source_top = Source_Corner(y, Zoom_Source_Height, picture_height);
    geometry.left = CInt(x - Zoom_Window_Width / 2.0);
    geometry.top = CInt(y - Zoom_Window_Height / 2.0);
    return geometry;
}

bool Inside_Zoom_Window(float x, float y, int32_t left, int32_t top, int32_t width, int32_t height) {
    return left < x && x < left + width && top < y && y < top + height;
}

}  // namespace kv

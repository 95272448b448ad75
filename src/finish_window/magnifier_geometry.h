#pragma once
// Where the magnifier reads and where it draws: a 150 x 100 part of the picture around the
// centre, shown twice enlarged in a 300 x 200 window centred on it.
#include <cstdint>

namespace kv {

inline constexpr int16_t Zoom_Window_Width = 300;
inline constexpr int16_t Zoom_Window_Height = 200;
inline constexpr int16_t Zoom_Source_Width = Zoom_Window_Width / 2;
inline constexpr int16_t Zoom_Source_Height = Zoom_Window_Height / 2;

struct Zoom_Geometry {
    // The top-left corner of the part read, always inside the picture.
    int32_t source_left = 0;
    int32_t source_top = 0;
    // The top-left corner of the window, which may reach over the picture's edges.
    int16_t left = 0;
    int16_t top = 0;

    bool operator==(const Zoom_Geometry&) const = default;
};

// The magnifier centred on (x, y) of a picture of the given size, each corner rounded to whole
// pixels, halves to even. The part read is kept inside the picture on all four sides, so near an
// edge the enlargement is no longer centred on the point while the window still is.
Zoom_Geometry Zoom_Rects(float x, float y, int32_t picture_width, int32_t picture_height);

// True when (x, y) lies inside the window at (left, top) of the given size, edges excluded.
bool Inside_Zoom_Window(float x, float y, int32_t left, int32_t top, int32_t width, int32_t height);

}  // namespace kv

#pragma once
// The photo-finish window's layout: the field picture at its native size, upright (720 x 576)
// or turned (576 x 720), and a column of side panels to its right. Positions are pixels of the
// window's inner area; the window's own width and height are twips.
#include <cstdint>
#include <optional>

namespace kv {

struct Layout_Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t right() const { return left + width; }
    int32_t bottom() const { return top + height; }
    bool operator==(const Layout_Rect&) const = default;
};

// The side panels: frm_DV_AUX ("DV data"), Frm_options ("Options"), Frm_time ("Time"),
// Frm_play ("Video Play") and the logo picture Picture_logo.
struct Side_Panels {
    Layout_Rect dv_aux;
    Layout_Rect options;
    Layout_Rect time;
    Layout_Rect play;
    Layout_Rect logo;
};

struct Window_Layout {
    Side_Panels panels;
    int32_t window_width_twips = 0;
    // The turned layout sets the window's height; the upright one keeps what it had.
    std::optional<int32_t> window_height_twips;
};

inline constexpr int32_t Native_Picture_Width = 720;
inline constexpr int32_t Native_Picture_Height = 576;
// Gap between the picture and the column, between stacked panels, and the window's margins.
inline constexpr int32_t Column_Gap = 10;
inline constexpr int32_t Panel_Gap = 5;
inline constexpr int32_t Window_Extra_Height_Pixels = 65;
inline constexpr int32_t Window_Extra_Width_Twips = 250;

// The field picture: at the top left corner, 576 x 720 when turned, else 720 x 576.
Layout_Rect Arrange_Picture_Rect(bool rotated);

// Places the panels (their sizes kept) next to the picture and sizes the window. The turned
// layout hangs the time and play panels from the picture's bottom edge; the upright one stacks
// all five panels downwards from the top.
Window_Layout Arrange_Frames_Layout(bool rotated, const Layout_Rect& picture, Side_Panels panels,
                                    int32_t twips_per_pixel_x, int32_t twips_per_pixel_y);

// The scale that fits a picture of w x h into the logo box, proportions kept: the smaller of
// the box's width and height ratios (single precision).
float Logo_Scale(int32_t box_width, int32_t box_height, int16_t picture_width, int16_t picture_height);

}  // namespace kv

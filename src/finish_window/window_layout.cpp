/*
 * Computes window geometry without touching a widget. The picture's rectangle comes first, since
 * the panel column starts from its right edge and, when turned, also hangs from its bottom edge.
 * Panel sizes are input and only positions are set, each from panels already placed, so the order
 * of assignments matters. The logo's scale is independent of this.
 */
#include "finish_window/window_layout.h"

#include "support/errors.h"

namespace kv {

Layout_Rect Arrange_Picture_Rect(bool rotated) {
    if (rotated) return {0, 0, Native_Picture_Height, Native_Picture_Width};
    return {0, 0, Native_Picture_Width, Native_Picture_Height};
}

Window_Layout Arrange_Frames_Layout(bool rotated, const Layout_Rect& picture, Side_Panels panels,
                                    int32_t twips_per_pixel_x, int32_t twips_per_pixel_y) {
    Window_Layout layout;
    // Refers to the by-value parameter, so the caller's panels stay unchanged.
    Side_Panels& p = panels;
    p.dv_aux.left = picture.right() + Column_Gap;
    p.dv_aux.top = picture.top;
    const int32_t column_left = p.dv_aux.left;
    if (rotated) {
        p.options.left = column_left;
        p.options.top = p.dv_aux.bottom() + Panel_Gap;
        // Play is placed before time, because time sits directly above it.
        p.play.top = picture.bottom() - p.play.height;
        p.play.left = column_left;
        p.time.top = p.play.top - p.time.height - Panel_Gap;
        p.time.left = column_left;
        // Multiplied in 64 bits before narrowing: a bottom edge of 720 at 15 twips per pixel gives
        // 785 * 15 = 11775.
        layout.window_height_twips = to_int32(int64_t{picture.bottom() + Window_Extra_Height_Pixels} * twips_per_pixel_y);
        layout.window_width_twips = to_int32(int64_t{p.dv_aux.right()} * twips_per_pixel_x + Window_Extra_Width_Twips);
        p.logo.left = column_left;
        p.logo.top = p.options.bottom() + Panel_Gap;
    } else {
        // From here each top needs the bottom of the panel above: options, logo, time, then play.
        p.options.top = p.dv_aux.bottom() + Panel_Gap;
        p.options.left = column_left;
        p.logo.left = p.options.left;
        p.logo.top = p.options.bottom() + Panel_Gap;
        p.time.top = p.logo.bottom() + Panel_Gap;
        p.time.left = column_left;
        p.play.top = p.time.bottom() + Panel_Gap;
        p.play.left = column_left;
        layout.window_width_twips = to_int32(int64_t{p.dv_aux.right()} * twips_per_pixel_x + Window_Extra_Width_Twips);
    }
    layout.panels = p;
    return layout;
}

float Logo_Scale(int32_t box_width, int32_t box_height, int16_t picture_width, int16_t picture_height) {
    // Checked explicitly because a float division by zero would give infinity or NaN instead of an
    // error.
    if (picture_width == 0 || picture_height == 0) Raise(errDivisionByZero);
    const float rx = static_cast<float>(box_width) / static_cast<float>(picture_width);
    const float ry = static_cast<float>(box_height) / static_cast<float>(picture_height);
    // A 200 x 200 picture in a 100 x 50 box has ratios 0.5 and 0.25; taking 0.25 makes it 50 x 50,
    // which fits both ways.
    return rx >= ry ? ry : rx;
}

}  // namespace kv

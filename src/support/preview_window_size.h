#pragma once
// The print preview window's size: the printer page's size in twips, scaled down to the
// height of the screen's work area when the page is taller, so that it keeps the page's
// proportions and reaches exactly to the bottom of the work area.
#include <cstdint>

namespace kv {

struct Twips_Size {
    float width = 0;
    float height = 0;
};

// `work_area_bottom` is the work area's bottom edge in pixels (the first row below it).
// A bottom edge beyond 32767 twips is taller than any page, so the page keeps its size.
Twips_Size Preview_Window_Twips(int16_t page_width, int16_t page_height, int32_t work_area_bottom,
                                int32_t twips_per_pixel);

}  // namespace kv

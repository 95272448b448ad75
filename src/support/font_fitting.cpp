/*
 * Picks a font size by measuring the text from the largest size down, two points at a time.
 */
#include "support/font_fitting.h"

namespace kv {

int16_t Fitting_Font_Size(double width, const std::function<double(int16_t points)>& text_width) {
    for (int16_t size = Largest_Fitted_Font_Size; size >= Smallest_Fitted_Font_Size; size -= 2)
        if (text_width(size) < width) return size;
    return Smallest_Fitted_Font_Size;
}

}  // namespace kv

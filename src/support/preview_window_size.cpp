/*
 * Scales a page's size in twips to fit the screen's height.
 */
#include "support/preview_window_size.h"

#include "support/errors.h"

#include <algorithm>

namespace kv {

Twips_Size Preview_Window_Twips(int16_t page_width, int16_t page_height, int32_t work_area_bottom,
                                int32_t twips_per_pixel) {
    const int64_t bottom = static_cast<int64_t>(work_area_bottom) * twips_per_pixel;
    // Multiplied in 64 bits and clamped first, so the product cannot overflow and the narrowing
    // gets a value in range.
    const int16_t bottom_twips = to_int16(std::clamp<int64_t>(bottom, 0, INT16_MAX));
    Twips_Size size{static_cast<float>(page_width), static_cast<float>(page_height)};
    if (bottom_twips < page_height) {
        // A page of 12240 by 15840 with its bottom at 7920 gives 0.5, so 6120 by 7920. The page
        // height is above zero here, being greater than a clamped bottom.
        const auto factor = static_cast<float>(static_cast<double>(bottom_twips) / page_height);
        size.height = static_cast<float>(page_height) * factor;
        size.width = static_cast<float>(page_width) * factor;
    }
    return size;
}

}  // namespace kv

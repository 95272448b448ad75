#pragma once
// The font size at which a text fits a width: the event name on the printed page and on a
// picture box.
#include <cstdint>
#include <functional>

namespace kv {

inline constexpr int16_t Largest_Fitted_Font_Size = 110;
inline constexpr int16_t Smallest_Fitted_Font_Size = 10;

// The largest of the sizes 110, 108, ... 10 (points) at which `text_width(size)` is below
// `width`. When none is, 10: the text is drawn at the smallest size and clipped, never at a
// size of 0.
int16_t Fitting_Font_Size(double width, const std::function<double(int16_t points)>& text_width);

}  // namespace kv

/*
 * Moves a marker by the distance the mouse has gone since the press.
 */
#include "finish_window/marker_drag.h"

#include "support/errors.h"

namespace kv {

std::optional<Marker_Position> Dragged_Marker_Position(const Drag_Press& press, float x, float y, int32_t picture_width,
                                                       int32_t picture_height, bool markers_shown) {
    // Start 100, click 105 and mouse 120 give 100 - (105 - 120) = 115.
    const float nx = press.start_x - (static_cast<float>(press.click_x) - x);
    const float ny = press.start_y - (static_cast<float>(press.click_y) - y);
    const int16_t whole_x = CInt(nx);
    const int16_t whole_y = CInt(ny);
    // The test uses rounded values: 0.4 is refused as 0, while 0.6 passes as 1 and is returned as
    // 0.6.
    const bool inside = 0 < whole_x && whole_x < picture_width && 0 < whole_y && whole_y < picture_height;
    if (!inside || !markers_shown) return std::nullopt;
    return Marker_Position{nx, ny};
}

}  // namespace kv

#pragma once
// Where a dragged lane marker goes: it keeps the offset it had to the mouse at the press, and
// stays where it was when that place is not strictly inside the picture or the markers are not
// shown.
#include <cstdint>
#include <optional>

namespace kv {

struct Drag_Press {
    // The marker's centre and the mouse position (rounded) at the press.
    float start_x = 0;
    float start_y = 0;
    int32_t click_x = 0;
    int32_t click_y = 0;
};

struct Marker_Position {
    float x = 0;
    float y = 0;
    bool operator==(const Marker_Position&) const = default;
};

// The marker's new centre for the mouse at (x, y), unrounded; none when it stays.
std::optional<Marker_Position> Dragged_Marker_Position(const Drag_Press& press, float x, float y, int32_t picture_width,
                                                       int32_t picture_height, bool markers_shown);

}  // namespace kv

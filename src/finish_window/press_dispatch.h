#pragma once
// What a press on the field picture and a key on the field slider do, as plain decisions: the
// window's handlers carry them out. A press depends on whether the recording's lane markers
// are locked, the mouse button, whether the S key is held, whether a marker was hit and
// whether the magnifier is on.
#include "support/mouse_buttons.h"

#include <cstdint>

namespace kv {

// The S key: held during a press on a marker, it attaches the shown field's time.
inline constexpr int16_t Attach_Key = 83;

struct Press {
    bool lanes_locked = false;
    int16_t button = 0;
    bool s_held = false;
    bool marker_hit = false;
    bool zoom_on = false;
};

// The steps a press runs, in this order: attach, jump, magnifier, menu; or only the drag.
struct Press_Plan {
    // The shown field's race time to the hit lane (S held, either button).
    bool attach_time = false;
    // The slider to the finish field of the hit lane's place, the place number shown large.
    bool jump_to_place = false;
    // The magnifier to the press (left button off the markers).
    bool move_magnifier = false;
    // The "Result" menu at the press (right button on a marker).
    bool popup_result_menu = false;
    // The hit marker starts being dragged (lanes unlocked, left button).
    bool start_drag = false;

    bool operator==(const Press_Plan&) const = default;
};

// Locked lanes: S held on a marker attaches (whatever the button), and then a left button on
// the marker jumps to its place; otherwise a left button with the magnifier on moves it;
// otherwise a right button on a marker opens the Result menu. Unlocked lanes: only a left
// button on a marker does something, it starts a drag.
Press_Plan Plan_Press(const Press& press);

// The place that Ctrl and a digit key 1 to 9 jump to; 0 for every other key or without Ctrl.
int16_t Place_Of_Jump_Key(int16_t key_code, int16_t shift);

}  // namespace kv

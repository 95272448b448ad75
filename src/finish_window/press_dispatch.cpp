/*
 * Turns a press, or a key with its modifiers, into a decision without carrying anything out, so
 * the result depends on the arguments alone.
 */
#include "finish_window/press_dispatch.h"

namespace kv {

Press_Plan Plan_Press(const Press& press) {
    Press_Plan plan;
    const bool left = press.button == vbLeftButton;
    const bool right = press.button == vbRightButton;
    if (!press.lanes_locked) {
        plan.start_drag = left && press.marker_hit;
        return plan;
    }
    // Set apart from the chain below, so S with a left press on a marker both attaches and jumps.
    plan.attach_time = press.s_held && press.marker_hit;
    if (left && press.marker_hit) plan.jump_to_place = true;
    else if (left && press.zoom_on) plan.move_magnifier = true;
    else if (right && press.marker_hit) plan.popup_result_menu = true;
    return plan;
}

int16_t Place_Of_Jump_Key(int16_t key_code, int16_t shift) {
    constexpr int16_t key_1 = 49;
    constexpr int16_t key_9 = 57;
    if ((shift & vbCtrlMask) == 0 || key_code < key_1 || key_code > key_9) return 0;
    // Key code 49 gives place 1 and 57 gives place 9.
    return static_cast<int16_t>(key_code - key_1 + 1);
}

}  // namespace kv

/*
 * Steps a rotating arm's angle and turns it into a line's end points, without stored state.
 */
#include "finish_window/idle_members.h"

#include "support/errors.h"

#include <cmath>

namespace kv {

float Next_Waiting_Arm_Angle(float angle) {
    angle += 1;
    // 359 gives 360; the step after that gives 0.
    return angle > 360 ? 0 : angle;
}

Arm_Line Waiting_Arm(float angle, double inner_width, double inner_height) {
    const double a = angle / 6.28318;
    const int32_t cx = CLng(inner_width) / 2;
    const int32_t cy = CLng(inner_height) / 2;
    return {cx, cy, cx + cx * std::cos(a), cy + cy * std::sin(a)};
}

}  // namespace kv

#pragma once
// The arithmetic of the window's members that nothing in the program calls: one step of the
// rotating waiting arm.
#include <cstdint>

namespace kv {

// The arm's angle after one more step: one degree on, back to 0 past 360.
float Next_Waiting_Arm_Angle(float angle);

struct Arm_Line {
    int32_t x1 = 0, y1 = 0;
    double x2 = 0, y2 = 0;
};
// The arm in a box of the given inner size: from the box's centre (whole pixels, the halves of
// the rounded sizes) out along the angle, taken as the arm always took it (the degrees divided by
// 2 pi).
Arm_Line Waiting_Arm(float angle, double inner_width, double inner_height);

}  // namespace kv

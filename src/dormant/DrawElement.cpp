#include "dormant/DrawElement.h"

#include "support/errors.h"

#include <cmath>

namespace kv {

namespace {

// The direction of an arm in degrees, -180 to 180. The divisor is the program's own value of
// pi, kept so that angles round as they always have.
double arm_direction(int16_t dx, int16_t dy) {
    double degrees;
    if (dx == 0) degrees = dy > 0 ? 90 : (dy < 0 ? -90 : 0);
    else degrees = std::atan(static_cast<double>(dy) / dx) * 180 / 3.14159265;
    if (dx < 0) degrees += dy > 0 ? 180 : -180;
    return degrees;
}

}  // namespace

void DrawElement::Compute_Angle() {
    guarded("Compute_Angle of Class Module DrawElement", [&] {
        if (drawtype != Angle_Tool) return;
        const int16_t dx1 = to_int16(static_cast<int32_t>(boundX2) - boundX1);
        const int16_t dy1 = to_int16(static_cast<int32_t>(boundY2) - boundY1);
        const int16_t dx2 = to_int16(static_cast<int32_t>(boundX3) - boundX1);
        const int16_t dy2 = to_int16(static_cast<int32_t>(boundY3) - boundY1);
        double difference = arm_direction(dx1, dy1) - arm_direction(dx2, dy2);
        if (difference < -180) difference += 360;
        else if (difference > 180) difference -= 360;
        m_Angle = CInt(std::abs(difference));
    });
}

}  // namespace kv

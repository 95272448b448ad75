#pragma once
// One figure of the swing-analysis drawing tools: its kind, up to ten points and its drawing
// attributes. Kind 4 is the angle tool: point 1 is the vertex and points 2 and 3 end its arms;
// Compute_Angle stores the angle between the arms in whole degrees. Nothing draws these.
#include <cstdint>

namespace kv {

inline constexpr int16_t Angle_Tool = 4;

class DrawElement {
public:
    int16_t drawtype = 0;
    int16_t boundX1 = 0, boundY1 = 0, boundX2 = 0, boundY2 = 0, boundX3 = 0, boundY3 = 0, boundX4 = 0,
            boundY4 = 0, boundX5 = 0, boundY5 = 0, boundX6 = 0, boundY6 = 0, boundX7 = 0, boundY7 = 0,
            boundX8 = 0, boundY8 = 0, boundX9 = 0, boundY9 = 0, boundX10 = 0, boundY10 = 0;
    int16_t layer = 0;
    bool filled = false;
    int32_t drawcolor = 0;
    int16_t linetype = 0;
    int16_t linewidth = 0;
    int16_t m_Angle = 0;
    bool Had_Mouseup = false;
    bool Display_Angle = false;

    int16_t Angle() const { return m_Angle; }
    // For the angle tool: the unsigned angle between the arms, 0 to 180, rounded half to even,
    // the same whichever way the picture's Y axis points. Other kinds keep their angle. Arms
    // more than 32767 apart on one axis are error 6, and the angle stays as it was.
    void Compute_Angle();
};

}  // namespace kv

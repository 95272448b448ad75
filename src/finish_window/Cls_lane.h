#pragma once
// A lane marker of the finish picture: a small circle with the lane number, coloured by the
// lane's result, and a dotted red lane line beside it, drawn into the overlay. A new marker has
// every field 0.
#include "heat/result_codes.h"
#include "support/device_context.h"
#include "support/modAPIDraw.h"

#include <cstdint>

namespace kv {

// The marker's circle is 25 pixels across; a click within half of that of its centre hits it.
inline constexpr int32_t Marker_Size = 25;
// The lane line runs this far from the circle, to the right (to the left when flipped).
inline constexpr int32_t Lane_Line_Length = 300;

class Cls_lane {
public:
    // time, click_time and Field back to 0 (nothing calls it).
    void Clear_Rank();
    int16_t Field() const { return field_; }
    void Field(int16_t field) { field_ = field; }
    void Lane_number(int16_t lane) { lane_number_ = lane; }
    int16_t Lane_number() const { return lane_number_; }
    void Lane_pos_X(int32_t x) { x_ = x; }
    void Lane_pos_Y(int32_t y) { y_ = y; }
    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    // The lane's result time in ms or a status code; 0 or No_Time is no result.
    void time(int32_t ms) { time_ = ms; }
    int32_t time() const { return time_; }
    int32_t click_time() const { return click_time_; }
    void click_time(int32_t tick) { click_time_ = tick; }

    // True when (x, y) lies strictly inside the marker's 25 x 25 square.
    bool Within(float x, float y) const;
    // Draws the circle and the lane line into `hDC` and the lane number into the overlay.
    void Draw_lane(Device_Context& hDC, bool flipped);
    // One dotted red line, one pixel wide, between the two work points.
    void Do_DrawDCLine_lane(Device_Context& hDC);

private:
    int16_t lane_number_ = 0;
    int32_t x_ = 0;
    int32_t y_ = 0;
    int32_t time_ = 0;
    int32_t click_time_ = 0;
    int16_t field_ = 0;
    Point_32 point_1_;
    Point_32 point_2_;
};

// The font of a lane number: 18 x 8 pixels for one digit, 14 x 6 for more.
struct Lane_Number_Font_Size {
    int height;
    int width;
};
Lane_Number_Font_Size Lane_Number_Font(int16_t lane_number);

}  // namespace kv

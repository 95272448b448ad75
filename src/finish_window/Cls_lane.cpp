#include "finish_window/Cls_lane.h"

#include "finish_window/overlay_context.h"
#include "support/colour_ref.h"
#include "support/errors.h"

#include <string>

namespace kv {

namespace {
constexpr float Half_Marker = 12.5f;  // 25 / 2
constexpr int32_t Outline_Width = 2;
constexpr int Lane_Number_Weight = 600;

struct Marker_Colours {
    Colour_Ref fill = RGB(255, 255, 255);
    Colour_Ref outline = RGB(0, 0, 0);
};
}  // namespace

void Cls_lane::Clear_Rank() {
    time_ = 0;
    click_time_ = 0;
    field_ = 0;
}

bool Cls_lane::Within(float x, float y) const {
    const auto cx = static_cast<float>(x_);
    const auto cy = static_cast<float>(y_);
    return x > cx - Half_Marker && x < cx + Half_Marker && y > cy - Half_Marker && y < cy + Half_Marker;
}

Lane_Number_Font_Size Lane_Number_Font(int16_t lane_number) {
    if (std::to_string(lane_number).size() == 1) return {18, 8};
    return {14, 6};
}

void Cls_lane::Draw_lane(Device_Context& hDC, bool flipped) {
    // The circle's box, rounded halves to even: for an even X its left edge is X - 12, for an
    // odd X it is X - 13.
    point_1_ = {CLng(static_cast<double>(x_) - Half_Marker), CLng(static_cast<double>(y_) - Half_Marker)};
    point_2_ = {point_1_.x + Marker_Size, point_1_.y + Marker_Size};
    const int text_left = point_1_.x, text_top = point_1_.y + 2;
    const int text_right = point_1_.x + Marker_Size, text_bottom = point_1_.y + Marker_Size;

    // The lane number always goes into the overlay, whatever context the circle goes into.
    Device_Context& overlay = Overlay_Context();
    Marker_Colours colours;
    if (time_ == 0 || time_ == No_Time) {
        overlay.Set_Background_Mode(TRANSPARENT);
        colours = {RGB(200, 200, 200), RGB(120, 120, 120)};
        overlay.Set_Text_Colour(RGB(120, 120, 120));
    }
    if (time_ > 0 && time_ < No_Time) {
        overlay.Set_Text_Colour(RGB(0, 0, 255));
        colours.outline = RGB(0, 0, 255);
    }
    if (time_ >= Status_DSQ && time_ < No_Time) {
        overlay.Set_Text_Colour(RGB(255, 0, 0));
        colours.outline = RGB(255, 0, 0);
    }
    Draw_Ellipse_Brush_Pen(hDC, point_1_, point_2_, colours.fill, 0, BS_SOLID, PS_SOLID, Outline_Width, colours.outline);

    overlay.Set_Background_Colour(RGB(255, 255, 255));
    const Lane_Number_Font_Size size = Lane_Number_Font(lane_number_);
    Draw_Overlay_Text(std::to_string(lane_number_), text_left, text_top, text_right, text_bottom,
                      {size.height, size.width, Lane_Number_Weight});

    // The lane line leaves the circle's centre column at the bottom edge of its box and is
    // three rows high: y, y - 1, y + 1, drawn in that order.
    point_2_.x = CLng(static_cast<double>(point_2_.x) - Half_Marker);
    point_1_ = {flipped ? point_2_.x - Lane_Line_Length : point_2_.x + Lane_Line_Length, point_2_.y};
    Do_DrawDCLine_lane(hDC);
    --point_1_.y;
    --point_2_.y;
    Do_DrawDCLine_lane(hDC);
    point_1_.y += 2;
    point_2_.y += 2;
    Do_DrawDCLine_lane(hDC);
}

void Cls_lane::Do_DrawDCLine_lane(Device_Context& hDC) {
    Draw_Line_Pen(hDC, point_1_, point_2_, PS_DOT, 1, RGB(255, 0, 0));
}

}  // namespace kv

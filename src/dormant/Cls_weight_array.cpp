/*
 * Keeps a numbered list of balance records and draws the left-right value of one of them as a
 * two-colour bar. Set_Array_Size has to come first, since storing into the initially empty list
 * fails. Add_record then fills the next place or scrolls the list, and Draw_weight_Bar reads a
 * record back through the same 1-based, range-checked access. The segment calls only choose record
 * pairs and colours and leave the drawing to the virtual Draw_Segment.
 */
#include "dormant/Cls_weight_array.h"

#include "support/cDIBSection.h"
#include "support/device_context.h"
#include "support/errors.h"
#include "support/modAPIDraw.h"
#include "support/trace.h"

#include <algorithm>

namespace kv {
namespace {

constexpr Colour_Ref Red = 255;
constexpr Colour_Ref Blue = 16711680;
constexpr Colour_Ref White = 16777215;
constexpr Colour_Ref Black = 0;
constexpr int16_t Last_Record = 999;

}  // namespace

Cls_weight_array::Cls_weight_array() { Trace_Line("*Cls_Weight_array initalize"); }

void Cls_weight_array::Set_Array_Size(int16_t size) {
    Trace_Line("*Set_Array_Size: " + std::to_string(size));
    m_records.assign(static_cast<size_t>(std::max<int16_t>(size, 0)), Balance_Record{});
    Clear_Weight_Array();
    m_last_drawn = 1;
    m_size = size;
    m_count = 0;
}

Balance_Record& Cls_weight_array::Record(int32_t number) {
    if (number < 1 || static_cast<size_t>(number) > m_records.size()) Raise(errSubscript);
    return m_records[static_cast<size_t>(number - 1)];
}

void Cls_weight_array::Shift_Weight_Array() {
    // Runs upwards so that each record is copied down before it is overwritten; going downwards
    // would spread the last record over the whole list.
    for (int32_t i = 2; i <= m_size; ++i) Record(i - 1) = Record(i);
}

void Cls_weight_array::Add_record(int16_t left_right, int16_t front_back, int32_t time_stamp, bool last) {
    const Balance_Record values{left_right, front_back, time_stamp};
    if (last) {
        // Scrolling comes before the store, otherwise the new values would move down with the
        // rest. m_count does not change on this path.
        Shift_Weight_Array();
        Record(m_size) = values;
        return;
    }
    m_count = to_int16(int32_t{m_count} + 1);
    Record(m_count) = values;
}

void Cls_weight_array::Bar_Extent(cDIBSection& picture, int32_t& left, int32_t& right) const {
    const int32_t base_width = m_Array_Linear ? int32_t{m_Frontal_Width} : picture.Width();
    left = CLng(base_width * 0.2);
    right = CLng(base_width * 0.8);
    // The bar stays within the picture, whatever width it is measured from.
    left = std::clamp(left, 0, picture.Width());
    // std::clamp needs its lower bound not above its upper one, which holds because left was
    // limited to the picture first. A frontal width of 1000 on a 640 wide picture gives 200 to 640
    // instead of 200 to 800.
    right = std::clamp(right, left, picture.Width());
}

void Cls_weight_array::Bar_Geometry(cDIBSection& picture) {
    Bar_Extent(picture, m_bar_left, m_bar_right);
    const int32_t base_height = m_Array_Linear ? int32_t{m_Frontal_Height} : picture.Height();
    m_bar_bottom = CLng(base_height * 0.95);
    m_bar_top = m_bar_bottom - CInt((m_bar_right - m_bar_left) * 0.8);
}

void Cls_weight_array::Draw_weight_Bar(cDIBSection& picture, int16_t& record) {
    if (record == 0) return;
    Bar_Geometry(picture);
    int32_t left = 0;
    int32_t right = 0;
    Bar_Extent(picture, left, right);
    const int32_t y1 = CLng(picture.Height() * 0.9);
    const int32_t y2 = CLng(picture.Height() * 0.95);
    const int16_t width = to_int16(right - left);
    if (record == Last_Record) record = m_size;
    const int16_t value = Record(record).left_right;
    // A record still empty holds 0 and draws nothing; a 999 in the caller's variable has already
    // been replaced by then.
    if (value < 1 || value > 100) return;
    // 32 bits for the product: (100 - v) x width passes 16 bits for pictures wider than 550.
    const int32_t split = CLng(static_cast<double>((100 - value) * int32_t{width}) / 100 + left);
    QPainter* painter = picture.hDC();
    if (painter == nullptr) Raise(errObjectNotSet);
    Painter_Device_Context dc(*painter);
    // On a 640 wide picture with m_Array_Linear off, the bar runs from 128 to 512. A value of 75
    // puts the split at 25 x 384 / 100 + 128 = 224.
    Draw_Rect_Brush_Pen(dc, {left, y1}, {split, y2}, Red, 0, BS_SOLID, PS_SOLID, 1, Red);
    Draw_Rect_Brush_Pen(dc, {split, y1}, {right, y2}, Blue, 0, BS_SOLID, PS_SOLID, 1, Blue);
}

void Cls_weight_array::Draw_Segments_To(cDIBSection& picture, int32_t record) {
    if (record > m_last_drawn) {
        // From last drawn 1 to record 4 this passes the pairs 1-2, 2-3 and 3-4 in white. Going
        // back from 4 to 2, the other branch passes 3-4 and then 2-3 in black.
        for (int32_t d = m_last_drawn; d <= record - 1; ++d) Draw_Segment(picture, d, d + 1, White);
        m_last_drawn = to_int16(record);
    } else if (record < m_last_drawn) {
        for (int32_t g = m_last_drawn - 1; g >= record; --g) Draw_Segment(picture, g, g + 1, Black);
        m_last_drawn = to_int16(record);
    }
}

void Cls_weight_array::Draw_Oldest_Segment(cDIBSection& picture) { Draw_Segment(picture, 1, 2, Black); }

void Cls_weight_array::Draw_Newest_Segment(cDIBSection& picture) {
    Draw_Segment(picture, int32_t{m_size} - 1, m_size, White);
}

void Cls_weight_array::Draw_Segment(cDIBSection& /*picture*/, int32_t /*from_record*/, int32_t /*to_record*/,
                                    Colour_Ref /*colour*/) {}

int16_t Cls_weight_array::Balance_X(int16_t value) const {
    return CInt(CInt((m_bar_left + m_bar_right) / 2.0) + (value - 50) * 3);
}

int16_t Cls_weight_array::Balance_Y(int16_t value) const {
    return CInt(CInt((m_bar_top + m_bar_bottom) / 2.0) + (value - 50) * 4);
}

}  // namespace kv

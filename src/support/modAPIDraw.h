#pragma once
// Drawing with a pen and a brush made for one call: create them, select them into the
// device context, draw, then select the previous ones back. The lane markers, the overlay
// and the magnifier frame are drawn with these. Colours are colour references (RGB()).
#include "support/device_context.h"
#include "support/time_helpers.h"  // Get_Time_Component belongs to this family of helpers

#include <cstdint>

namespace kv {

struct Point_32 {
    int32_t x = 0;
    int32_t y = 0;
};

// Creates a brush (style, colour, hatch), selects it and hands back the brush selected before
// in `previous`; gives the new brush. A brush that cannot be created is the null handle and
// leaves the current brush selected (`previous` is then the null handle too).
Gdi_Object Select_Brush(Device_Context& dc, Colour_Ref colour, int32_t hatch, int32_t style, Gdi_Object& previous);
// The same for a pen of a style, width and colour.
Gdi_Object Select_Pen(Device_Context& dc, int32_t pen_style, int32_t width, Colour_Ref colour, Gdi_Object& previous);
// Selects `previous` back; the created object is then released.
void Restore_Object(Device_Context& dc, const Gdi_Object& created, const Gdi_Object& previous);

// A line with the selected pen from `from` up to, not including, `to`: 1 when drawn. When it
// cannot be drawn, 0 after a message box that shows the system error number.
int32_t Draw_Line(Device_Context& dc, Point_32 from, Point_32 to);
int32_t Draw_Line_Pen(Device_Context& dc, Point_32 from, Point_32 to, int32_t pen_style, int32_t pen_width,
                      Colour_Ref pen_colour);

// An ellipse or a rectangle in the box from corner 1 up to, not including, corner 2, outlined
// with the pen and filled with the brush: 1 when drawn, 0 when the context cannot draw.
int32_t Draw_Ellipse(Device_Context& dc, Point_32 corner1, Point_32 corner2);
int32_t Draw_Ellipse_Brush_Pen(Device_Context& dc, Point_32 corner1, Point_32 corner2, Colour_Ref brush_colour,
                               int32_t brush_hatch, int32_t brush_style, int32_t pen_style, int32_t pen_width,
                               Colour_Ref pen_colour);
int32_t Draw_Rect(Device_Context& dc, Point_32 corner1, Point_32 corner2);
int32_t Draw_Rect_Brush_Pen(Device_Context& dc, Point_32 corner1, Point_32 corner2, Colour_Ref brush_colour,
                            int32_t brush_hatch, int32_t brush_style, int32_t pen_style, int32_t pen_width,
                            Colour_Ref pen_colour);

}  // namespace kv

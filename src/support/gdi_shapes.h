#pragma once
// Rectangles, ellipses and lines drawn with the pen and brush selected into a device context,
// pixel for pixel as the classic graphics interface placed them:
// - a shape's box runs from the left/top corner up to, not including, the right/bottom one;
// - a one-pixel outline lies on the box's outermost pixels; a wider pen is centred on those
//   pixels (PS_INSIDEFRAME keeps it inside the box); the brush fills what the outline encloses;
//   without a pen the filled shape is one pixel narrower and lower;
// - a pixel belongs to a shape when its centre lies strictly inside it;
// - a line runs from its first point up to, not including, its last;
// - dashed and dotted pens are one pixel wide (a wider one draws solid); their gaps, like the
//   gaps of a hatched brush, take the background colour in the opaque background mode and
//   keep what was there in the transparent one.
#include "support/device_context.h"

namespace kv {

void Draw_Shape_Rectangle(Device_Context& dc, int x1, int y1, int x2, int y2);
void Draw_Shape_Ellipse(Device_Context& dc, int x1, int y1, int x2, int y2);
void Draw_Shape_Line(Device_Context& dc, int x1, int y1, int x2, int y2);

// A pen or brush as the graphics interface would create it; the null handle when it cannot.
Gdi_Object Create_Pen(int32_t style, int32_t width, Colour_Ref colour);
Gdi_Object Create_Brush(int32_t style, Colour_Ref colour, int32_t hatch);

}  // namespace kv

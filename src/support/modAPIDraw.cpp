/*
 * Draws lines, ellipses and rectangles, either with the pen and brush already selected or with
 * ones made for a single call. The variants that make their own select them, keep the previous
 * ones in local variables, run the plain drawing and select the previous ones back whatever it
 * returned. Ellipses and rectangles share one path that takes the shape function as a pointer;
 * lines go their own way because a failure there shows a message box.
 */
#include "support/modAPIDraw.h"

#include "platform/dialogs.h"
#include "support/gdi_shapes.h"

#include <string>

namespace kv {

namespace {
// The system's error number for a drawing call on a context that cannot draw.
constexpr int Error_Invalid_Handle = 6;

using Draw_Figure = void (*)(Device_Context&, int, int, int, int);

// Fails silently with 0 on a context that cannot draw, unlike Draw_Line.
int32_t draw_figure(Device_Context& dc, Draw_Figure figure, Point_32 corner1, Point_32 corner2) {
    if (!dc.Valid()) return 0;
    figure(dc, corner1.x, corner1.y, corner2.x, corner2.y);
    return 1;
}

// The validity check sits in draw_figure, after the selecting, so the restoring below runs for a
// failed drawing as well. The new brush and pen live in local handles until the function ends,
// past the point where they are deselected.
int32_t draw_figure_brush_pen(Device_Context& dc, Draw_Figure figure, Point_32 corner1, Point_32 corner2,
                              Colour_Ref brush_colour, int32_t brush_hatch, int32_t brush_style, int32_t pen_style,
                              int32_t pen_width, Colour_Ref pen_colour) {
    Gdi_Object previous_brush, previous_pen;
    const Gdi_Object brush = Select_Brush(dc, brush_colour, brush_hatch, brush_style, previous_brush);
    const Gdi_Object pen = Select_Pen(dc, pen_style, pen_width, pen_colour, previous_pen);
    const int32_t result = draw_figure(dc, figure, corner1, corner2);
    Restore_Object(dc, brush, previous_brush);
    Restore_Object(dc, pen, previous_pen);
    return result;
}
}  // namespace

// `hatch` and `style` have the same type, so swapping them in a call compiles unnoticed;
// Create_Brush takes them in a different order from this function.
Gdi_Object Select_Brush(Device_Context& dc, Colour_Ref colour, int32_t hatch, int32_t style, Gdi_Object& previous) {
    const Gdi_Object brush = Create_Brush(style, colour, hatch);
    previous = dc.Select_Object(brush);
    return brush;
}

Gdi_Object Select_Pen(Device_Context& dc, int32_t pen_style, int32_t width, Colour_Ref colour, Gdi_Object& previous) {
    const Gdi_Object pen = Create_Pen(pen_style, width, colour);
    previous = dc.Select_Object(pen);
    return pen;
}

// `created` is not used. The callers here still hold it when this runs, so it stays alive until
// the previous object is selected again.
void Restore_Object(Device_Context& dc, const Gdi_Object& /*created*/, const Gdi_Object& previous) {
    dc.Select_Object(previous);
}

int32_t Draw_Line(Device_Context& dc, Point_32 from, Point_32 to) {
    if (!dc.Valid()) {
        // The box shows just the number, "6".
        MsgBox(std::to_string(Error_Invalid_Handle), platform::vbOKOnly);
        return 0;
    }
    Draw_Shape_Line(dc, from.x, from.y, to.x, to.y);
    return 1;
}

int32_t Draw_Line_Pen(Device_Context& dc, Point_32 from, Point_32 to, int32_t pen_style, int32_t pen_width,
                      Colour_Ref pen_colour) {
    Gdi_Object previous;
    const Gdi_Object pen = Select_Pen(dc, pen_style, pen_width, pen_colour, previous);
    // The new pen stays selected until Draw_Line returns, which on failure is after its message
    // box.
    const int32_t result = Draw_Line(dc, from, to);
    Restore_Object(dc, pen, previous);
    return result;
}

int32_t Draw_Ellipse(Device_Context& dc, Point_32 corner1, Point_32 corner2) {
    return draw_figure(dc, Draw_Shape_Ellipse, corner1, corner2);
}

int32_t Draw_Ellipse_Brush_Pen(Device_Context& dc, Point_32 corner1, Point_32 corner2, Colour_Ref brush_colour,
                               int32_t brush_hatch, int32_t brush_style, int32_t pen_style, int32_t pen_width,
                               Colour_Ref pen_colour) {
    // The brush values run colour, hatch, style, but the pen values run style, width, colour; keep
    // that order when passing them on.
    return draw_figure_brush_pen(dc, Draw_Shape_Ellipse, corner1, corner2, brush_colour, brush_hatch, brush_style,
                                 pen_style, pen_width, pen_colour);
}

int32_t Draw_Rect(Device_Context& dc, Point_32 corner1, Point_32 corner2) {
    return draw_figure(dc, Draw_Shape_Rectangle, corner1, corner2);
}

int32_t Draw_Rect_Brush_Pen(Device_Context& dc, Point_32 corner1, Point_32 corner2, Colour_Ref brush_colour,
                            int32_t brush_hatch, int32_t brush_style, int32_t pen_style, int32_t pen_width,
                            Colour_Ref pen_colour) {
    return draw_figure_brush_pen(dc, Draw_Shape_Rectangle, corner1, corner2, brush_colour, brush_hatch, brush_style,
                                 pen_style, pen_width, pen_colour);
}

}  // namespace kv

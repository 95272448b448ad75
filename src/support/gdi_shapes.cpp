/*
 * Draws rectangles, ellipses and lines into a device context with its selected pen and brush, and
 * builds such pens and brushes. Both box shapes go through draw_shape, which asks row_span for the
 * columns inside the outline's outer and inner edges; the brush fills the inner columns and the
 * pen takes the rest. The pixels of a styled outline are first collected and sorted by angle, so
 * that Pen_Pattern can walk around the figure. Lines step from pixel to pixel and use the same
 * pattern.
 */
#include "support/gdi_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

namespace kv {

namespace {

enum class Shape { Rectangle, Ellipse };

// Both ends are inclusive, and the default 1 to 0 is empty, so a plain {} stands for a row without
// pixels.
struct Span {
    int from = 1;
    int to = 0;
    bool empty() const { return from > to; }
};

// The columns of row y whose pixel centres lie strictly inside the shape centred at (cx, cy)
// with half-width ax and half-height ay.
Span row_span(Shape shape, double cx, double cy, double ax, double ay, int y) {
    if (ax <= 0 || ay <= 0) return {};
    const double dy = y + 0.5 - cy;
    if (std::abs(dy) >= ay) return {};
    double half = ax;
    if (shape == Shape::Ellipse) {
        const double q = dy / ay;
        // The test of dy above keeps q strictly between -1 and 1, so the root is never taken of a
        // negative number.
        half = ax * std::sqrt(1.0 - q * q);
    }
    // The +1 and -1 leave out pixels whose centre lies exactly on the edge: with cx 5 and half 4.5
    // the edges are 0.5 and 9.5, and the result is columns 1 to 8. With half 5 it is 0 to 9.
    return {static_cast<int>(std::floor(cx - half - 0.5)) + 1, static_cast<int>(std::ceil(cx + half - 0.5)) - 1};
}

// The % operator keeps the sign of its left operand, so 8 is added to carry the pattern on through
// negative coordinates: -3 gives 5.
int positive_mod8(int v) { return ((v % 8) + 8) % 8; }

// The pattern hangs on the context's coordinates, not on the shape, so the hatches of neighbouring
// shapes meet without a break.
bool hatch_covers(int32_t hatch, int x, int y) {
    const bool horizontal = positive_mod8(y) == 0;
    const bool vertical = positive_mod8(x) == 0;
    const bool falling = positive_mod8(x - y) == 0;
    const bool rising = positive_mod8(x + y) == 7;
    switch (hatch) {
        case HS_HORIZONTAL: return horizontal;
        case HS_VERTICAL: return vertical;
        case HS_FDIAGONAL: return falling;
        case HS_BDIAGONAL: return rising;
        case HS_CROSS: return horizontal || vertical;
        case HS_DIAGCROSS: return falling || rising;
        default: return false;
    }
}

// A style other than solid or hatched, such as BS_NULL, leaves the row untouched.
void fill_with_brush(Device_Context& dc, const Gdi_Brush& brush, Span span, int y) {
    if (span.empty()) return;
    if (brush.style == BS_SOLID) {
        dc.Fill_Span(span.from, y, span.to - span.from + 1, brush.colour);
    } else if (brush.style == BS_HATCHED) {
        const bool opaque = dc.Background_Mode() == OPAQUE;
        for (int x = span.from; x <= span.to; ++x) {
            if (hatch_covers(brush.hatch, x, y)) {
                dc.Set_Pixel(x, y, brush.colour);
            } else if (opaque) {
                dc.Set_Pixel(x, y, dc.Background_Colour());
            }
        }
    }
}

bool is_styled(const Gdi_Pen& pen) { return pen.style >= PS_DASH && pen.style <= PS_DASHDOTDOT && pen.width <= 1; }
int pen_width(const Gdi_Pen& pen) { return std::max(1, pen.width); }

// On and off runs of a one-pixel styled pen, walked pixel by pixel along the figure.
class Pen_Pattern {
public:
    explicit Pen_Pattern(const Gdi_Pen& pen) {
        // The arrays are static because runs_ only refers to them and outlives the constructor.
        // For a pen that is not styled runs_ stays empty, which next() takes as solid.
        static constexpr int dash[] = {18, 6};
        static constexpr int dot[] = {3, 3};
        static constexpr int dash_dot[] = {9, 6, 3, 6};
        static constexpr int dash_dot_dot[] = {9, 3, 3, 3, 3, 3};
        if (!is_styled(pen)) return;
        switch (pen.style) {
            case PS_DASH: runs_ = dash; break;
            case PS_DOT: runs_ = dot; break;
            case PS_DASHDOT: runs_ = dash_dot; break;
            default: runs_ = dash_dot_dot; break;
        }
    }
    // Whether the next pixel along the figure is drawn.
    bool next() {
        if (runs_.empty()) return true;
        // Even runs are drawn and odd ones are gaps, so PS_DASH draws 18 pixels and skips 6. Each
        // array needs an even number of runs, or a gap would not be followed by a drawn run after
        // the wrap.
        const bool on = run_ % 2 == 0;
        if (++done_ == runs_[run_]) {
            done_ = 0;
            run_ = (run_ + 1) % runs_.size();
        }
        return on;
    }

private:
    std::span<const int> runs_;
    size_t run_ = 0;
    int done_ = 0;
};

void draw_shape(Device_Context& dc, Shape shape, int x1, int y1, int x2, int y2) {
    const int left = std::min(x1, x2), right = std::max(x1, x2);
    const int top = std::min(y1, y2), bottom = std::max(y1, y2);
    const Gdi_Pen& pen = dc.Selected_Pen();
    const Gdi_Brush& brush = dc.Selected_Brush();

    if (pen.style == PS_NULL) {
        // Without a pen the last column and row drop out: a box from 0 to 10 has cx 4.5 and ax
        // 4.5, which gives columns 0 to 8.
        const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
        const double ax = (right - 1 - left) / 2.0, ay = (bottom - 1 - top) / 2.0;
        for (int y = top; y < bottom; ++y) fill_with_brush(dc, brush, row_span(shape, cx, cy, ax, ay, y), y);
        return;
    }

    const double cx = (left + right) / 2.0, cy = (top + bottom) / 2.0;
    const double w = pen_width(pen);
    double outer_x, outer_y, inner_x, inner_y;
    if (pen.style == PS_INSIDEFRAME) {
        outer_x = (right - left) / 2.0;
        outer_y = (bottom - top) / 2.0;
        inner_x = outer_x - w;
        inner_y = outer_y - w;
    } else {
        // Centred on the line through the centres of the box's outermost pixels.
        const double path_x = (right - left) / 2.0 - 0.5, path_y = (bottom - top) / 2.0 - 0.5;
        // For a box from 0 to 10 and a pen of width 1, path_x is 4.5, outer_x 5 and inner_x 4. The
        // outer span is then 0 to 9 and the inner one 1 to 8, which leaves columns 0 and 9 to the
        // outline.
        outer_x = path_x + w / 2;
        outer_y = path_y + w / 2;
        inner_x = path_x - w / 2;
        inner_y = path_y - w / 2;
    }
    if (outer_x <= 0 || outer_y <= 0) return;
    // The extra row on either side only guards against rounding; row_span returns an empty span
    // for rows outside the shape.
    const int first_row = static_cast<int>(std::floor(cy - outer_y)) - 1;
    const int last_row = static_cast<int>(std::ceil(cy + outer_y)) + 1;

    // The brush first, then the outline over it.
    for (int y = first_row; y <= last_row; ++y) fill_with_brush(dc, brush, row_span(shape, cx, cy, inner_x, inner_y, y), y);

    struct Pixel {
        int x, y;
    };
    std::vector<Pixel> ring;
    for (int y = first_row; y <= last_row; ++y) {
        const Span outer = row_span(shape, cx, cy, outer_x, outer_y, y);
        if (outer.empty()) continue;
        const Span inner = row_span(shape, cx, cy, inner_x, inner_y, y);
        // Where the inner span is empty, as in the top and bottom rows, the whole outer span is
        // outline. Otherwise the outline is the piece on the left and the piece on the right.
        const Span parts[2] = {inner.empty() ? outer : Span{outer.from, inner.from - 1},
                               inner.empty() ? Span{} : Span{inner.to + 1, outer.to}};
        for (const Span& part : parts) {
            if (part.empty()) continue;
            if (!is_styled(pen)) {
                dc.Fill_Span(part.from, y, part.to - part.from + 1, pen.colour);
            } else {
                for (int x = part.from; x <= part.to; ++x) ring.push_back({x, y});
            }
        }
    }
    // A solid outline was drawn in the loop above and leaves nothing here.
    if (ring.empty()) return;

    // A styled outline runs clockwise from the top left corner.
    const double start = std::atan2(top + 0.5 - cy, left + 0.5 - cx);
    // As y grows downward, a growing angle runs clockwise on the screen. The turn lies between -2
    // pi and 2 pi, and adding 4 pi makes it positive before fmod, which would otherwise keep a
    // minus sign.
    auto key = [&](const Pixel& p) {
        const double turn = std::atan2(p.y + 0.5 - cy, p.x + 0.5 - cx) - start;
        return std::fmod(turn + 4 * std::numbers::pi, 2 * std::numbers::pi);
    };
    std::stable_sort(ring.begin(), ring.end(), [&](const Pixel& a, const Pixel& b) { return key(a) < key(b); });
    Pen_Pattern pattern(pen);
    const bool opaque = dc.Background_Mode() == OPAQUE;
    for (const Pixel& p : ring) {
        if (pattern.next()) {
            dc.Set_Pixel(p.x, p.y, pen.colour);
        } else if (opaque) {
            dc.Set_Pixel(p.x, p.y, dc.Background_Colour());
        }
    }
}

}  // namespace

void Draw_Shape_Rectangle(Device_Context& dc, int x1, int y1, int x2, int y2) {
    draw_shape(dc, Shape::Rectangle, x1, y1, x2, y2);
}

void Draw_Shape_Ellipse(Device_Context& dc, int x1, int y1, int x2, int y2) {
    draw_shape(dc, Shape::Ellipse, x1, y1, x2, y2);
}

void Draw_Shape_Line(Device_Context& dc, int x1, int y1, int x2, int y2) {
    const Gdi_Pen& pen = dc.Selected_Pen();
    if (pen.style == PS_NULL) return;
    const int w = is_styled(pen) ? 1 : pen_width(pen);
    // The pen is a square of w by w pixels around the current point; an even width reaches one
    // pixel further to the left and up: width 4 covers 2 before and 1 after, width 3 covers 1 on
    // each side.
    const int reach_before = w / 2, reach_after = w - 1 - w / 2;
    Pen_Pattern pattern(pen);

    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    // The longer of the two distances is the number of pixels, which leaves out the end point; two
    // equal points draw nothing.
    const int steps = std::max(dx, -dy);
    // Bresenham's integer line: error tells which axis steps next, with dy held negative. From
    // (0,0) to (4,2) it starts at 2 and the pixels are (0,0), (1,1), (2,1) and (3,2).
    int error = dx + dy, x = x1, y = y1;
    const bool opaque = dc.Background_Mode() == OPAQUE;
    for (int i = 0; i < steps; ++i) {
        if (pattern.next()) {
            for (int row = y - reach_before; row <= y + reach_after; ++row)
                dc.Fill_Span(x - reach_before, row, w, pen.colour);
        } else if (opaque) {
            dc.Set_Pixel(x, y, dc.Background_Colour());
        }
        // Both tests must see the error as it was before either step, so it is doubled once, ahead
        // of them.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

Gdi_Object Create_Pen(int32_t style, int32_t width, Colour_Ref colour) {
    // The styles are compared as a range, so this relies on the PS_ constants from PS_SOLID to
    // PS_INSIDEFRAME being consecutive.
    if (style < PS_SOLID || style > PS_INSIDEFRAME) return std::monostate{};
    Gdi_Pen pen{style, std::max(1, width), colour};
    // Only a one-pixel pen can be dashed or dotted; a wider one draws solid.
    if (pen.width > 1 && style >= PS_DASH && style <= PS_DASHDOTDOT) pen.style = PS_SOLID;
    return pen;
}

Gdi_Object Create_Brush(int32_t style, Colour_Ref colour, int32_t hatch) {
    if (style == BS_SOLID || style == BS_NULL) return Gdi_Brush{style, colour, hatch};
    if (style == BS_HATCHED && hatch >= HS_HORIZONTAL && hatch <= HS_DIAGCROSS) return Gdi_Brush{style, colour, hatch};
    // Pattern brushes need a bitmap handle, which these helpers are never given.
    return std::monostate{};
}

}  // namespace kv

/*
 * Draws a line by stepping one pixel at a time along its longer axis and laying a strip of pixels
 * across it at each step. The position on the other axis is split into a whole part, which places
 * the strip, and a fraction, which weights its two blended edge pixels. Blending reads the pixel
 * under the edge, mixes each channel and writes it back. An overflow error raised part way leaves
 * the pixels already drawn.
 */
#include "support/Ulmex_WuLines.h"

#include "support/errors.h"

#include <cmath>
#include <cstdlib>

namespace kv {

namespace {

// Sums arrive in a wider type, so they are checked before they could wrap at 16 bits.
int16_t sum16(int64_t value) { return to_int16(value); }

// The weight is the background's share: 0 gives the pure line colour, 1 leaves the background.
void blend_pixel(Device_Context& dc, int16_t x, int16_t y, const RGBQUAD& line, float weight) {
    RGBQUAD background, blended;
    Color_To_RGBQuad(background, dc.Get_Pixel(x, y));
    Blend_RGBQuad(blended, line, background, weight);
    dc.Set_Pixel(x, y, RGBQuad_To_Color(blended));
}

// Where along the line step D of n lies: the whole part (rounded down) and the fraction.
struct Step_Position {
    int64_t whole;
    float frac;
};

// Rounding down keeps the fraction from 0 up to 1 for falling lines too: step 3 of 4 with shift -2
// lies at -1.5, giving whole -2 and fraction 0.5. n must not be 0.
Step_Position step_position(int16_t step, int16_t n, int16_t shift) {
    const float f = static_cast<float>(static_cast<double>(step) / n * shift);
    const float whole = std::floor(f);
    return {static_cast<int64_t>(whole), f - whole};
}

}  // namespace

void Draw_WuLine(Device_Context& dc, Point_16 p1, Point_16 p2, RGBQUAD colour, int16_t thickness, bool dashed) {
    // This also guarantees that the longer axis spans at least one pixel, so step_position never
    // divides by zero.
    if (p1.x == p2.x && p1.y == p2.y) return;
    // Thickness 3 gives half 1 and rest 2: blended edges at y - 1 and y + 2, solid pixels at y and
    // y + 1. Thickness 1 has two edges and no solid pixel.
    const int16_t half = sum16(static_cast<int64_t>(std::floor(thickness / 2.0)));
    const int16_t rest = sum16(thickness - half);
    const Colour_Ref solid = RGBQuad_To_Color(colour);
    const int16_t dx = sum16(std::abs(static_cast<int64_t>(p2.x) - p1.x));
    const int16_t dy = sum16(std::abs(static_cast<int64_t>(p2.y) - p1.y));

    if (dy < dx) {
        // Shallow: one column per step, edge pixels above and below.
        const Point_16 start = p1.x < p2.x ? p1 : p2;
        const Point_16 end = p1.x < p2.x ? p2 : p1;
        const int16_t n = sum16(end.x - start.x);
        const int16_t rise = sum16(end.y - start.y);
        for (int16_t d = 0; d <= n; ++d) {
            const Step_Position at = step_position(d, n, rise);
            const int16_t x = sum16(start.x + d);
            const int16_t y = sum16(at.whole + start.y);
            // The edges get opposite weights: at fraction 0.25 the upper one is 75% line colour
            // and the lower one 25%.
            blend_pixel(dc, x, sum16(y - half), colour, at.frac);
            blend_pixel(dc, x, sum16(y + rest), colour, 1.0f - at.frac);
            const int16_t last = sum16(y + rest - 1);
            // The 32-bit counter can step past 32767 and end the loop where a 16-bit one would
            // wrap.
            for (int32_t inner = sum16(y - half + 1); inner <= last; ++inner) dc.Set_Pixel(x, inner, solid);
            if (d == n) break;  // n may be the largest 16-bit value
        }
        return;
    }

    // Steep (45 degrees included): one row per step, edge pixels left and right.
    const Point_16 start = p1.y < p2.y ? p1 : p2;
    const Point_16 end = p1.y < p2.y ? p2 : p1;
    const int16_t n = sum16(end.y - start.y);
    const int16_t run = sum16(end.x - start.x);
    int16_t dash = 0;
    for (int16_t d = 0; d <= n; ++d) {
        if (dashed) ++dash;
        bool draw = true;
        // Counts 1 to 9 draw and 10 to 20 skip. Count 21 resets to 0 and is itself drawn, so later
        // strokes have ten rows.
        if (dash > 20) {
            dash = 0;
        } else if (dash >= 10) {
            draw = false;
        }
        if (draw) {
            const Step_Position at = step_position(d, n, run);
            const int16_t x = sum16(at.whole + start.x);
            const int16_t y = sum16(start.y + d);
            blend_pixel(dc, sum16(x - half), y, colour, at.frac);
            blend_pixel(dc, sum16(x + rest), y, colour, 1.0f - at.frac);
            const int16_t last = sum16(x + rest - 1);
            for (int32_t inner = sum16(x - half + 1); inner <= last; ++inner) dc.Set_Pixel(inner, y, solid);
        }
        if (d == n) break;
    }
}

void Color_To_RGBQuad(RGBQUAD& quad, Colour_Ref colour) {
    quad.rgbRed = Red_Of(colour);
    quad.rgbGreen = Green_Of(colour);
    quad.rgbBlue = Blue_Of(colour);
}

Colour_Ref RGBQuad_To_Color(const RGBQUAD& quad) { return RGB(quad.rgbRed, quad.rgbGreen, quad.rgbBlue); }

void Blend_RGBQuad(RGBQUAD& result, const RGBQUAD& line, const RGBQUAD& background, float weight) {
    result.rgbRed = Blend_Channel(line.rgbRed, background.rgbRed, weight);
    result.rgbGreen = Blend_Channel(line.rgbGreen, background.rgbGreen, weight);
    result.rgbBlue = Blend_Channel(line.rgbBlue, background.rgbBlue, weight);
}

uint8_t Blend_Channel(uint8_t line, uint8_t background, float weight) {
    const float mixed = (1.0f - weight) * line + weight * background;
    const int64_t value = round_half_even(mixed);
    if (value < 0 || value > 255) Raise(errOverflow);
    return static_cast<uint8_t>(value);
}

}  // namespace kv

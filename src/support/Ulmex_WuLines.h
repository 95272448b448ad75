#pragma once
// Anti-aliased lines of a given thickness drawn with Xiaolin Wu's method, pixel by pixel:
// the two edge pixels of every step are blended with what lies under them by the line's
// coverage, the pixels between them take the line colour. The goal line over the finish
// picture is drawn with it.
#include "support/colour_ref.h"
#include "support/device_context.h"

#include <cstdint>

namespace kv {

// A colour as the bitmap colour table holds it: blue, green, red and an unused byte.
struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

struct Point_16 {
    int16_t x = 0;
    int16_t y = 0;
};

// Draws from p1 to p2 (both ends included). Equal points draw nothing. A dashed steep line
// draws 9 rows, then skips 11 and draws 10 in turn; dashing has no effect on shallow lines.
// Coordinates are 16-bit: a sum outside -32768..32767 raises the overflow error to the caller.
void Draw_WuLine(Device_Context& dc, Point_16 p1, Point_16 p2, RGBQUAD colour, int16_t thickness, bool dashed);

void Color_To_RGBQuad(RGBQUAD& quad, Colour_Ref colour);
Colour_Ref RGBQuad_To_Color(const RGBQUAD& quad);
// Each of red, green and blue blended with Blend_Channel.
void Blend_RGBQuad(RGBQUAD& result, const RGBQUAD& line, const RGBQUAD& background, float weight);
// (1 - weight) x line + weight x background, rounded to the nearest whole number (halves to even).
uint8_t Blend_Channel(uint8_t line, uint8_t background, float weight);

}  // namespace kv

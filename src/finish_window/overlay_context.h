#pragma once
// The overlay layer's device context. The drawing helpers draw on Overlay_DIB through it, and
// it keeps between drawings what a device context keeps (pen, brush, background mode,
// background and text colours): a marker without a result switches the background mode to
// transparent, and everything drawn into the overlay afterwards keeps that mode. A new overlay
// bitmap (Make_Overlay_DIB) starts with a fresh context, opaque.
#include "support/device_context.h"

#include <QFont>
#include <cstdint>
#include <string>

namespace kv {

class Overlay_Device_Context final : public Device_Context {
public:
    // False while the overlay has no bitmap.
    bool Valid() const override;
    Colour_Ref Get_Pixel(int x, int y) const override;
    void Set_Pixel(int x, int y, Colour_Ref colour) override;
    void Fill_Span(int x, int y, int count, Colour_Ref colour) override;
};

Overlay_Device_Context& Overlay_Context();

// Makes the overlay anew at the picture's size (black, as every new bitmap) with a fresh
// context; false when the bitmap cannot be made.
bool Make_Overlay_DIB(int32_t width, int32_t height);
// A fresh context for the overlay as it is (tests start every case from here).
void Reset_Overlay_Context();

// A font as the graphics interface asks for one: the cell height and the average character
// width in pixels, and the weight (400 normal, 700 bold).
struct Overlay_Font {
    int height = 0;
    int width = 0;
    int weight = 400;
};

// The font "Arial" (its metric-compatible stand-in) of that cell height, average character width
// (0: the font's own) and weight, drawn without anti-aliasing as the graphics interface does.
QFont Overlay_Text_Font(const Overlay_Font& font);

// Draws `text` on one line, centred horizontally and vertically in the rectangle from
// (left, top) up to, not including, (right, bottom), into the overlay, in the font "Arial" (its
// metric-compatible stand-in) and the context's text colour; in the opaque background mode the
// text's cell is filled with the context's background colour first. Nothing without a bitmap.
void Draw_Overlay_Text(const std::string& text, int left, int top, int right, int bottom, const Overlay_Font& font);

}  // namespace kv

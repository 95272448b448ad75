#pragma once
// Texts laid over the field: the lap label, rendered on a small box and laid into the overlay
// with black as its transparent colour, and the place number, written large straight into the
// field picture, where it stays until the field is drawn again.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <cstdint>
#include <string>

namespace kv {

// "Lap: " and the lap count.
std::string Lap_Text(int16_t lap);

// Renders `text` in `font` and `text_colour` on a box of `background` just large enough for it
// and lays the box into the overlay with its top-left corner at (left, top). Box pixels of
// exactly black are left out, every other pixel covers the overlay: the box's background shows
// as a label behind the text. Nothing while the overlay has no bitmap.
void Overlay_Label(const std::string& text, int left, int top, const QFont& font, const QColor& text_colour,
                   const QColor& background);

// Where the place number goes in a picture of that scale size: from 80 % to 97 % across and
// from 80 % to 95 % down, each edge rounded to a whole pixel.
QRect Place_String_Rect(double scale_width, double scale_height);

// Writes the text into `picture` in white, in the font "Arial" of cell height 120 pixels,
// centred horizontally in Place_String_Rect of the picture's size and aligned to its top.
void Draw_Place_String(QImage& picture, const std::string& text);

}  // namespace kv

#pragma once
// Colours as the drawing code passes them: a 24-bit colour reference 0x00BBGGRR, red in the
// lowest byte, green in the second and blue in the third.
#include <QColor>
#include <cstdint>

namespace kv {

using Colour_Ref = uint32_t;

// What reading a pixel outside a picture gives.
inline constexpr Colour_Ref Invalid_Colour = 0xFFFFFFFFu;

constexpr Colour_Ref RGB(uint8_t red, uint8_t green, uint8_t blue) {
    return static_cast<Colour_Ref>(red) | (static_cast<Colour_Ref>(green) << 8) | (static_cast<Colour_Ref>(blue) << 16);
}
constexpr uint8_t Red_Of(Colour_Ref colour) { return static_cast<uint8_t>(colour & 0xFF); }
constexpr uint8_t Green_Of(Colour_Ref colour) { return static_cast<uint8_t>((colour >> 8) & 0xFF); }
constexpr uint8_t Blue_Of(Colour_Ref colour) { return static_cast<uint8_t>((colour >> 16) & 0xFF); }

inline QColor To_QColor(Colour_Ref colour) { return QColor(Red_Of(colour), Green_Of(colour), Blue_Of(colour)); }
inline Colour_Ref From_QColor(const QColor& colour) {
    return RGB(static_cast<uint8_t>(colour.red()), static_cast<uint8_t>(colour.green()), static_cast<uint8_t>(colour.blue()));
}

}  // namespace kv

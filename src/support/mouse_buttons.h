#pragma once
// Mouse buttons and the shift mask as the windows' mouse and key handlers take them, and the
// same taken from Qt's input events.
#include <Qt>
#include <cstdint>

namespace kv {

inline constexpr int16_t vbLeftButton = 1;
inline constexpr int16_t vbRightButton = 2;
inline constexpr int16_t vbMiddleButton = 4;
inline constexpr int16_t vbShiftMask = 1;
inline constexpr int16_t vbCtrlMask = 2;
inline constexpr int16_t vbAltMask = 4;

// The button that was pressed or released; 0 for any other.
int16_t Button_Of(Qt::MouseButton button);
// The buttons held during a move, as a sum of the button values.
int16_t Buttons_Held(Qt::MouseButtons buttons);
int16_t Shift_Of(Qt::KeyboardModifiers modifiers);

}  // namespace kv

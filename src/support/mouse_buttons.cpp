/*
 * Translates Qt's mouse buttons and keyboard modifiers into the bit values that the window
 * handlers take.
 */
#include "support/mouse_buttons.h"

namespace kv {

int16_t Button_Of(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// Several buttons can be held at once, so their bits combine: left and middle give 1 + 4 = 5.
// Other buttons add nothing.
int16_t Buttons_Held(Qt::MouseButtons buttons) {
    int16_t held = 0;
    if (buttons & Qt::LeftButton) held |= vbLeftButton;
    if (buttons & Qt::RightButton) held |= vbRightButton;
    if (buttons & Qt::MiddleButton) held |= vbMiddleButton;
    return held;
}

// Ctrl with Alt gives 2 + 4 = 6; other modifiers are dropped.
int16_t Shift_Of(Qt::KeyboardModifiers modifiers) {
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= vbShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= vbCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= vbAltMask;
    return shift;
}

}  // namespace kv

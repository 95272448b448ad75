#pragma once
// Keyboard and mouse-button state, by the classic virtual-key codes.
#include <cstdint>

namespace kv {

bool Key_Down(int16_t virtual_key);
bool Ctrl_Down();
// The lowest code from 1 to 128 whose key or mouse button is held; 0 when none.
int16_t First_Key_Down();
// Keeps the screen saver and power saving off, as a tap on Shift did.
void Tap_Shift_Key();

}  // namespace kv

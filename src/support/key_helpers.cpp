/*
 * Answers whether keys and mouse buttons are held, and passes requests to stay awake on to the
 * platform layer.
 */
#include "support/key_helpers.h"

#include "platform/keep_awake.h"
#include "platform/key_state.h"

namespace kv {

// Only the high bit means held; the other bits are masked out.
bool Key_Down(int16_t virtual_key) { return platform::GetKeyState(virtual_key) & 0x8000; }

bool Ctrl_Down() { return Key_Down(platform::VK_CONTROL); }

int16_t First_Key_Down() {
    for (int16_t vk = 1; vk <= 128; ++vk)
        if (Key_Down(vk)) return vk;
    return 0;
}

void Tap_Shift_Key() { platform::keep_awake().poke(); }

}  // namespace kv

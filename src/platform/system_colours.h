#pragma once
// The desktop's system colours by their classic index (COLOR_WINDOW 5, COLOR_BTNFACE 15, ...).
#include <cstdint>

namespace kv::platform {

// The colour (0x00BBGGRR) of system colour `index`, from the application's palette (the
// classic defaults before there is an application); 0 for an index that names none.
uint32_t GetSysColor(int32_t index);

}  // namespace kv::platform

#pragma once
// Where a marathon window stands: stored in the settings under its name in twips, used in
// pixels.
#include <cstdint>
#include <string>

namespace kv {

struct Pixel_Position {
    int32_t left = 0;
    int32_t top = 0;
};

// The position stored for the window; a part that is not stored keeps `current`'s.
Pixel_Position Stored_Window_Position(const std::string& name, Pixel_Position current);
// Stores left and top (with 0 for the two further numbers).
void Store_Window_Position(const std::string& name, Pixel_Position position);

}  // namespace kv

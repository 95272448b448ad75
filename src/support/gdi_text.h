#pragma once
// Text drawn on a device context the way the classic interface's DrawTextA drew it: in the
// context's font and text colour, each line's cell filled with the background colour in the
// opaque background mode, clipped to the rectangle. The text is taken in the 8-bit code page
// (Latin-1 here), so a character outside it shows as "?".
#include "support/device_context.h"

#include <cstdint>
#include <string>

namespace kv {

enum Draw_Text_Format : uint32_t {
    DT_TOP = 0x0,
    DT_LEFT = 0x0,
    DT_CENTER = 0x1,
    DT_RIGHT = 0x2,
    DT_VCENTER = 0x4,
    DT_BOTTOM = 0x8,
    DT_SINGLELINE = 0x20,
};

// Draws `text` into the rectangle from (left, top) up to, not including, (right, bottom),
// aligned left, centred (DT_CENTER) or right (DT_RIGHT), without word wrapping. Lines break at
// carriage returns and line feeds unless DT_SINGLELINE; a single line can be centred vertically
// (DT_VCENTER) or put at the bottom (DT_BOTTOM). Gives the height of the text (for a line moved
// down, from the rectangle's top to the text's bottom); 0 when the context cannot draw.
int32_t Draw_Text(Device_Context& dc, const std::string& text, int32_t left, int32_t top, int32_t right,
                  int32_t bottom, uint32_t format);

}  // namespace kv

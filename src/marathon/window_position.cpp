/*
 * Converts window positions between the pixels the windows use and the twips the settings hold.
 */
#include "marathon/window_position.h"

#include "support/errors.h"
#include "support/settings.h"
#include "support/twips_canvas.h"

namespace kv {

Pixel_Position Stored_Window_Position(const std::string& name, Pixel_Position current) {
    // Widened to 64 bits first, so the product cannot overflow before CLng converts it. The
    // current position goes in as the value to keep when none is stored.
    int32_t left = CLng(int64_t{current.left} * Twips_Per_Pixel);
    int32_t top = CLng(int64_t{current.top} * Twips_Per_Pixel);
    int32_t unused_third = 0, unused_fourth = 0;
    Get_Form_Pos(name, left, top, unused_third, unused_fourth);
    return {left / Twips_Per_Pixel, top / Twips_Per_Pixel};
}

void Store_Window_Position(const std::string& name, Pixel_Position position) {
    Store_Form_Pos(name, CLng(int64_t{position.left} * Twips_Per_Pixel), CLng(int64_t{position.top} * Twips_Per_Pixel),
                   0, 0);
}

}  // namespace kv

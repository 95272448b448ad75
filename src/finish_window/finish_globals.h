#pragma once
// Program-wide state of the photo-finish window: the drawing switches of the option boxes, the
// overlay layer and its key colour and the pointer state of the picture.
#include "support/cDIBSection.h"
#include "support/colour_ref.h"

#include <cstdint>
#include <string>

namespace kv {

// The lane marker being dragged; -1 for none (set by the start-up).
inline int16_t Dragged_Lane = 0;
// Lane number of the marker under the last click on the field picture (-1 for none), and the
// position in the marker collection of the marker last hit (Marker_Under_Cursor is the same
// variable under the name the picture's handlers use).
inline int16_t Lane_Under_Cursor = 0;
inline int16_t Hit_Lane_Index = 0;
inline int16_t& Marker_Under_Cursor = Hit_Lane_Index;
// The last press on the field picture, rounded to whole pixels.
inline int32_t Last_Click_X = 0;
inline int32_t Last_Click_Y = 0;
// The centre of the marker being dragged when the drag began.
inline float Drag_Start_X = 0;
inline float Drag_Start_Y = 0;
// How many lane markers the overlay draws: the lane count of the last recording opened with
// lanes, 0 until then.
inline int16_t Drawn_Lane_Count = 0;

// The open recording's goal line in overlay pixels; (0, 0, 0, 0) when it has none.
struct Goal_Line {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const Goal_Line&) const = default;
};
inline Goal_Line File_Goal_Line;

// The overlay's empty colour, which the transparent copy onto the field leaves out.
inline Colour_Ref Overlay_Key_Color = 0;
inline constexpr Colour_Ref Overlay_Key_Grey = RGB(128, 128, 128);

// Drawing switches of the option boxes. They start false although two boxes start ticked; a
// click on a box, or opening a recording, sets them.
inline bool Show_Lane_Marks = false;
inline bool Show_Goal_Line = false;
inline bool Invert_Goal_Line = false;

// Set by every activation of the photo-finish window; the focus routine waits for it.
inline bool Main_Window_Activated = false;

// The overlay layer: lane markers, goal line and lap text over the field picture. Created on
// first use; the window's layout makes it anew at the picture's size.
cDIBSection& Overlay_DIB();
void Release_Overlay_DIB();

// Back to the values the program starts with (tests start every case from here).
void Reset_Finish_Window_Globals();

}  // namespace kv

/*
 * Owns the overlay bitmap behind Overlay_DIB, made on first use, and puts the window's shared
 * variables, the overlay and its context back to their initial state.
 */
#include "finish_window/finish_globals.h"

#include "finish_window/lane_marks.h"
#include "finish_window/overlay_context.h"
#include "finish_window/overlay_rebuild.h"

#include <memory>

namespace kv {

namespace {
std::unique_ptr<cDIBSection>& overlay() {
    static std::unique_ptr<cDIBSection> instance;
    return instance;
}
}  // namespace

cDIBSection& Overlay_DIB() {
    if (!overlay()) overlay() = std::make_unique<cDIBSection>();
    return *overlay();
}

void Release_Overlay_DIB() {
    // References taken from Overlay_DIB earlier dangle after this. Moving the revision on makes
    // the next rebuild check ask for drawing.
    overlay().reset();
    Overlay_Drawn_Into();
}

void Reset_Finish_Window_Globals() {
    Dragged_Lane = 0;
    Lane_Under_Cursor = 0;
    Hit_Lane_Index = 0;
    Last_Click_X = 0;
    Last_Click_Y = 0;
    Drag_Start_X = 0;
    Drag_Start_Y = 0;
    Drawn_Lane_Count = 0;
    File_Goal_Line = {};
    Lane_Marks().clear();
    Overlay_Key_Color = 0;
    Show_Lane_Marks = false;
    Show_Goal_Line = false;
    Invert_Goal_Line = false;
    Main_Window_Activated = false;
    Release_Overlay_DIB();
    Reset_Overlay_Context();
}

}  // namespace kv

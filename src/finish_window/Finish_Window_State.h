#pragma once
// The photo-finish window's own variables; all start at zero, empty or false.
#include <cstdint>
#include <string>

namespace kv {

struct Finish_Window_State {
    // The picture is laid out turned (576 x 720); true at start-up, then the recording's flag.
    bool Rotated_View = false;
    // The program's command line as received at start-up.
    std::string Command_Line;
    // The first activation has run (and with it the intro).
    bool Intro_Shown = false;
    // The magnifier is on, and the picture position it is centred on.
    bool Zoom_On = false;
    float Zoom_X = 0;
    float Zoom_Y = 0;
    // The camera stream shown (1-based once a recording is open).
    int16_t Current_Stream = 0;
    // The path of the recording last opened.
    std::string Open_File_Path;
    // The race time in milliseconds from which the delta-time label counts.
    int32_t Delta_Reference_Time = 0;
    // The event name shared by the photo-finish window, the results window and the marathon
    // windows; the others read and set it through the window.
    std::string Current_Event_Name;
};

}  // namespace kv

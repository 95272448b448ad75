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

    // ---- Playback and the operator's tools ----
    // A playback is running; a second one does not start inside it.
    bool Playing = false;
    // The magnifier's window in picture pixels, as it was drawn last (0 until then), and the
    // centre it was drawn at, in whole pixels.
    int16_t Zoom_Left = 0;
    int16_t Zoom_Top = 0;
    int16_t Zoom_Width = 0;
    int16_t Zoom_Height = 0;
    int16_t Zoom_Last_X = 0;
    int16_t Zoom_Last_Y = 0;
    // The centre of the window's client area when the intro began.
    int32_t Intro_Center_X = 0;
    int32_t Intro_Center_Y = 0;
    // Members nothing calls: the waiting arm's angle in degrees, the DV events counted and shown,
    // the start of the run time (nothing sets it) and two camera counters (nothing reads them).
    float Waiting_Arm_Angle = 0;
    int32_t DV_Event_Count = 0;
    int32_t Last_DV_Event_Count = 0;
    int32_t Run_Start_Tick = 0;
    int16_t Camera_Counters[2] = {0, 0};
};

}  // namespace kv

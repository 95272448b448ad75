#pragma once
// What the results window asks of the photo-finish window. The results library sits below the
// photo-finish window's, so the main window fills these calls in when it is made; until then
// each answers as if there were no main window (nothing placed, nothing to draw).
#include <cstdint>
#include <functional>
#include <string>

namespace kv {

struct Main_Window_Link {
    // The main window's right edge (its Left plus Width), in pixels: where the results window docks.
    std::function<int32_t()> Right_Edge;

    // ---- The heat's results ----
    // Result time of place 1 to 16 of the ranked results (No_Time outside them).
    std::function<int32_t(int16_t place)> Place_Result_Time;
    // The finish field of a place; 0 when it has none.
    std::function<int32_t(int16_t place)> Go_to_Goal_field;
    // Writes the ranked results into the results window's rows.
    std::function<void()> Fill_Results;
    // Re-reads heat 1's lane results from the recording, ranks them and refills the rows.
    std::function<void()> Complete_Result_Array;
    // Zeroes the 16 lane results, stores them into the recording and ranks again.
    std::function<void()> Clear_All_Results;
    // Every lane marker's time back to 0.
    std::function<void()> Clear_Lane_Times;

    // ---- The field picture ----
    std::function<void(bool refresh, bool start_cam)> Draw_Graphics;
    std::function<void(int32_t field)> Set_Slider_Value;
    // Draws the field the slider shows.
    std::function<void()> Slider_play_Scroll;
    // Writes a place number large into the corner of the field picture.
    std::function<void(const std::string& place)> Print_Place_string;
    std::function<void()> Set_Focus;
    std::function<void()> SliderPlay_Focus;

    // ---- Captions ----
    // The caption of the main window's heat start label (time of day).
    std::function<std::string()> Start_Time_Caption;
    // The event name shared by the windows (Current_Event_Name), read and set.
    std::function<std::string()> Shared_Event_Name;
    std::function<void(const std::string&)> Set_Shared_Event_Name;
};

// The program's link, as the main window fills it in.
Main_Window_Link& Main_Window();
// Back to the absent main window (tests start every case from here).
void Reset_Main_Window_Link();

}  // namespace kv

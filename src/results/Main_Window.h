#pragma once
// The photo-finish window (Frm_kanot_2) as the results window sees it: the field slider and the
// picture that a click on a place moves and draws, the focus, the overlay that clearing the heat
// redraws, the lane markers' times, the edge the results window docks at, the heat's start caption
// and the event name the windows share. Frm_kanot_2 implements it; tests hand in a double.
#include <cstdint>
#include <string>

namespace kv {

class Main_Window {
public:
    virtual ~Main_Window() = default;

    // The window's right edge (its Left plus Width) in pixels: where the results window docks.
    virtual int32_t Right_Edge() const = 0;
    // The overlay pass: Refresh becomes true when the magnifier is off, and the picture is then
    // repainted.
    virtual void Draw_Graphics(bool& Refresh, bool StartCam) = 0;
    // Sets the field slider's value without drawing; the caller draws.
    virtual void Set_Slider_Value(int32_t value) = 0;
    // Draws the field the slider shows.
    virtual void Slider_play_Scroll() = 0;
    // Writes a place number large into the corner of the field picture.
    virtual void Print_Place_string(const std::string& text) = 0;
    // The slider gets the focus once the window has been activated.
    virtual void Set_Focus() = 0;
    // The slider gets the focus when it is visible.
    virtual void SliderPlay_Focus() = 0;
    // Every lane marker's time back to 0.
    virtual void Clear_Lane_Times() = 0;
    // The caption of Label_start_time: heat 1's local start time.
    virtual std::string Start_Time_Caption() const = 0;
    // The event name shared by the windows, read and set.
    virtual std::string Current_Event_Name() const = 0;
    virtual void Current_Event_Name(const std::string& name) = 0;
};

}  // namespace kv

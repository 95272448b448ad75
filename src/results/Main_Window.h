#pragma once
// The photo-finish window (Frm_kanot_2) as the results window sees it: the field slider and the
// picture that a click on a place moves and draws, the focus, the overlay that clearing the heat
// redraws, the lane markers' times, the edge the results window docks at, the heat's start caption
// and the event name the windows share, and the field picture the picture printouts print.
// Frm_kanot_2 implements it; tests hand in a double.
#include <QImage>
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

    // ---- Printing: the picture printouts build their pictures in the field picture ----
    // The field slider's value: the field shown.
    virtual int32_t Slider_Value() const = 0;
    // The field picture without its picture and drawing.
    virtual void Clear_Field_Picture() = 0;
    // Repaints the field picture.
    virtual void P_Large_refresh() = 0;
    // What the field picture shows (field, overlay and what is written on it) becomes its
    // picture and is given, at the picture box's size in pixels.
    virtual QImage Take_Field_Picture() = 0;
};

}  // namespace kv

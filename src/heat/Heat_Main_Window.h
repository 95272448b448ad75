#pragma once
// The photo-finish window as the heat sees it: what ranking, attaching and the "Result" menu ask
// of it. Frm_kanot_2 implements it; tests hand in a double.
#include <cstdint>
#include <string>

namespace kv {

class Heat_Main_Window {
public:
    virtual ~Heat_Main_Window() = default;

    // The overlay rebuilt and laid over the field, the field drawn, the slider given the focus.
    virtual void New_graphics() = 0;
    // Draws the field at the slider's value with its labels.
    virtual void Slider_play_Scroll() = 0;
    // Gives the slider the keyboard focus when it is visible; never fails.
    virtual void SliderPlay_Focus() = 0;
    // The delta time counts from the shown field.
    virtual void Lbl_delta_time_Click() = 0;
    // The caption of Lbl_frameno: the number of the field shown.
    virtual std::string Lbl_frameno_Caption() const = 0;
    // The lane number of the marker under the last press on the field picture; -1 for none.
    virtual int16_t Lane_Under_Cursor() const = 0;
};

}  // namespace kv

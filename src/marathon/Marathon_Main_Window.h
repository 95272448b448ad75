#pragma once
// The photo-finish window (Frm_kanot_2) as the marathon windows see it: the field slider they
// move and the field they have drawn, the focus they hand back to the slider, the field number
// an entry records, the marathon mark of the File menu, and the window's own opening of a
// recording, through which an earlier entry's recording is shown. Frm_kanot_2 implements it;
// tests hand in a double.
#include <cstdint>
#include <string>

namespace kv {

class Marathon_Main_Window {
public:
    virtual ~Marathon_Main_Window() = default;

    // Sets the field slider's value without drawing; the caller draws.
    virtual void Set_Slider_Value(int32_t value) = 0;
    // Draws the field the slider shows, with its labels (in marathon mode the time-entry
    // window's times).
    virtual void Slider_play_Scroll() = 0;
    // Shows the time-entry window the selected heat's times in the field shown, without drawing
    // the field again.
    virtual void Update_Marathon_Time() = 0;
    // Gives the slider the keyboard focus when it is visible; never fails.
    virtual void SliderPlay_Focus() = 0;
    // The caption of Lbl_frameno: the number of the field shown, four digits at least.
    virtual std::string Lbl_frameno_Caption() const = 0;
    // The File menu's "Marathon" carries its check mark: marathon mode is on.
    virtual bool Marathon_Checked() const = 0;
    // Opens a recording as File > Open does once a path is chosen: the window's slider range,
    // lane markers, results and captions follow it; a missing or refused file gets the
    // opening's message and leaves no recording open.
    virtual void Open_Recording(const std::string& path) = 0;

    // ---- The older marathon result files ----
    // The field slider's value: the number of the field shown.
    virtual int32_t Slider_Value() const = 0;
    // The event name the windows share.
    virtual std::string Current_Event_Name() const = 0;
};

}  // namespace kv

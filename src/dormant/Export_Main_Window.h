#pragma once
// The photo-finish window as the frame-picture export window sees it: the field slider, the
// drawing of the shown field, the focus and the picture saver. Frm_kanot_2 implements it.
#include <cstdint>
#include <string>

namespace kv {

class Export_Main_Window {
public:
    virtual ~Export_Main_Window() = default;

    // The field slider's value: the number of the field shown.
    virtual int32_t Slider_Value() const = 0;
    // Sets the slider without drawing.
    virtual void Set_Slider_Value(int32_t value) = 0;
    // The slider's scroll handler: draws the field of the slider's value.
    virtual void Slider_play_Scroll() = 0;
    // The keyboard focus back on the field slider.
    virtual void Set_Focus() = 0;
    // Saves the shown picture under the file name (the window writes nothing).
    virtual void Save_Jpeg(const std::string& filename) = 0;
};

}  // namespace kv

#pragma once
// The results window (Frm_results) as the photo-finish window sees it: docking, hiding and
// showing, the event label, and the members that opening and closing a recording call. The
// results window implements it; asking it anything loads the window when it is not loaded, as
// its first use does. Tests hand in a double.
#include <cstdint>
#include <string>

namespace kv {

class Results_Window {
public:
    virtual ~Results_Window() = default;

    // The window's Visible property, read and set; and its Left, in pixels like the main window's
    // edges.
    virtual bool Visible() = 0;
    virtual void Set_Visible(bool visible) = 0;
    virtual void Set_Left(int32_t left) = 0;
    // The caption of Lbl_event_name.
    virtual void Set_Event_Label(const std::string& text) = 0;
    // The window's m_Result_Heat_Letter, and bringing it to the foreground.
    virtual std::string Heat_Letter() = 0;
    virtual void Bring_To_Front() = 0;

    // ---- Members of the window ----
    // Blanks every row and the capture time.
    virtual void Clear_Results() = 0;
    // Blanks the heat, sets the correction and both start times to 0 and shows them.
    virtual void Clear_Heat_Data() = 0;
    // The window's orig_Start_Local_Time: heat 1's local start time in ms since midnight.
    virtual void Set_orig_Start_Local_Time(int32_t ms) = 0;
    virtual void Display_Original_Start_Time() = 0;
    // The main window's slider to the finish field of place Index + 1, and that field drawn.
    virtual void GoTo_Field(int16_t Index) = 0;
};

}  // namespace kv

#pragma once
// The results window as the heat sees it: the result rows and the two labels that the fill
// writes, and the members that ranking calls. Frm_results implements it (loading itself first
// when it is not loaded); tests hand in a double.
#include "heat/result_rows.h"

#include <cstdint>
#include <string>

namespace kv {

class Heat_Results_Window {
public:
    virtual ~Heat_Results_Window() = default;

    // The result rows: row i shows place i + 1. Shown_Row_Count is how many rows the window
    // can show; Show_Row takes any of them (a window that makes its rows as they are needed
    // makes a row when it is first given one to show).
    virtual int16_t Shown_Row_Count() = 0;
    virtual void Show_Row(int16_t row, const Result_Row& texts) = 0;
    // The captions of Lbl_heat (the heat ID) and Lbl_capture_time (the recording's capture time).
    virtual void Set_Heat_Label(const std::string& text) = 0;
    virtual void Set_Capture_Time_Label(const std::string& text) = 0;
    // Blanks every row and the capture time.
    virtual void Clear_Results() = 0;
    // The correction panel shows the heat's Compensate_Mill.
    virtual void Display_Compensate_Mill() = 0;
};

}  // namespace kv

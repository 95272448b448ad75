#pragma once
// The marathon heat table (Form_Kelvaron_marathon) and the competitor time-entry window
// (Frm_Kelvaron_Marathon_settime) as the photo-finish window sees them: shown and hidden with
// the main window and with marathon mode, and, in marathon mode, the selected heat's start and
// the time-entry window's times that the field display fills. Marathon_Mode_Windows
// (src/marathon) implements it; app/main.cpp hands it in.
#include <cstdint>
#include <string>

namespace kv {

class Marathon_Windows {
public:
    virtual ~Marathon_Windows() = default;

    // The heat table's Visible property, read and set. Showing it loads it on its first use;
    // a table that was never loaded is not visible and is not loaded by the question.
    virtual bool Table_Visible() = 0;
    virtual void Set_Table_Visible(bool visible) = 0;
    // The time-entry window's Visible property. Showing it loads it on its first use, which opens
    // or creates the marathon result file.
    virtual void Set_Settime_Visible(bool visible) = 0;

    // ---- Marathon mode ----
    // The heat table's Check_Marathon_Folder: the data folder is created when it is missing.
    virtual void Check_Marathon_Folder() = 0;
    // Whether the heat table holds the loaded heat file (loading one it does not hold yet; one
    // that does not load is said there).
    virtual bool Heat_File_Loaded() = 0;
    // The heat table's one-second timer Timer1.
    virtual void Set_Timer1_Enabled(bool enabled) = 0;
    // The time-entry window stays on top of the other windows.
    virtual void Set_Settime_TopMost() = 0;
    // The heat table's last selected heat (1 to 30; 0 when none is selected).
    virtual int16_t last_Selected_Heat() = 0;
    // The start time of the heat table's row `row` (0 to 29) as typed.
    virtual std::string Text_start(int16_t row) = 0;
    // The time-entry window's Label_heattime, Label_starttime and Label_elapsed, then a repaint.
    // The elapsed time in the untrimmed form of Display_Mill_Time: a leading "-" for a field
    // before the heat's start. An empty elapsed time: the selected heat has none in the shown
    // field (no start time, or a field without time of day); an empty heat time: the field has no
    // time of day; all three empty: no heat is selected.
    virtual void Show_Marathon_Times(const std::string& heat_time, const std::string& start_time,
                                     const std::string& elapsed) = 0;
};

}  // namespace kv

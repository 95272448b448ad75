#pragma once
// What the photo-finish window asks of the objects and windows around it: the open recording,
// the results window, the lane markers, the marathon windows and the about box. Each link is a
// set of calls that the code owning the other side fills in when it is built; until then a
// link answers as if its side were absent (no results window, no marathon windows). The
// recording link is the program's recording object, Current_Recording(), and the lane markers'
// link is the program's markers, Lane_Marks(); tests may put stand-ins there.
#include "results/result_rows.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

// The recording object (Current_Recording) as the window shell sees it.
struct Recording_Link {
    std::function<bool()> File_open;
    std::function<std::string()> File_name;   // the full path of the open recording
    std::function<std::string()> Event_name;  // the header's event name
    // Closes the open recording; the recording object is created first when there is none.
    std::function<void()> Close_File;
};

// The results window (Frm_results): one instance, created and loaded by whatever touches it first.
struct Results_Window_Link {
    std::function<bool()> Visible;
    std::function<void(bool)> Set_Visible;
    std::function<void(int32_t)> Set_Left;  // pixels, like the main window's edges
    std::function<void(const std::string&)> Set_Event_Label;  // the caption of Lbl_event_name
    // The heat letter of a loaded results window (its m_Result_Heat_Letter), and bringing it to
    // the foreground.
    std::function<std::string()> Heat_Letter;
    std::function<void()> Bring_To_Front;

    // The result rows and the labels the heat's results fill.
    std::function<int16_t()> Row_Count;
    std::function<void(int16_t row, const Result_Row&)> Set_Row;
    std::function<void(const std::string&)> Set_Heat_Label;          // Lbl_heat
    std::function<void(const std::string&)> Set_Capture_Time_Label;  // Lbl_capture_time
    // The window's own members.
    std::function<void()> Clear_Results;
    std::function<void()> Clear_Heat_Data;
    std::function<void()> Display_Compensate_Mill;
    std::function<void(int32_t)> Set_orig_Start_Local_Time;
    std::function<void()> Display_Original_Start_Time;
    std::function<void(int16_t index)> GoTo_Field;
};

// The lane markers (Lane_Marks), by their position from 1 (error 9 for any other), as the
// heat's results read and set their times.
struct Lane_Marks_Link {
    std::function<int16_t()> Count;
    std::function<int16_t(int16_t position)> Lane_number;
    std::function<int32_t(int16_t position)> Time;
    std::function<void(int16_t position, int32_t time)> Set_Time;
    // The marker's centre in picture pixels.
    std::function<float(int16_t position)> X;
    std::function<float(int16_t position)> Y;
    // Every marker's time back to 0.
    std::function<void()> Clear_Lane_Times;
};

// The marathon heat table (Form_Kelvaron_marathon, created on first use) and the time-entry
// window (Frm_Kelvaron_Marathon_settime).
struct Marathon_Windows_Link {
    std::function<bool()> Table_Visible;
    std::function<void(bool)> Set_Table_Visible;
    std::function<void(bool)> Set_Settime_Visible;
};

struct Finish_Window_Links {
    Recording_Link recording;
    Results_Window_Link results;
    Lane_Marks_Link lanes;
    Marathon_Windows_Link marathon;
    std::function<void()> Show_About_Box;
};

// The program's links, as the windows' own code fills them in.
Finish_Window_Links& Window_Links();
// Every link back to what the program starts with (tests start every case from here).
void Reset_Window_Links();

}  // namespace kv

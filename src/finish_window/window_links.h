#pragma once
// What the photo-finish window asks of the objects and windows around it: the open recording,
// the results window, the marathon windows and the about box. Each link is a set of calls that
// the code owning the other side fills in when it is built; until then a link answers as if
// its side were absent (no results window, no marathon windows). The recording link is the
// program's recording object, Current_Recording(); tests may put a stand-in there.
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
    // Blanks the rank, lane, time and delta labels of every row and the capture-time label.
    std::function<void()> Clear_Results;
    // Empties the heat label, the start-time correction (Compensate_Mill 0) and the stored and
    // corrected start times.
    std::function<void()> Clear_Heat_Data;
    // The heat's original local start time (ms since midnight, the window's orig_Start_Local_Time)
    // and showing it in the original start-time labels.
    std::function<void(int32_t)> Set_orig_Start_Local_Time;
    std::function<void()> Display_Original_Start_Time;
    // Moves the main window's slider to the goal field of place index + 1 and draws that field.
    std::function<void(int16_t)> GoTo_Field;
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
    Marathon_Windows_Link marathon;
    std::function<void()> Show_About_Box;
};

// The program's links, as the windows' own code fills them in.
Finish_Window_Links& Window_Links();
// Every link back to what the program starts with (tests start every case from here).
void Reset_Window_Links();

}  // namespace kv

/*
 * Holds the one table of callbacks through which the finish window reaches its surroundings. It
 * starts with recording and lane calls that forward to the program's own objects, and with inert
 * answers for the results window, the marathon windows and the about box. Other code then
 * overwrites single entries in place, and a reset puts the starting set back.
 */
#include "finish_window/window_links.h"

#include "finish_window/Module_canoe.h"
#include "finish_window/lane_marks.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

namespace kv {

namespace {
// Every entry gets a function, even one that does nothing, because calling an empty std::function
// throws. A new link member needs its default here too.
Finish_Window_Links Program_Links() {
    Finish_Window_Links links;
    // The recording is looked up at each call, not captured, so the link follows whatever
    // Current_Recording returns then.
    links.recording.File_open = [] { return Current_Recording().File_open(); };
    links.recording.File_name = [] { return Current_Recording().File_name(); };
    links.recording.Event_name = [] { return Current_Recording().Event_name(); };
    links.recording.Close_File = [] { Current_Recording().Close_File(); };
    links.results.Visible = [] { return false; };
    links.results.Set_Visible = [](bool) {};
    links.results.Set_Left = [](int32_t) {};
    links.results.Set_Event_Label = [](const std::string&) {};
    links.results.Heat_Letter = [] { return std::string(); };
    links.results.Bring_To_Front = [] {};
    links.results.Row_Count = [] { return int16_t{0}; };
    links.results.Set_Row = [](int16_t, const Result_Row&) {};
    links.results.Set_Heat_Label = [](const std::string&) {};
    links.results.Set_Capture_Time_Label = [](const std::string&) {};
    links.results.Clear_Results = [] {};
    links.results.Clear_Heat_Data = [] {};
    links.results.Display_Compensate_Mill = [] {};
    links.results.Set_orig_Start_Local_Time = [](int32_t) {};
    links.results.Display_Original_Start_Time = [] {};
    links.results.GoTo_Field = [](int16_t) {};
    links.lanes.Count = [] { return to_int16(Lane_Marks().Count()); };
    links.lanes.Lane_number = [](int16_t position) { return Lane_Marks().Item(position).Lane_number(); };
    links.lanes.Time = [](int16_t position) { return Lane_Marks().Item(position).time(); };
    // The same member name reads the time without an argument and sets it with one.
    links.lanes.Set_Time = [](int16_t position, int32_t time) { Lane_Marks().Item(position).time(time); };
    links.lanes.X = [](int16_t position) { return static_cast<float>(Lane_Marks().Item(position).X()); };
    links.lanes.Y = [](int16_t position) { return static_cast<float>(Lane_Marks().Item(position).Y()); };
    // Inside the lambda the name means the free function, not the link member being assigned, so
    // this does not call itself.
    links.lanes.Clear_Lane_Times = [] { Clear_Lane_Times(); };
    links.marathon.Table_Visible = [] { return false; };
    links.marathon.Set_Table_Visible = [](bool) {};
    links.marathon.Set_Settime_Visible = [](bool) {};
    links.Show_About_Box = [] {};
    return links;
}
}  // namespace

Finish_Window_Links& Window_Links() {
    // Built on the first call and shared by all callers afterwards.
    static Finish_Window_Links links = Program_Links();
    return links;
}

// Assigns into the existing object, so references to the table stay valid, while callbacks
// installed since the start are dropped along with their captures.
void Reset_Window_Links() { Window_Links() = Program_Links(); }

}  // namespace kv

#include "finish_window/window_links.h"

namespace kv {

namespace {
Finish_Window_Links Absent_Links() {
    Finish_Window_Links links;
    links.recording.File_open = [] { return false; };
    links.recording.File_name = [] { return std::string(); };
    links.recording.Event_name = [] { return std::string(); };
    links.recording.Close_File = [] {};
    links.results.Visible = [] { return false; };
    links.results.Set_Visible = [](bool) {};
    links.results.Set_Left = [](int32_t) {};
    links.results.Set_Event_Label = [](const std::string&) {};
    links.results.Heat_Letter = [] { return std::string(); };
    links.results.Bring_To_Front = [] {};
    links.marathon.Table_Visible = [] { return false; };
    links.marathon.Set_Table_Visible = [](bool) {};
    links.marathon.Set_Settime_Visible = [](bool) {};
    links.Show_About_Box = [] {};
    return links;
}
}  // namespace

Finish_Window_Links& Window_Links() {
    static Finish_Window_Links links = Absent_Links();
    return links;
}

void Reset_Window_Links() { Window_Links() = Absent_Links(); }

}  // namespace kv

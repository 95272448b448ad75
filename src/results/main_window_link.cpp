#include "results/main_window_link.h"

#include "results/result_codes.h"

namespace kv {

namespace {
Main_Window_Link Absent_Main_Window() {
    Main_Window_Link link;
    link.Right_Edge = [] { return int32_t{0}; };
    link.Place_Result_Time = [](int16_t) { return No_Time; };
    link.Go_to_Goal_field = [](int16_t) { return int32_t{0}; };
    link.Fill_Results = [] {};
    link.Complete_Result_Array = [] {};
    link.Clear_All_Results = [] {};
    link.Clear_Lane_Times = [] {};
    link.Draw_Graphics = [](bool, bool) {};
    link.Set_Slider_Value = [](int32_t) {};
    link.Slider_play_Scroll = [] {};
    link.Print_Place_string = [](const std::string&) {};
    link.Set_Focus = [] {};
    link.SliderPlay_Focus = [] {};
    link.Start_Time_Caption = [] { return std::string(); };
    link.Shared_Event_Name = [] { return std::string(); };
    link.Set_Shared_Event_Name = [](const std::string&) {};
    return link;
}
}  // namespace

Main_Window_Link& Main_Window() {
    // Built at the first call, so it is ready whenever it is first asked for.
    static Main_Window_Link link = Absent_Main_Window();
    return link;
}

void Reset_Main_Window_Link() { Main_Window() = Absent_Main_Window(); }

}  // namespace kv

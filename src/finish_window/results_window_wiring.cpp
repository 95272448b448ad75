/*
 * Joins two windows by filling tables of callbacks, so that neither calls the other directly. One
 * table forwards to the results window, looked up anew at each call; the other forwards to the
 * main window and its heat results, which it holds by reference. Connecting fills both tables and
 * then the result menu. Disconnecting must come before the main window is destroyed, because the
 * second table would otherwise keep dangling references.
 */
#include "finish_window/results_window_wiring.h"

#include "finish_window/Frm_kanot_2.h"
#include "finish_window/finish_globals.h"
#include "finish_window/result_menu.h"
#include "finish_window/window_links.h"
#include "results/Frm_results.h"
#include "results/main_window_link.h"

#include <QLabel>
#include <QSlider>

namespace kv {

namespace {

// Called inside each callback rather than once while linking, so filling the table does not itself
// touch the results window.
Frm_results& Results_Window() { return Frm_results::instance(); }

void Link_Results_Window() {
    // A reference to the shared table, so these assignments replace the functions that answered
    // for an absent window.
    Results_Window_Link& link = Window_Links().results;
    link.Visible = [] { return Results_Window().isVisible(); };
    link.Set_Visible = [](bool visible) { Results_Window().setVisible(visible); };
    // Moving needs both coordinates, so the current y is passed back to keep the height on screen.
    link.Set_Left = [](int32_t left) { Results_Window().move(left, Results_Window().y()); };
    link.Set_Event_Label = [](const std::string& text) { Results_Window().Set_Text("Lbl_event_name", text); };
    link.Heat_Letter = [] { return Results_Window().Model().m_Result_Heat_Letter; };
    link.Bring_To_Front = [] {
        // Raising changes only the stacking order; activating then asks for the keyboard focus.
        Results_Window().raise();
        Results_Window().activateWindow();
    };
    link.Row_Count = [] { return Results_Window().Row_Count(); };
    link.Set_Row = [](int16_t row, const Result_Row& texts) { Results_Window().Set_Row(row, texts); };
    link.Set_Heat_Label = [](const std::string& text) { Results_Window().Set_Text("Lbl_heat", text); };
    link.Set_Capture_Time_Label = [](const std::string& text) { Results_Window().Set_Text("Lbl_capture_time", text); };
    link.Clear_Results = [] { Results_Window().Model().Clear_Results(); };
    link.Clear_Heat_Data = [] { Results_Window().Model().Clear_Heat_Data(); };
    link.Display_Compensate_Mill = [] { Results_Window().Model().Display_Compensate_Mill(); };
    link.Set_orig_Start_Local_Time = [](int32_t ms) { Results_Window().Model().orig_Start_Local_Time = ms; };
    link.Display_Original_Start_Time = [] { Results_Window().Model().Display_Original_Start_Time(); };
    link.GoTo_Field = [](int16_t index) { Results_Window().Model().GoTo_Field(index); };
}

void Link_Main_Window(Frm_kanot_2& window) {
    // Belongs to the window's model, so callbacks that capture it are valid only as long as the
    // window is.
    Heat_Results& results = window.Model().Results;
    Main_Window_Link& link = Main_Window();
    link.Right_Edge = [&window] { return window.Right_Edge(); };
    link.Place_Result_Time = [&results](int16_t place) { return results.Place_Results(place).Result_Time; };
    link.Go_to_Goal_field = [&results](int16_t place) { return results.Go_to_Goal_field(place); };
    link.Fill_Results = [&results] { results.Fill_Results(); };
    link.Complete_Result_Array = [&results] { results.Complete_Result_Array(); };
    link.Clear_All_Results = [&results] { results.Clear_All_Results(); };
    // Goes through the lanes link at call time, so a function put there later is the one that
    // runs.
    link.Clear_Lane_Times = [] { Window_Links().lanes.Clear_Lane_Times(); };
    link.Draw_Graphics = [&window](bool refresh, bool start_cam) { window.Draw_Graphics(refresh, start_cam); };
    // Setting the value alone draws nothing; the caller draws.
    link.Set_Slider_Value = [&window](int32_t field) { window.Set_Slider_Value(field); };
    link.Slider_play_Scroll = [&window] { window.Slider_play_Scroll(); };
    link.Print_Place_string = [&window](const std::string& place) { window.Print_Place_string(place); };
    link.Set_Focus = [&window] { window.Set_Focus(); };
    link.SliderPlay_Focus = [&window] { window.SliderPlay_Focus(); };
    link.Start_Time_Caption = [&window] { return window.Label_start_time->text().toStdString(); };
    link.Shared_Event_Name = [] { return Current_Event_Name; };
    // Writes the shared global that the getter above reads, so both windows see the same event
    // name.
    link.Set_Shared_Event_Name = [](const std::string& name) { Current_Event_Name = name; };
}

}  // namespace

// Meant to run once per window: links are simply overwritten by a second call, but the menu would
// gain its six entries again.
void Connect_Results_Window(Frm_kanot_2& window) {
    Link_Results_Window();
    Link_Main_Window(window);
    Build_Result_Menu(*window.menu_result, window.Model().Results);
}

// The link to the results window can stay, since its callbacks capture nothing of the main window.
void Disconnect_Results_Window() { Reset_Main_Window_Link(); }

}  // namespace kv

// The Specials menu: single header fields of the open recording edited, the file properties
// report, deleting the open recording, renaming the settings file, the file association, the
// printer test and the provoked error; and the Settings menu's hidden "Give event name".
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/file_properties_report.h"
#include "finish_window/lane_marks.h"
#include "finish_window/service_menu_values.h"
#include "platform/application_title.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_on_target.h"
#include "support/errors.h"
#include "support/file_association.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/move_file.h"
#include "support/settings.h"
#include "support/twips_canvas.h"

namespace kv {

namespace {

// "Set Local heat start": 10:46:33.00 as milliseconds since midnight.
constexpr int32_t Fixed_Local_Heat_Start_ms = ((10 * 60 + 46) * 60 + 33) * 1000;
constexpr const char* Printer_Test_Title = "Print_test a very long document name shall be tested here ";

// The classic "/": a division by zero is run-time error 11, never the processor's. The report
// names the line the division stands on in the original procedure, 50.
constexpr int Misbehave_Line = 50;
double Divide(double dividend, double divisor) {
    if (divisor == 0) throw RuntimeError(errDivisionByZero, Error_Description(errDivisionByZero), Misbehave_Line);
    return dividend / divisor;
}

// The questions of the header edits: the prompt, the application title, no proposed answer.
std::string Ask(const std::string& prompt) { return InputBox(prompt); }

}  // namespace

void Finish_Window_Model::item_rename_ini_Click() {
    guarded("item_rename_ini_Click of Form frm_kanot_2", [] {
        // Ini_file_path keeps the old path: the settings read afterwards give their defaults.
        Move_File(Ini_file_path, Renamed_Ini_Path(Ini_file_path));
    });
}

void Finish_Window_Model::item_printer_test_Click() {
    guarded("item_printer_test_Click of Form frm_kanot_2", [&] {
        platform::set_application_title(Printer_Test_Title);
        Print_On_Target(print_, [](Twips_Canvas& page) { Print_Text_Lines(page, "Testing A,B,C\r\nTesting 1,2,3"); });
        window_.Let_Events_Through();
        platform::set_application_title(Saved_App_Title);
    });
}

void Finish_Window_Model::item_misbehave_Click() {
    guarded_always("item_misbehave_Click of Form frm_kanot_2", [] {
        const int zero = 20 - 20;
        Divide(5, zero);
    });
}

void Finish_Window_Model::item_set_lanenums_Click() {
    guarded("item_set_lanenums_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        const Lane_Count_Answer answer = Parse_Lane_Count_Answer(Ask("Lane numbers"));
        if (answer.kind == Lane_Count_Answer::Kind::Refused) MsgBox(Lane_Count_Refusal, platform::vbOKOnly);
        if (answer.kind != Lane_Count_Answer::Kind::Count) return;
        recording.Lane_count(answer.count);
    });
}

void Finish_Window_Model::item_heat_start_Click() {
    guarded("item_heat_start_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        const std::optional<int32_t> heat_start = recording.Old_HeatStart();
        if (!heat_start) {
            MsgBox("The shown field has no capture record!", platform::vbOKOnly);
            return;
        }
        recording.Store_Header_Change([&] { recording.Start_PC_mill(1, *heat_start); });
    });
}

void Finish_Window_Model::item_set_heat_id_Click() {
    guarded("item_set_heat_id_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        const std::string id = Ask("Give Heat ID!");
        recording.Store_Header_Change([&] { recording.Heat_ID(1, id); });
    });
}

void Finish_Window_Model::item_set_event_Click() {
    Ask_Event_Name("Event", "item_set_event_Click of Form frm_kanot_2");
}

void Finish_Window_Model::item_set_event_name_Click() {
    Ask_Event_Name("Event name?", "item_set_event_name_Click of Form frm_kanot_2");
}

void Finish_Window_Model::Ask_Event_Name(const std::string& prompt, std::string_view location) {
    guarded(location, [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        // The event name's let writes the header itself; it is written once more when the file
        // took it (a refused one was put back and reported once).
        if (recording.Event_name(Ask(prompt))) recording.Write_XML_header();
    });
}

void Finish_Window_Model::item_file_properties_Click() {
    guarded("item_file_properties_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        // A closed recording's header stays in the recording object; it is no report of a file.
        if (!recording.File_open()) return;
        window_.Show_File_Properties(File_Properties_Report(recording, Lane_Marks()));
    });
}

void Finish_Window_Model::item_Delete_File_Click() {
    guarded("item_Delete_File_Click of Form frm_kanot_2", [&] {
        if (!recording_.File_open()) return;
        const std::string name = recording_.File_name();
        item_close_Click();
        Kill_File(name, false);
    });
}

void Finish_Window_Model::item_asssociate_Click() {
    guarded("item_asssociate_Click of Form frm_kanot_2", [] { Associate_Data_Files(); });
}

void Finish_Window_Model::item_toggle_showgoalline_Click() {
    guarded("item_toggle_showgoalline_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        recording.Store_Header_Change([&] { recording.Show_goalline(!recording.Show_goalline()); });
    });
}

void Finish_Window_Model::item_toggle_rotated_Click() {
    guarded("item_toggle_rotated_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        // The recording's own flag is the one read at the open; the file's is the one to flip.
        // The let writes the header itself; it is written once more when the file took it.
        if (recording.rotated(!Rotated_In_File(recording))) recording.Write_XML_header();
    });
}

void Finish_Window_Model::item_toggle_flip_lanemarks_Click() {
    guarded("item_toggle_flip_lanemarks_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        recording.Lanes_flipped(!recording.Lanes_flipped());
    });
}

void Finish_Window_Model::item_Toggle_lanes_locked_Click() {
    guarded("item_Toggle_lanes_locked_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        // A file that could not be written keeps its flag, and so does the window.
        recording.Lanes_locked(!recording.Lanes_locked());
        window_.Set_Menu_Checked("item_Toggle_lanes_locked", recording.Lanes_locked());
    });
}

void Finish_Window_Model::itemLocalheatstart_Click() {
    guarded("itemLocalheatstart_Click of Form Frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        // Without a header there is no heat 1 to set: that failure is reported. Without an open
        // file the start is kept in memory only.
        const auto set_start = [&] { recording.Start_local_mill(1, Fixed_Local_Heat_Start_ms); };
        if (recording.File_open())
            recording.Store_Header_Change(set_start);
        else
            set_start();
    });
}

void Finish_Window_Model::Label3_Click() {
    if (Ctrl_Down()) item_misbehave_Click();
}

void Finish_Window_Model::item_ange_match_Click() { Enter_Event_name(); }

void Finish_Window_Model::Enter_Event_name() {
    guarded("item_ange_match_Click of Form frm_kanot_2", [&] {
        State.Current_Event_Name = InputBox("Enter event name!", "Kelvaron event name", State.Current_Event_Name);
        Write_Ini("Canoe", "event_name", State.Current_Event_Name, Ini_file_path);
        Update_Form_Caption();
    });
}

void Finish_Window_Model::rename_file(const std::string& oldname) {
    guarded("rename_file of Form frm_kanot_2", [&] {
        const std::string answer = InputBox("New filename?", "Name change", oldname);
        Move_File(oldname, answer);
    });
}

void Finish_Window_Model::Set_Show_Goalline() { recording_.Show_goalline(true); }

void Finish_Window_Model::item_reset_goalline_Click() {
    bool refresh = true;
    window_.Draw_Graphics(refresh, false);
}

}  // namespace kv

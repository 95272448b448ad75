// The results window's export frame: the format, the folder with the kind of its drive, the
// export of the heat's placed boats and the message that names the file written.
#include "results/Frm_results_Model.h"

#include "heat/Heat_Results.h"
#include "recording/cls_AVI_handler.h"
#include "results/drive_kind.h"
#include "results/export_settings.h"
#include "results/result_export.h"
#include "support/errors.h"

namespace kv {

// Two different conditions decide what is read from the recording: the event name is refreshed
// only while a file is open, but the header fields need just a file name. The shared event name is
// set before it is read back, so the export carries the open recording's name.
Heat_Export Frm_results_Model::Collect_Heat_Export() {
    Heat_Export heat;
    heat.rows = heat_.Placed_Rows();
    heat.heat_caption = window_.Text("Lbl_heat");
    cls_AVI_handler& recording = recording_;
    // With a recording open, its event name becomes the shared one.
    if (recording.File_open()) main_window_.Current_Event_Name(recording.Event_name());
    heat.event_name = main_window_.Current_Event_Name();
    // Before the first recording there is no header to read.
    if (!recording.File_name().empty()) {
        heat.capture_time = recording.Capture_time();
        heat.capture_host = recording.Computer_name();
        heat.heat_id = recording.Heat_ID(1);
        heat.heat_comment = recording.Heat_comment(1);
        heat.recording_path = recording.File_name();
    }
    heat.start_time_caption = main_window_.Start_Time_Caption();
    return heat;
}

void Frm_results_Model::Cmd_export_Click() {
    // The heat is collected inside the guarded call as well, and the message appears only when
    // Export_Results returns true.
    guarded("Cmd_export_Click of Form Frm_results", [&] {
        if (Export_Results(Export_Folder, window_.Selected_Export_Format(), lane_all_heats_array_Dimensioned(),
                           Collect_Heat_Export()))
            Show_Export_Mess();
    });
}

// The kv:: prefix is needed: without it the name would find this member, which takes no argument,
// and the call would not compile.
bool Frm_results_Model::Check_Export_Folder() { return kv::Check_Export_Folder(Export_Folder); }

// Export_File_Path must already hold the path of the written file. Export_XML_file ends here too.
void Frm_results_Model::Show_Export_Mess() {
    window_.Set_Text("Text_export_mess", Export_Message(Export_File_Path));
    window_.Show_Export_Message_Panel();
}

void Frm_results_Model::Cmd_result_export_OK_Click() { window_.Hide_Export_Message_Panel(); }

void Frm_results_Model::Load_Export_format() {
    guarded("Load_Export_format of Form Frm_results",
            [&] { window_.Select_Export_Format(Read_Export_Format_Setting()); });
}

void Frm_results_Model::Opt_exp_format_Click(int16_t Index) {
    guarded("Opt_exp_format_Click of Form Frm_results", [&] {
        // Index is 1 for CSV and 2 for XML, as in the option array.
        Store_Export_Format_Setting(Index);
        main_window_.Set_Focus();
    });
}

void Frm_results_Model::Load_Export_Folder() {
    guarded("Load_Export_Folder of Form Frm_results", [&] {
        const std::string folder = Load_Export_Folder_Setting();
        window_.Set_Text("Lbl_export_folder", folder);
        window_.Set_Tool_Tip("Lbl_export_folder", folder);
        // Must come after the label is set, because the drive kind is worked out from the label's
        // text and not from Export_Folder.
        Update_capture_folder_Remote();
    });
}

void Frm_results_Model::Lbl_export_folder_Click() {
    guarded("Lbl_export_folder_Click of Form Frm_results", [&] {
        const std::string chosen = Pick_Export_Folder(Export_Folder);
        // An empty choice keeps the present folder.
        if (!chosen.empty()) {
            Export_Folder = chosen;
            Load_Export_Folder();
        }
        // Runs after an empty choice too, so a click on the label refreshes the drive kind in
        // either case.
        Update_capture_folder_Remote();
    });
}

void Frm_results_Model::Update_capture_folder_Remote() {
    // The box's present text goes in as the second argument and is then replaced by the result.
    window_.Set_Text("Text_remote", Drive_Kind_Text(window_.Text("Lbl_export_folder"), window_.Text("Text_remote")));
}

}  // namespace kv

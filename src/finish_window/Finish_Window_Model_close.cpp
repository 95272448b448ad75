// Closing a recording: the window back to its empty state; and the File menu's "Close File"
// and "Play".
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/Module_canoe.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

namespace kv {

void Finish_Window_Model::Close_File() {
    guarded("Close_file of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        recording.Close_File();
        recording.File_name(std::string());
        State.Open_File_Path.clear();
        Show_No_Recording();
    });
}

void Finish_Window_Model::Show_No_Recording() {
    window_.Set_Slider_Value(window_.Slider_Min());
    Update_Form_Caption();
    // The file is closed already: the results are zeroed and recomputed, nothing is written.
    Clear_All_Results();
    // The results window forgets the heat: its rows, heat, correction and start times.
    results_window_.Clear_Results();
    results_window_.Clear_Heat_Data();
    Clear_file_Data();
    Set_Captions();
    Load_Lanes_and_Goalline();
    // In marathon mode the field's times are the time entry's: with no field shown they go.
    if (window_.Marathon_Checked()) Update_Marathon_Time();
}

void Finish_Window_Model::Clear_file_Data() {
    guarded("Clear_file_Data of Form frm_kanot_2", [&] {
        window_.Clear_Field_Picture();
        window_.Refresh_Field_Picture();
        for (const char* label : {"Lbl_exp_time", "Lbl_cam_time", "Lbl_capture_time", "Lbl_filesize", "Lbl_elapsed_time",
                                  "Lbl_delta_time", "Lbl_frameno"})
            window_.Set_Label(label, std::string());
        window_.Let_Events_Through();
    });
}

void Finish_Window_Model::item_close_Click() {
    guarded("item_close_click of Form Frm_kanot_2", [&] {
        Close_File();
        // Whether or not a recording was open.
        results_window_.Clear_Results();
        results_window_.Clear_Heat_Data();
        Update_Form_Caption();
        window_.Clear_Field_Picture();
        window_.Refresh_Field_Picture();
    });
}

void Finish_Window_Model::item_play_Click() { Cmd_play_Click(); }

}  // namespace kv

// Storing heat 1's lane results into the recording, clearing them, and the "Result" menu.
#include "heat/Heat_Results.h"

#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

namespace kv {

// The header in memory never holds results that the file does not: when a field cannot be set
// or the header cannot be written, the change is put back (Store_Header_Change), so the ranking
// that follows shows the file's results.
bool Heat_Results::Save_Results_to_File() {
    cls_AVI_handler& recording = recording_;
    const bool written = recording.Store_Header_Change([&] {
        for (int16_t lane = 0; lane < Heat_Lane_Count; ++lane) {
            const Lane_Result& result = Lane_Results(lane);
            recording.Heat_time(1, lane, result.Result_Time);
            recording.Heat_Clicktime(1, lane, result.Click_Time);
            recording.Heat_Goalfield(1, lane, result.Goal_Field);
        }
    });
    if (written) return true;
    MsgBox("The results could not be written into the file. The results shown are those the file holds.",
           platform::vbOKOnly | platform::vbExclamation);
    return false;
}

void Heat_Results::Clear_All_Results() {
    guarded("Clear_All_Results of Module Module_canoe", [&] {
        for (Lane_Result& result : Lane_Results) {
            result.Result_Time = 0;
            result.Click_Time = 0;
            result.Goal_Field = 0;
        }
        if (recording_.File_open()) Save_Results_to_File();
        Complete_Result_Array();
    });
}

void Heat_Results::item_set_time_Click() { Attach_Time(main_window_.Lane_Under_Cursor(), 0, false); }
void Heat_Results::item_set_disq_Click() { Attach_Time(main_window_.Lane_Under_Cursor(), Status_DSQ, false); }
void Heat_Results::item_set_did_not_finish_Click() { Attach_Time(main_window_.Lane_Under_Cursor(), Status_DNF, false); }
void Heat_Results::item_set_did_not_start_Click() { Attach_Time(main_window_.Lane_Under_Cursor(), Status_DNS, false); }
void Heat_Results::item_set_time_plus_Click() { Attach_Time(main_window_.Lane_Under_Cursor(), 0, true); }

void Heat_Results::item_clear_lane_Click() {
    lane_marks_.Clear_Lane_Times();
    Attach_Time(main_window_.Lane_Under_Cursor(), No_Time, false);
}

void Heat_Results::Set_No_Time() { Attach_Time(main_window_.Lane_Under_Cursor(), No_Time, false); }

}  // namespace kv

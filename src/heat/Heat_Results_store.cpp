// Storing heat 1's lane results into the recording, clearing them, and the "Result" menu.
#include "heat/Heat_Results.h"

#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <array>

namespace kv {

namespace {

// A lane's three header fields as the header holds them.
struct Header_Lane {
    int32_t time = 0;
    int32_t click = 0;
    int32_t goal = 0;
};

void Put_Lane(cls_AVI_handler& recording, int16_t lane, const Header_Lane& fields) {
    recording.Heat_time(1, lane, fields.time);
    recording.Heat_Clicktime(1, lane, fields.click);
    recording.Heat_Goalfield(1, lane, fields.goal);
}

// Puts the lanes up to `last` back as they were; a lane that cannot be put back was not changed.
void Put_Back(cls_AVI_handler& recording, const std::array<Header_Lane, Heat_Lane_Count>& before, int16_t last) {
    for (int16_t lane = 0; lane <= last; ++lane) {
        try {
            Put_Lane(recording, lane, before[static_cast<size_t>(lane)]);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace

// The header in memory never holds results that the file does not: when a field cannot be set
// or the header cannot be written, the lanes go back to what they were, which is what the file
// holds, so the ranking that follows shows the file's results.
bool Heat_Results::Save_Results_to_File() {
    cls_AVI_handler& recording = recording_;
    std::array<Header_Lane, Heat_Lane_Count> before{};
    for (int16_t lane = 0; lane < Heat_Lane_Count; ++lane)
        before[static_cast<size_t>(lane)] = {recording.Heat_result(1, lane), recording.Heat_Clicktime(1, lane),
                                             recording.Heat_Goalfield(1, lane)};
    int16_t lane = 0;
    try {
        for (; lane < Heat_Lane_Count; ++lane) {
            const Lane_Result& result = Lane_Results(lane);
            Put_Lane(recording, lane, {result.Result_Time, result.Click_Time, result.Goal_Field});
        }
    } catch (const std::exception&) {
        Put_Back(recording, before, lane);
        throw;
    }
    if (recording.Write_XML_header()) return true;
    Put_Back(recording, before, Heat_Lane_Count - 1);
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

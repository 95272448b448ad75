// Attaching a time or a status code to a lane: the lane's record changes, all sixteen lanes go
// into the recording, and the heat is read back from it, ranked and shown.
#include "heat/Heat_Results.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <optional>
#include <string>

namespace kv {

namespace {
// One hundredth of a second, the resolution of every time shown.
constexpr int32_t One_Hundredth_ms = 10;
}  // namespace

void Heat_Results::Attach_Time(int16_t lane, int32_t result, bool plus_time) {
    const std::string extra = "p_Active_Result = 1Lane = " + std::to_string(lane);
    guarded("Attach_Time of Form frm_kanot_2", extra, [&] {
        cls_AVI_handler& recording = recording_;
        if (recording.Read_only()) {
            MsgBox("File is read-only!", platform::vbOKOnly);
            return;
        }
        const Lane_Result before = Lane_Results(lane);
        const bool takes_time = result < Status_DSQ;
        // A field whose frame has no capture record has no race time: there is nothing to attach.
        std::optional<int32_t> race_time;
        if (takes_time) {
            race_time = recording.Multi_TimeStamp(1);
            if (!race_time) {
                MsgBox("The shown field has no race time!", platform::vbOKOnly);
                return;
            }
        }
        if (before.Result_Time != 0 && before.Result_Time != No_Time &&
            MsgBox("Override existing result?", platform::vbOKCancel) != platform::vbOK)
            return;

        // Everything is worked out before the record changes: a finish field beyond 16 bits
        // leaves the lane exactly as it was.
        Lane_Result attached = before;
        attached.Click_Time = static_cast<int32_t>(platform::clock().tick_ms());
        if (takes_time) {
            attached.Result_Time = to_int32(int64_t{*race_time} + (plus_time ? One_Hundredth_ms : 0));
            attached.Goal_Field = to_int16(CLng(main_window_.Lbl_frameno_Caption()));
        } else {
            attached.Result_Time = result;
            attached.Goal_Field = 0;
        }
        Lane_Results(lane) = attached;

        // When the lanes cannot be stored, the header keeps what the file holds, and reading it
        // back puts the arrays, the rows and the markers back to that too.
        try {
            Save_Results_to_File();
        } catch (...) {
            Complete_Result_Array();
            throw;
        }
        Complete_Result_Array();
        main_window_.New_graphics();
        // The first boat with a time: the delta time counts from its finish.
        if (Timed_Count == 1) main_window_.Lbl_delta_time_Click();
        main_window_.SliderPlay_Focus();
        main_window_.Slider_play_Scroll();
    });
}

}  // namespace kv

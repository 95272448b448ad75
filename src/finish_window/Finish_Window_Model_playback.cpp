// Playback: every frame of the open recording at its own speed, inside the Play button's click,
// with one pass of the event loop per frame.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/busy_flag.h"
#include "finish_window/playback_schedule.h"
#include "platform/clock.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/key_helpers.h"
#include "support/time_helpers.h"

namespace kv {

namespace {

constexpr const char* Play_Button = "Cmd_play";

}  // namespace

void Finish_Window_Model::Cmd_play_Click() {
    // File > Play (Ctrl+P) stays enabled while a playback runs, and Ctrl does not stop one: the
    // request comes from inside the running loop and is left to it.
    if (State.Playing) return;
    try {
        if (!recording_.File_open()) return;
        const Busy_While playing(State.Playing);
        Play_Frames();
    } catch (const std::exception&) {
        const RuntimeError error = As_Runtime_Error(std::current_exception());
        MsgBox(Playback_Error_Text(error.number(), error.description()), platform::vbOKOnly);
        try {
            window_.Set_Control_Enabled(Play_Button, true);
        } catch (const std::exception&) {
        }
    }
}

void Finish_Window_Model::Play_Frames() {
    cls_AVI_handler& recording = recording_;
    window_.Set_Control_Enabled(Play_Button, false);
    const uint32_t start = static_cast<uint32_t>(Get_Mill_Tick());
    const int32_t frames = recording.num_frames();
    const double frame_ms = Frame_Duration_Ms(recording.NTSC(), recording.frame_rate());
    const uint64_t opening = recording.Opening_Number();
    const bool loaded = Loaded();
    for (int32_t i = 1; i <= frames; ++i) {
        window_.Draw_Playback_Frame(i);
        Show_DV_Labels(false);
        if (window_.Marathon_Checked()) Update_Marathon_Time();
        else Update_Frame_Time();
        bool refresh = true;
        window_.Draw_Graphics(refresh, false);
        window_.Refresh_Field_Picture();
        // The second field of the frame; setting the slider draws nothing.
        window_.Set_Slider_Value(to_int32(2 * int64_t{i}));
        Update_frm_label();

        window_.Let_Events_Through();
        if (Playback_Interrupted(opening, loaded)) {
            // What closed or replaced the recording has drawn what is to be seen now.
            window_.Set_Control_Enabled(Play_Button, true);
            return;
        }
        if (Stops_Playback(First_Key_Down())) {
            window_.Set_Control_Enabled(Play_Button, true);
            window_.Slider_play_Scroll();
            Set_Focus();
            return;
        }

        const uint32_t elapsed = static_cast<uint32_t>(Get_Mill_Tick()) - start;
        const int64_t wait = Frame_Due_Ms(i, frame_ms) - int64_t{elapsed};
        if (wait > 0) platform::clock().sleep_ms(static_cast<uint32_t>(wait));
    }
    Set_Focus();
    window_.Slider_play_Scroll();
    window_.Set_Control_Enabled(Play_Button, true);
}

bool Finish_Window_Model::Playback_Interrupted(uint64_t opening, bool loaded) const {
    return Exiting || (loaded && !Loaded()) || !recording_.File_open() || recording_.Opening_Number() != opening;
}

}  // namespace kv

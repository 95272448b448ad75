// Marathon mode in the photo-finish window: File > "Marathon", which puts the marathon heat
// table and the time-entry window in the results window's place, and the field display's times
// in the time-entry window.
#include "finish_window/Finish_Window_Model.h"

#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"

#include <functional>
#include <optional>

namespace kv {

namespace {

// The heat-time labels that marathon mode disables, in the order they are switched.
constexpr const char* Heat_Time_Labels[] = {"Lbl_elapsed_time", "Lbl_delta_time", "Label5",
                                            "Label6",           "lbl_starttime",  "Label_start_time"};

// A step of putting the mode back after a failure: the failure itself is what is reported.
void Try_Step(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

void Finish_Window_Model::item_marathon_Click() {
    guarded("item_Marathon_Click of Form Frm_kanot_2", [&] {
        const bool on = !window_.Marathon_Checked();
        window_.Set_Menu_Checked("item_marathon", on);
        if (on) {
            try {
                marathon_windows_.Set_Table_Visible(true);
                marathon_windows_.Check_Marathon_Folder();
                if (!FileExists(Marathon_File)) {
                    // The heat table stays shown: its Form menu creates the heat file.
                    MsgBox("No Marathon XML file found!");
                    window_.Set_Menu_Checked("item_marathon", false);
                    return;
                }
                // A heat file that does not load gives no heats to enter times for: refused in
                // the same way, the heat table having said why. The file stays as it is.
                if (!marathon_windows_.Heat_File_Loaded()) {
                    window_.Set_Menu_Checked("item_marathon", false);
                    return;
                }
                results_window_.Set_Visible(false);
                marathon_windows_.Set_Table_Visible(true);
                marathon_windows_.Set_Timer1_Enabled(false);
                marathon_windows_.Set_Settime_Visible(true);
                marathon_windows_.Set_Settime_TopMost();
                for (const char* label : Heat_Time_Labels) window_.Set_Control_Enabled(label, false);
            } catch (const std::exception&) {
                // A mode half switched on would show neither the results nor a working time entry.
                Try_Step([&] { window_.Set_Menu_Checked("item_marathon", false); });
                Try_Step([&] { marathon_windows_.Set_Settime_Visible(false); });
                Try_Step([&] { marathon_windows_.Set_Table_Visible(false); });
                Try_Step([&] { results_window_.Set_Visible(true); });
                for (const char* label : Heat_Time_Labels) Try_Step([&] { window_.Set_Control_Enabled(label, true); });
                throw;
            }
        } else {
            marathon_windows_.Set_Table_Visible(true);
            marathon_windows_.Set_Settime_Visible(false);
            marathon_windows_.Set_Table_Visible(false);
            results_window_.Set_Visible(true);
            for (const char* label : Heat_Time_Labels) window_.Set_Control_Enabled(label, true);
        }
        // The shown field with the time labels of the new mode.
        window_.Slider_play_Scroll();
        window_.SliderPlay_Focus();
    });
}

void Finish_Window_Model::Update_Marathon_Time() {
    const int16_t heat = marathon_windows_.last_Selected_Heat();
    // Without a selected heat there is no start to count from: no times are shown, rather than
    // those of a field shown earlier.
    if (heat == 0) {
        marathon_windows_.Show_Marathon_Times({}, {}, {});
        return;
    }
    const std::string start_text = marathon_windows_.Text_start(to_int16(int32_t{heat} - 1));
    // A frame without a capture record has no time of day, and a heat without a start time no
    // elapsed time: the labels then show none rather than those of another heat or field.
    const std::optional<int32_t> time_of_day = recording_.File_open() ? recording_.Frame_time() : std::nullopt;
    const std::optional<int32_t> start_seconds = Time_Of_Day_Seconds(start_text);
    std::string heat_time, elapsed;
    if (time_of_day) {
        const int32_t field_time = to_int32(int64_t{*time_of_day} + (recording_.Field_To_Show() == 2 ? 20 : 0));
        heat_time = Display_Mill_Time(field_time, false);
        if (start_seconds) elapsed = Display_Mill_Time(Elapsed_Since_Start(field_time, *start_seconds * 1000), false);
    }
    marathon_windows_.Show_Marathon_Times(heat_time, start_text, elapsed);
}

}  // namespace kv

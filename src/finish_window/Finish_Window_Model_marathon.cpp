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
    if (heat == 0) return;
    const std::string start_text = marathon_windows_.Text_start(to_int16(int32_t{heat} - 1));
    if (start_text.empty()) return;
    // A frame without a capture record has no time of day.
    const std::optional<int32_t> time_of_day = recording_.Frame_time();
    if (!time_of_day) return;
    const int32_t start = to_int32(int64_t{Time_To_Seconds(start_text)} * 1000);
    const int32_t field_time = to_int32(int64_t{*time_of_day} + (recording_.Field_To_Show() == 2 ? 20 : 0));
    marathon_windows_.Show_Marathon_Times(Display_Mill_Time(field_time, false), start_text,
                                          Display_Mill_Time(to_int32(int64_t{field_time} - start), false));
}

}  // namespace kv

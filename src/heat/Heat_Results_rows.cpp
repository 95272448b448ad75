// The result rows of the results window, filled from the ranked places, and the lane markers'
// times that the same pass sets.
#include "heat/Heat_Results.h"

#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

namespace kv {

std::vector<Listed_Place> Heat_Results::Listed_Heat_Places() {
    cls_AVI_handler& recording = recording_;
    if (!recording.File_open()) return {};
    // Only a race time is shown after the correction.
    const int32_t correction = Is_Real_Time(Place_Results(1).Result_Time) ? recording.Heat_Start_Correction(1) : 0;
    return Listed_Places(Place_Results, correction);
}

std::vector<Result_Row> Heat_Results::Placed_Rows() {
    std::vector<Result_Row> rows;
    for (const Listed_Place& place : Listed_Heat_Places()) rows.push_back(place.row);
    return rows;
}

// Every listed place goes to its row as far as the window has rows to show (the results window
// shows all 16); every listed lane's markers get their times.
void Heat_Results::Fill_Results() {
    guarded("fill_results of Form Frm_kanot_2", [&] {
        Timed_Count = 0;
        if (!recording_.File_open()) return;
        Heat_Lane_Markers& marks = lane_marks_;
        const int32_t marker_count = marks.Count();
        for (int32_t m = 1; m <= marker_count; ++m) marks.Set_time(m, 0);

        const std::vector<Listed_Place> listed = Listed_Heat_Places();
        Heat_Results_Window& window = results_window_;
        const int16_t row_count = window.Shown_Row_Count();
        for (size_t r = 0; r < listed.size(); ++r) {
            const Listed_Place& place = listed[r];
            if (r < static_cast<size_t>(row_count)) window.Show_Row(static_cast<int16_t>(r), place.row);
            if (place.timed) ++Timed_Count;
            for (int32_t m = 1; m <= marker_count; ++m)
                if (marks.Lane_number(m) == place.lane) marks.Set_time(m, place.result_time);
        }
        cls_AVI_handler& recording = recording_;
        window.Set_Capture_Time_Label(recording.Capture_time());
        window.Set_Heat_Label(recording.Heat_ID(1));
    });
}

void Heat_Results::Clear_Results() {
    guarded("Clear_results of Form frm_kanot_2", [&] {
        Heat_Results_Window& window = results_window_;
        for (int16_t r = 0; r < window.Shown_Row_Count(); ++r) window.Show_Row(r, Result_Row{});
        window.Set_Heat_Label("");
        window.Set_Capture_Time_Label("");
    });
}

void Heat_Results::Lane_all_Heats_Array_Initalize() {
    guarded("lane_all_heats_array_initalize of Form Frm_kanot_2", [&] {
        for (Lane_Result& place : Place_Results) place.Result_Time = No_Time;
    });
}

}  // namespace kv

// Reading heat 1's results from the recording, ranking them and the look-ups over the places.
#include "heat/Heat_Results.h"

#include "heat/heat_ranking.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <exception>

namespace kv {

Heat_Results::Heat_Results(cls_AVI_handler& recording, Heat_Lane_Markers& lane_marks, Heat_Main_Window& main_window,
                           Heat_Results_Window& results_window)
    : recording_(recording), lane_marks_(lane_marks), main_window_(main_window), results_window_(results_window) {}

void Heat_Results::Complete_Result_Array() {
    guarded("laha of Form Frm_kanot_2", [&] {
        Load_All_Heats_Array_from_File(1);
        Copy_Active_Heat();
        // Without a recording there is no correction to load.
        Compensate_Mill = recording_.File_open() ? recording_.Heat_Start_Correction(1) : 0;
        Lane_Active_Heat_Array_Sort();
        results_window_.Display_Compensate_Mill();
        results_window_.Clear_Results();
        Fill_Results();
        main_window_.New_graphics();
        main_window_.Slider_play_Scroll();
    });
}

// Every lane is read afresh: a lane that cannot be read is left without a result (a finish
// field too large for 16 bits only loses its field), the other lanes are read all the same,
// and the first failure is reported once they are.
void Heat_Results::Load_All_Heats_Array_from_File(int16_t heat) {
    guarded("Load_All_Heats_Array_from_File of Form Frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        std::exception_ptr first_failure;
        for (int16_t lane = 0; lane < Heat_Lane_Count; ++lane) {
            Lane_Result& result = Lane_Results(lane);
            result = Lane_Result{lane, No_Time, 0, 0};
            if (!recording.File_open()) continue;
            try {
                result.Result_Time = Stored_Result_Time(recording.Heat_time(heat, lane));
                result.Click_Time = recording.Heat_Clicktime(heat, lane);
                result.Goal_Field = to_int16(recording.Heat_Goalfield(heat, lane));
            } catch (const std::exception&) {
                if (!first_failure) first_failure = std::current_exception();
            }
        }
        if (first_failure) std::rethrow_exception(first_failure);
    });
}

void Heat_Results::Copy_Active_Heat() {
    guarded("copy_active_heat of Form Frm_kanot_2", [&] { Place_Results = Copy_Lanes_To_Places(Lane_Results); });
}

void Heat_Results::Lane_Active_Heat_Array_Sort() {
    guarded("lane_active_heat_array_Sort of Form Frm_kanot_2", [&] { Rank_Places(Place_Results); });
}

int16_t Heat_Results::Find_Place(int32_t lane) const {
    try {
        return kv::Find_Place(Place_Results, lane, lane_marks_.Count());
    } catch (const std::exception&) {
        return 0;
    }
}

int16_t Heat_Results::Lane_To_Place(int16_t lane) const {
    return guarded("Lane_To_Place of Module Module_canoe", [&] { return kv::Lane_To_Place(Place_Results, lane); });
}

int32_t Heat_Results::Go_to_Goal_field(int32_t place) const { return kv::Go_to_Goal_field(Place_Results, place); }

}  // namespace kv

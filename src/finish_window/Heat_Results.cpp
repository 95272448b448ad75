// Reading heat 1's results from the recording, ranking them and the look-ups over the places.
#include "finish_window/Heat_Results.h"

#include "finish_window/heat_ranking.h"
#include "finish_window/window_links.h"
#include "recording/cls_AVI_handler.h"
#include "results/start_correction_state.h"
#include "support/errors.h"

#include <exception>

namespace kv {

Heat_Results::Heat_Results(Finish_Window_Shell& window, std::function<void()> new_graphics,
                           std::function<void()> delta_time_click)
    : window_(window), new_graphics_(std::move(new_graphics)), delta_time_click_(std::move(delta_time_click)) {}

void Heat_Results::Complete_Result_Array() {
    guarded("laha of Form Frm_kanot_2", [&] {
        cls_AVI_handler& recording = Current_Recording();
        Load_All_Heats_Array_from_File(1);
        Copy_Active_Heat();
        // Without a recording there is no correction to load.
        Compensate_Mill = recording.File_open() ? recording.Heat_Start_Correction(1) : 0;
        Lane_Active_Heat_Array_Sort();
        const Results_Window_Link& results = Window_Links().results;
        results.Display_Compensate_Mill();
        results.Clear_Results();
        Fill_Results();
        new_graphics_();
        window_.Slider_play_Scroll();
    });
}

// Every lane is read afresh: a lane that cannot be read is left without a result (a finish
// field too large for 16 bits only loses its field), the other lanes are read all the same,
// and the first failure is reported once they are.
void Heat_Results::Load_All_Heats_Array_from_File(int16_t heat) {
    guarded("Load_All_Heats_Array_from_File of Form Frm_kanot_2", [&] {
        cls_AVI_handler& recording = Current_Recording();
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
        return kv::Find_Place(Place_Results, lane, Window_Links().lanes.Count());
    } catch (const std::exception&) {
        return 0;
    }
}

int16_t Heat_Results::Lane_To_Place(int16_t lane) const {
    return guarded("Lane_To_Place of Module Module_canoe", [&] { return kv::Lane_To_Place(Place_Results, lane); });
}

int32_t Heat_Results::Go_to_Goal_field(int32_t place) const { return kv::Go_to_Goal_field(Place_Results, place); }

}  // namespace kv

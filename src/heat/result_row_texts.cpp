/*
 * Turns ranked places into caption texts, relying on the order: place 1 supplies the winner's time
 * and the first No_Time ends the list.
 */
#include "heat/result_row_texts.h"

#include "support/time_helpers.h"

namespace kv {

std::vector<Listed_Place> Listed_Places(const Place_Results_Array& places, int32_t correction) {
    std::vector<Listed_Place> listed;
    const int32_t winner_time = places(1).Result_Time;
    for (const Lane_Result& place : places) {
        if (place.Result_Time >= No_Time) break;
        Listed_Place entry;
        entry.lane = place.Lane;
        entry.result_time = place.Result_Time;
        entry.row.place = std::to_string(listed.size() + 1);
        entry.row.lane = std::to_string(place.Lane);
        if (Is_Real_Time(place.Result_Time)) {
            // The correction shifts the shown time but cancels out of the gap. With correction
            // 500, times 60000 and 61500 show as 59500 and 61000, and the gap stays 1500.
            entry.row.time = Display_Mill_Time(to_int32(int64_t{place.Result_Time} - correction), false);
            entry.row.gap = "+" + Display_Mill_Time(to_int32(int64_t{place.Result_Time} - winner_time), true);
            entry.timed = true;
        } else {
            entry.row.time = Status_Short_Text(place.Result_Time);
        }
        listed.push_back(std::move(entry));
    }
    return listed;
}

}  // namespace kv

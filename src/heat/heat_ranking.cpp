/*
 * Turns results kept by lane into a ranking kept by place and answers look-ups on that ranking.
 * The copy has to run first, because it writes the lane number into each record; ranking then
 * moves whole records, and the look-ups find a lane by searching for that number.
 */
#include "heat/heat_ranking.h"

#include <algorithm>
#include <utility>

namespace kv {

Place_Results_Array Copy_Lanes_To_Places(const Lane_Results_Array& lanes) {
    Place_Results_Array places;
    for (int16_t lane = 0; lane < Heat_Lane_Count; ++lane) {
        places(lane + 1) = lanes(lane);
        places(lane + 1).Lane = lane;
    }
    return places;
}

void Rank_Places(Place_Results_Array& places) {
    bool exchanged = true;
    while (exchanged) {
        exchanged = false;
        for (int p = Place_Results_Array::Lower_Bound; p < Place_Results_Array::Upper_Bound; ++p) {
            Lane_Result& here = places(p);
            Lane_Result& next = places(p + 1);
            // Strictly less in both tests, so equal records are never exchanged and the loop can
            // end. Times 5000, 4000, 4000 with clicks 10, 30, 20 end as 4000/20, 4000/30, 5000/10.
            const bool later = next.Result_Time < here.Result_Time ||
                               (next.Result_Time == here.Result_Time && next.Click_Time < here.Click_Time);
            if (later) {
                std::swap(here, next);
                exchanged = true;
            }
        }
    }
}

int16_t Lane_To_Place(const Place_Results_Array& places, int32_t lane) {
    for (int16_t place = 1; place <= Heat_Lane_Count; ++place) {
        if (places(place).Lane != lane) continue;
        return Has_Finish_Time(places(place).Result_Time) ? place : int16_t{0};
    }
    return 0;
}

int32_t Go_to_Goal_field(const Place_Results_Array& places, int32_t place) {
    if (place < Place_Results_Array::Lower_Bound || place > Place_Results_Array::Upper_Bound) return 0;
    return places(place).Goal_Field;
}

int16_t Find_Place(const Place_Results_Array& places, int32_t lane, int32_t marker_count) {
    // Without the cap, a marker count above 16 would read place 17 and raise error 9.
    const int32_t last = std::min<int32_t>(marker_count, Heat_Lane_Count);
    for (int16_t place = 1; place <= last; ++place)
        if (places(place).Lane == lane) return place;
    return 0;
}

}  // namespace kv

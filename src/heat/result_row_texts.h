#pragma once
// What the results window lists for a ranked heat: one row per place from place 1 up to the
// first place without a result, with the place, the lane, the finish time after the start-time
// correction (or DSQ, DNS, DNF) and the time behind the winner.
#include "heat/Lane_Result.h"
#include "heat/result_rows.h"

#include <cstdint>
#include <vector>

namespace kv {

struct Listed_Place {
    Result_Row row;
    int16_t lane = 0;
    int32_t result_time = 0;
    bool timed = false;  // a race time, counted among the timed places
};

// The listed places of ranked `places`. A race time shows as Display_Mill_Time of the time
// minus `correction` (untrimmed) and the gap "+" and the trimmed time behind place 1; a status
// code shows its short text and no gap; any other value shows neither. Error 6 when a shown
// time leaves 32 bits.
std::vector<Listed_Place> Listed_Places(const Place_Results_Array& places, int32_t correction);

}  // namespace kv

#pragma once
// Ranking a heat's lane results into places, and the look-ups from lane to place and from
// place to finish field. Plain functions over the two result arrays.
#include "heat/Lane_Result.h"

#include <cstdint>

namespace kv {

// A result time as the header stores it: 0 means no result.
inline int32_t Stored_Result_Time(int32_t stored) { return stored == 0 ? No_Time : stored; }

// Place i + 1 receives lane i, field by field, with Lane set to i: before ranking, position p
// holds lane p - 1.
Place_Results_Array Copy_Lanes_To_Places(const Lane_Results_Array& lanes);

// Ranks the places in place: ascending result time (a negative time before every positive one,
// then DSQ, DNS, DNF, then No_Time); equal times by the earlier click tick; records equal in
// both keep their order, which is lane order after a fresh copy. A bubble sort of whole passes
// until a pass exchanges nothing.
void Rank_Places(Place_Results_Array& places);

// The lane's place, 1 to 16; 0 when the lane has no finish time (a status code or No_Time) or
// holds no place.
int16_t Lane_To_Place(const Place_Results_Array& places, int32_t lane);

// The place's finish field; 0 for place 0 and for a place outside 1 to 16.
int32_t Go_to_Goal_field(const Place_Results_Array& places, int32_t place);

// The first place from 1 up to the number of lane markers (at most 16) that holds the lane;
// 0 when none does.
int16_t Find_Place(const Place_Results_Array& places, int32_t lane, int32_t marker_count);

}  // namespace kv

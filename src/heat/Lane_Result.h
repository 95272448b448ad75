#pragma once
// One lane's result of a heat, and the two arrays that hold heat 1's sixteen lanes: by lane
// (0 to 15) as the recording's header stores them, and by place (1 to 16) after ranking.
#include "heat/result_codes.h"
#include "support/errors.h"

#include <array>
#include <cstdint>

namespace kv {

struct Lane_Result {
    int16_t Lane = 0;         // lane number 0 to 15
    int32_t Result_Time = 0;  // race time in ms from the heat's start (uncorrected), or a code
    int32_t Click_Time = 0;   // the millisecond tick when the result was last set; 0 when never
    int16_t Goal_Field = 0;   // slider field of the finish picture; 0 for a code or no time
};

inline constexpr int16_t Heat_Lane_Count = 16;

// Sixteen results indexed from Lower to Lower + 15; any other index is error 9.
template <int Lower>
class Lane_Result_Array {
public:
    static constexpr int Lower_Bound = Lower;
    static constexpr int Upper_Bound = Lower + Heat_Lane_Count - 1;

    Lane_Result& operator()(int32_t index) { return items_[Offset(index)]; }
    const Lane_Result& operator()(int32_t index) const { return items_[Offset(index)]; }
    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    static size_t Offset(int32_t index) {
        if (index < Lower_Bound || index > Upper_Bound) Raise(errSubscript);
        return static_cast<size_t>(index - Lower_Bound);
    }
    std::array<Lane_Result, Heat_Lane_Count> items_{};
};

// Record i holds lane i.
using Lane_Results_Array = Lane_Result_Array<0>;
// Position p holds the p-th place.
using Place_Results_Array = Lane_Result_Array<1>;

}  // namespace kv

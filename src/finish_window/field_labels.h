#pragma once
// The texts of the field display's labels: the field number and the race time of the shown
// field with the time since the delta reference.
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// The field number with at least four digits ("0007", "12345"); a minus sign before the digits
// of a negative number.
std::string Field_Number_Text(int32_t field);

struct Race_Time_Texts {
    std::string elapsed;  // Lbl_elapsed_time
    std::string delta;    // Lbl_delta_time
};

// The race time untrimmed ("-" or a blank first), and the time since `delta_reference`
// untrimmed, or "---" when the field lies before the reference. A field without a race time
// (its frame has no capture record) shows neither.
Race_Time_Texts Race_Time_Labels(std::optional<int32_t> race_time, int32_t delta_reference);

}  // namespace kv

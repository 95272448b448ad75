#pragma once
// A time interval as words, in place of the platform's interval formatter: hours, minutes and
// seconds (" 1 min 14 sec"), the milliseconds rounded to whole seconds, to `digits` significant
// digits across the parts.
#include <cstdint>
#include <string>

namespace kv::platform {

// Each part that is written is a blank, the number and its unit (" hr", " min", " sec"): the
// hours when there are any, the minutes when there are any and digits are left, the seconds
// whenever digits are left. Every digit of a number uses one of `digits`; the digits of a
// number beyond those left are written as 0. `ms` counts as unsigned, as the platform's did.
// No digits (0 or fewer) give an empty text.
std::string Time_Interval_Text(uint32_t ms, int32_t digits);

}  // namespace kv::platform

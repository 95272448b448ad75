#include "results/start_correction.h"

#include "support/errors.h"
#include "support/time_helpers.h"

#include <cstdlib>

namespace kv {

namespace {

constexpr int64_t Day_ms = 86400000;
constexpr int32_t Shortest_Repeat_Delay = 50;
constexpr int32_t Repeat_Delay_Decrement = 50;
constexpr std::array<int32_t, 4> Steps = {3600000, 60000, 1000, 10};

// A number with at least two digits, its sign before them.
std::string Two_Digits(int16_t value) {
    std::string digits = std::to_string(std::abs(int32_t{value}));
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return value < 0 ? "-" + digits : digits;
}

}  // namespace

Time_Row_Digits Time_Digits(int64_t ms) {
    // The day is dropped first, so any 64-bit time (the magnitude of the most negative
    // correction among them) gives the parts of a time within one day.
    const auto within_day = static_cast<int32_t>(ms % Day_ms);
    return {Two_Digits(Get_Time_Component("h", within_day)), Two_Digits(Get_Time_Component("m", within_day)),
            Two_Digits(Get_Time_Component("s", within_day)), Two_Digits(Get_Time_Component("t", within_day))};
}

int32_t Correction_Step_Of(int16_t index) {
    if (index < 0 || index >= static_cast<int16_t>(Steps.size())) Raise(errSubscript);
    return Steps[static_cast<size_t>(index)];
}

Correction_Look Look_Of_Correction(int32_t correction) {
    if (correction < 0) return {Time_Digits(-int64_t{correction}), Earlier_Start_Colour, true};
    return {Time_Digits(correction), Later_Start_Colour, false};
}

int32_t Corrected_Start(int32_t orig_start, int32_t correction) {
    return to_int32(int64_t{orig_start} + correction);
}

int32_t Stepped_Correction(int32_t correction, int32_t step, int16_t button, int32_t orig_start) {
    if (button != 0 && button != 1) Raise(errSubscript);
    const int32_t stepped = to_int32(button == 0 ? int64_t{correction} + step : int64_t{correction} - step);
    Corrected_Start(orig_start, stepped);
    return stepped;
}

int32_t Next_Repeat_Delay(int32_t delay) {
    const int64_t shorter = int64_t{delay} - Repeat_Delay_Decrement;
    return shorter < Shortest_Repeat_Delay ? Shortest_Repeat_Delay : static_cast<int32_t>(shorter);
}

}  // namespace kv

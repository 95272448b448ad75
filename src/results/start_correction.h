#pragma once
// What the start-time correction panel shows and how its buttons step, without a widget: the
// digits of a time row, the step of each correction digit, the colours, the next correction of
// a step and the pauses of the hold-to-repeat buttons.
#include "support/colour_ref.h"

#include <array>
#include <cstdint>
#include <string>

namespace kv {

// The four labels of a time row: hours, minutes, seconds and hundredths of `ms`, the day
// dropped, each with at least two digits; a part of a negative time carries its "-" ("-05").
using Time_Row_Digits = std::array<std::string, 4>;
Time_Row_Digits Time_Digits(int64_t ms);

// The step of correction label `index` (0 hours, 1 minutes, 2 seconds, 3 hundredths) in ms;
// error 9 for any other index.
int32_t Correction_Step_Of(int16_t index);

inline constexpr Colour_Ref Selected_Step_Colour = RGB(255, 128, 0);
inline constexpr Colour_Ref Later_Start_Colour = RGB(0, 0, 255);
inline constexpr Colour_Ref Earlier_Start_Colour = RGB(255, 0, 0);

// The correction row: the digits of the correction's magnitude, blue for zero or more, red with
// the sign label shown for less.
struct Correction_Look {
    Time_Row_Digits digits;
    Colour_Ref fore = Later_Start_Colour;
    bool minus_visible = false;
};
Correction_Look Look_Of_Correction(int32_t correction);

// The recorded start moved by the correction; error 6 when it leaves 32 bits.
int32_t Corrected_Start(int32_t orig_start, int32_t correction);

// The correction after one step of button `button` (0 up: later start, 1 down: earlier start).
// Error 6 when the correction or the start it gives would leave 32 bits; error 9 for a button
// that is not there.
int32_t Stepped_Correction(int32_t correction, int32_t step, int16_t button, int32_t orig_start);

// The hold-to-repeat pauses: 200 ms first, then 50 ms shorter each time, never below 50 ms.
inline constexpr int32_t First_Repeat_Delay = 200;
int32_t Next_Repeat_Delay(int32_t delay);

}  // namespace kv

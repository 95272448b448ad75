#pragma once
// Time display and conversion, and small number helpers.
#include <cstdint>
#include <optional>
#include <string>

namespace kv {

// Milliseconds as [h:]mm:ss,hh. Untrimmed: a leading "-" or blank. Trimmed: leading zeros and
// colons removed while the text is longer than 4 characters, "-" only when negative.
std::string Display_Mill_Time(int32_t ms, bool trim);
// Hours, minutes, seconds or hundredths ("h", "m", "s", "t") of a time of day in ms.
int16_t Get_Time_Component(const std::string& selector, int32_t ms);
// Seconds since midnight of the time in a text ("01:02:03" gives 3723); 0 when it holds none.
int32_t Time_To_Seconds(const std::string& text);
// The same, none when the text holds no time of day (blank, a date alone, no time at all): a
// heat's start typed so is no start to count from, where midnight would be a wrong one.
std::optional<int32_t> Time_Of_Day_Seconds(const std::string& text);
// Milliseconds from a start at the time of day `start_ms` to the time of day `time_ms`, on a
// clock that goes round at midnight: a time up to 12 hours before the start lies before it
// (negative), a time more than 12 hours before it is the next day's. A heat started at
// 23:55:00 is 10:00,08 old at 00:05:00,08.
int32_t Elapsed_Since_Start(int32_t time_ms, int32_t start_ms);
// a / b rounded half to even, times b; error 11 for b = 0.
int32_t Round_To_Multiple(int32_t a, int16_t b);
int32_t Half_Round(int32_t x);
int16_t Field_Parity(int32_t x);
// Milliseconds since local midnight.
int32_t Local_Mill_Of_Day();
// The millisecond tick (wraps after 2^32 ms, kept as the same 32 bits).
int32_t Get_Mill_Tick();
int32_t Min_Long(int32_t a, int32_t b);
int32_t Max_Variant(double a, double b);

}  // namespace kv

/*
 * Splits a rounded number of seconds into hours, minutes and seconds and writes them from the
 * largest down, handing the count of digits left from part to part.
 */
#include "platform/time_interval_text.h"

namespace kv::platform {

namespace {
// Appends " <value> <unit>" with the digits beyond `digits` zeroed; gives the digits left.
int32_t Append_Part(std::string& text, uint64_t value, const char* unit, int32_t digits) {
    std::string number = std::to_string(value);
    for (char& digit : number) {
        if (digits > 0) --digits;
        else digit = '0';
    }
    text += ' ' + number + unit;
    return digits;
}
}  // namespace

std::string Time_Interval_Text(uint32_t ms, int32_t digits) {
    if (digits <= 0) return {};
    // Widened to 64 bits first, so adding the half second cannot wrap. 75,500 ms give 76 s: " 1
    // min 16 sec" with 3 digits, " 1 min 10 sec" with 2.
    uint64_t seconds = (uint64_t{ms} + 500) / 1000;
    const uint64_t hours = seconds / 3600;
    seconds -= hours * 3600;
    const uint64_t minutes = seconds / 60;
    seconds -= minutes * 60;
    std::string text;
    if (hours > 0) digits = Append_Part(text, hours, " hr", digits);
    if (minutes > 0 && digits > 0) digits = Append_Part(text, minutes, " min", digits);
    if (digits > 0) Append_Part(text, seconds, " sec", digits);
    return text;
}

}  // namespace kv::platform

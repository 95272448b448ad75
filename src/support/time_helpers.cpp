/*
 * Converts between milliseconds, display text and seconds of the day, and holds small rounding and
 * comparison helpers. Times of day are taken modulo 86400000 ms, one day. Parsing has one
 * implementation, Time_Of_Day_Seconds, which reports "no time" as nullopt; Time_To_Seconds folds
 * that into 0, so its callers cannot tell it from midnight. The current time and the tick come
 * from the platform clock, so code here does not read the system clock directly.
 */
#include "support/time_helpers.h"

#include "platform/clock.h"
#include "support/errors.h"
#include "support/globals.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>

namespace kv {

namespace {
std::string two_digits(int64_t n) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02lld", static_cast<long long>(n));
    return buffer;
}
}  // namespace

std::string Display_Mill_Time(int32_t ms, bool trim) {
    return boxed([](const RuntimeError& e) { return "Display_Mill_Time error " + std::to_string(e.line()); },
                 [&]() -> std::string {
                     // The one value whose absolute value has no 32-bit form.
                     if (ms == INT32_MIN) Raise(errOverflow);
                     const bool negative = ms < 0;
                     // Splitting works on the absolute value and the sign is put back at the end.
                     // Whole days drop out, so 24 hours shows as 00:00,00.
                     const int64_t value = (negative ? -static_cast<int64_t>(ms) : ms) % 86400000;
                     const int64_t hours = value / 3600000;
                     const int64_t minutes = (value % 3600000) / 60000;
                     const int64_t seconds = (value % 60000) / 1000;
                     // Cut off, not rounded: 1239 ms shows 23 hundredths.
                     const int64_t hundredths = (value % 1000) / 10;
                     std::string text = (hours > 0 ? std::to_string(hours) + ":" : std::string()) +
                                        two_digits(minutes) + ":" + two_digits(seconds) + "," + two_digits(hundredths);
                     // The blank takes the place of the minus sign. Trimming 5230 ms goes from
                     // "00:05,23" to "5,23" and stops there, at 4 characters, so zero still shows
                     // as "0,00".
                     if (!trim) return (negative ? "-" : " ") + text;
                     while (text.size() > 4 && (text.front() == '0' || text.front() == ':')) text.erase(0, 1);
                     return negative ? "-" + text : text;
                 },
                 Arming::WhenTrapping);
}

// Each part carries the sign of the time: -1234 ms gives -1 for "s" and -24 for "t", while
// Display_Mill_Time shows the same time as "-1,23". An unknown selector gives 0.
int16_t Get_Time_Component(const std::string& selector, int32_t ms) {
    const int32_t t = ms % 86400000;  // the remainder keeps the sign
    if (selector == "h") return static_cast<int16_t>(t / 3600000);
    if (selector == "m") return static_cast<int16_t>((t % 3600000) / 60000);
    if (selector == "s") return static_cast<int16_t>((t % 60000) / 1000);
    // Hundredths are rounded down, so a negative time's hundredths round away from zero.
    if (selector == "t") return static_cast<int16_t>(std::floor((t % 1000) / 10.0));
    return 0;
}

int32_t Time_To_Seconds(const std::string& text) { return Time_Of_Day_Seconds(text).value_or(0); }

std::optional<int32_t> Time_Of_Day_Seconds(const std::string& text) {
    // A time of day, alone or after a date: h:mm, h:mm:ss, optionally AM or PM.
    static const QRegularExpression time_pattern(
        R"(^\s*(?:(\d{4}-\d{1,2}-\d{1,2}|\d{1,2}[/.-]\d{1,2}[/.-]\d{2,4})\s*)?(?:(\d{1,2}):(\d{1,2})(?::(\d{1,2}))?\s*(AM|PM|am|pm)?)?\s*$)");
    const auto match = time_pattern.match(QString::fromStdString(text));
    // Both the date and the time are optional in the pattern, so a blank text matches it and has
    // to be turned away here.
    if (!match.hasMatch() || text.find_first_not_of(" \t") == std::string::npos) return std::nullopt;
    if (match.captured(2).isEmpty()) return std::nullopt;  // a date alone
    int hours = match.captured(2).toInt();
    const int minutes = match.captured(3).toInt();
    const int seconds = match.captured(4).isEmpty() ? 0 : match.captured(4).toInt();
    const QString half = match.captured(5).toUpper();
    if (!half.isEmpty()) {
        // With AM or PM the hour must be 1 to 12. "12:30 AM" becomes hour 0 and gives 1800, "12:30
        // PM" stays at 12 and gives 45000.
        if (hours < 1 || hours > 12) return std::nullopt;
        if (half == "AM" && hours == 12) hours = 0;
        if (half == "PM" && hours != 12) hours += 12;
    }
    // The pattern accepts any one or two digits, so the ranges are checked here; the largest
    // result is 86399.
    if (hours > 23 || minutes > 59 || seconds > 59) return std::nullopt;
    return hours * 3600 + minutes * 60 + seconds;
}

int32_t Elapsed_Since_Start(int32_t time_ms, int32_t start_ms) {
    constexpr int64_t Day = 86400000;
    constexpr int64_t Half_Day = Day / 2;
    // Subtracting in 64 bits cannot overflow. The remainder may be negative, so a day is added to
    // bring it into 0 to Day - 1.
    int64_t after = (int64_t{time_ms} - start_ms) % Day;
    if (after < 0) after += Day;
    // The upper half of the day is read as "before the start": time 4000 with start 10000 gives
    // 86394000 and so -6000. Exactly 12 hours comes out negative.
    return static_cast<int32_t>(after >= Half_Day ? after - Day : after);
}

int32_t Round_To_Multiple(int32_t a, int16_t b) {
    if (b == 0) Raise(errDivisionByZero);
    // A tie goes to the even quotient: for b = 10, 25 gives 20 and 35 gives 40.
    return to_int32(round_half_even(static_cast<double>(a) / b) * b);
}

// Adding 0.4 moves odd numbers off the tie before rounding: 5 gives 2.9 and so 3, 4 gives 2.4 and
// so 2, -5 gives -2.1 and so -2.
int32_t Half_Round(int32_t x) { return CLng(static_cast<double>(x) / 2.0 + 0.4); }

// Compared with 0 rather than 1 because the remainder of a negative odd number is -1.
int16_t Field_Parity(int32_t x) { return x % 2 != 0 ? 1 : 2; }

int32_t Local_Mill_Of_Day() {
    return platform::clock().now().time().msecsSinceStartOfDay();
}

// The value turns negative once the tick passes 2^31 ms, about 24.8 days, so two ticks must be
// compared by their unsigned difference, not by size.
int32_t Get_Mill_Tick() { return static_cast<int32_t>(platform::clock().tick_ms()); }

int32_t Min_Long(int32_t a, int32_t b) { return a < b ? a : b; }

int32_t Max_Variant(double a, double b) { return CLng(a >= b ? a : b); }

}  // namespace kv

/*
 * Checks the text made from a number of milliseconds and a number of significant digits, by
 * running one parameterised test over a table of cases.
 */
#include "platform/time_interval_text.h"

#include <gtest/gtest.h>

namespace kv::platform {
namespace {

struct Interval_Case {
    uint32_t ms;
    // The digits are used up from the largest part downwards; zero or less gives an empty text.
    int32_t digits;
    const char* text;
};

class TimeIntervalTextTest : public ::testing::TestWithParam<Interval_Case> {};

TEST_P(TimeIntervalTextTest, WritesThePartsToTheSignificantDigits) {
    const Interval_Case& c = GetParam();
    EXPECT_EQ(Time_Interval_Text(c.ms, c.digits), c.text) << c.ms << " ms, " << c.digits << " digits";
}

// 74000 ms is 1 min 14 sec. The minute takes one digit, so 3 digits leave two for the seconds, 2
// leave one (14 becomes 10) and 1 leaves none. 45296000 ms is 12 hr 34 min 56 sec, and the 12
// takes both digits. 4294967295 ms is a little over 1193 hr, which three digits turn into 1190.
INSTANTIATE_TEST_SUITE_P(Intervals, TimeIntervalTextTest,
                         ::testing::Values(Interval_Case{34000, 3, " 34 sec"},           //
                                           Interval_Case{74000, 3, " 1 min 14 sec"},     //
                                           Interval_Case{74000, 2, " 1 min 10 sec"},     //
                                           Interval_Case{74000, 1, " 1 min"},            //
                                           Interval_Case{499, 3, " 0 sec"},              // rounded to seconds
                                           Interval_Case{1500, 3, " 2 sec"},             //
                                           Interval_Case{3723000, 9, " 1 hr 2 min 3 sec"},  //
                                           Interval_Case{3600000, 3, " 1 hr 0 sec"},     // no minutes, seconds while digits last
                                           Interval_Case{45296000, 2, " 12 hr"},         // digits used up by the hours
                                           Interval_Case{34000, 0, ""},                  //
                                           Interval_Case{34000, -1, ""},                 //
                                           Interval_Case{4294967295u, 3, " 1190 hr"}));  // the whole unsigned range

}  // namespace
}  // namespace kv::platform

/*
 * Checks the conversions between milliseconds, clock texts and their parts, and the rounding
 * helpers. The functions that show a box or read the clock are tested on the fixture; the others
 * merely compute and need none.
 */
#include "support/time_helpers.h"

#include "support/errors.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class TimeHelpersTest : public KvTest {};

TEST_F(TimeHelpersTest, DisplayMillTimeFormats) {
    // Without trimming, the text starts with a place for the sign, blank when positive, and has
    // two-digit minutes; hours appear only when there are some. Whole days drop out, so 25 hours
    // shows as 1:00:00,00, and hundredths are cut and not rounded: 999 ms gives 99.
    const struct {
        int32_t ms;
        bool trim;
        const char* text;
    } cases[] = {
        {5230, false, " 00:05,23"},
        {5230, true, "5,23"},
        {65230, true, "1:05,23"},
        {3600000 + 5230, false, " 1:00:05,23"},
        {3600000 + 5230, true, "1:00:05,23"},
        {-5230, true, "-5,23"},
        {-5230, false, "-00:05,23"},
        {0, true, "0,00"},
        {0, false, " 00:00,00"},
        {999, false, " 00:00,99"},
        {86400000 + 1230, true, "1,23"},
        {25 * 3600000, false, " 1:00:00,00"},
        {600000, true, "10:00,00"},
    };
    for (const auto& c : cases) EXPECT_EQ(Display_Mill_Time(c.ms, c.trim), c.text) << c.ms << " " << c.trim;
    EXPECT_EQ(Display_Mill_Time(86400000 + 1230, false), Display_Mill_Time(1230, false));
}

// -2147483648 has no positive counterpart in 32 bits, so it cannot be formatted by turning the
// sign.
TEST_F(TimeHelpersTest, DisplayMillTimeOfTheSmallestValueShowsItsBox) {
    dialogs.answer_message("Display_Mill_Time error *", platform::vbOK);
    EXPECT_EQ(Display_Mill_Time(INT32_MIN, true), "");
}

TEST(TimeComponents, SplitATimeOfDay) {
    const int32_t t = 86400000 + 3600000 + 60000 + 1000;
    EXPECT_EQ(Get_Time_Component("h", t), 1);
    EXPECT_EQ(Get_Time_Component("m", t), 1);
    EXPECT_EQ(Get_Time_Component("s", t), 1);
    EXPECT_EQ(Get_Time_Component("t", 1234), 23);
    // The letter for the component is case-sensitive, and an unknown one gives 0.
    EXPECT_EQ(Get_Time_Component("H", t), 0);
    EXPECT_EQ(Get_Time_Component("s", -5230), -5);
    EXPECT_EQ(Get_Time_Component("t", -5230), -23);
}

// Down means towards minus infinity: -1235 has -235 ms left, which is -23.5 hundredths and becomes
// -24, where cutting off would give -23.
TEST(TimeComponents, HundredthsAreRoundedDown) {
    EXPECT_EQ(Get_Time_Component("t", 1239), 23);
    EXPECT_EQ(Get_Time_Component("t", -1235), -24);
    EXPECT_EQ(Get_Time_Component("t", -1230), -23);
    EXPECT_EQ(Get_Time_Component("t", -5), -1);
}

// Time_To_Seconds gives 0 for a text without a time of day; Time_Of_Day_Seconds tells it from
// midnight.
TEST(TimeToSeconds, ReadsTheTimeInAText) {
    // A date before the time is ignored, so 11:11:00 gives 11 * 3600 + 11 * 60 = 40260. In the
    // 12-hour form 1 PM is hour 13 and 12 AM is hour 0.
    const struct {
        const char* text;
        int32_t seconds;
        bool time_of_day;
    } cases[] = {{"01:02:03", 3723, true},   {"abc", 0, false},          {"", 0, false},
                 {"10:15", 36900, true},     {"2010-04-18 11:11:00", 40260, true}, {"2010-04-18", 0, false},
                 {"1:02:03 PM", 46923, true}, {"12:00:01 AM", 1, true},  {"25:00:00", 0, false},
                 {"00:00:00", 0, true},      {"   ", 0, false},          {"9.30", 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Time_To_Seconds(c.text), c.seconds) << c.text;
        EXPECT_EQ(Time_Of_Day_Seconds(c.text), c.time_of_day ? std::optional<int32_t>(c.seconds) : std::nullopt)
            << c.text;
    }
}

TEST(NumberHelpers, RoundToMultipleAndFriends) {
    EXPECT_EQ(Round_To_Multiple(1019, 40), 1000);
    EXPECT_EQ(Round_To_Multiple(1020, 40), 1040);
    // Halves go to the even multiple: 1060 / 40 is 26.5 and becomes 26, while 1020 / 40 is 25.5
    // and also becomes 26.
    EXPECT_EQ(Round_To_Multiple(1060, 40), 1040);
    EXPECT_EQ(Round_To_Multiple(-1020, 40), -1040);
    // Caught by hand because the error number is checked too; reaching the line after the call is
    // a failure.
    try {
        Round_To_Multiple(5, 0);
        ADD_FAILURE();
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errDivisionByZero);
    }
    EXPECT_EQ(Half_Round(3), 2);
    EXPECT_EQ(Half_Round(4), 2);
    // Here a half goes up: 0.5 becomes 1, where rounding to even would give 0.
    EXPECT_EQ(Half_Round(1), 1);
    EXPECT_EQ(Field_Parity(7), 1);
    EXPECT_EQ(Field_Parity(8), 2);
    // Odd is 1 for negative numbers too, although the C++ remainder of -3 by 2 is -1.
    EXPECT_EQ(Field_Parity(-3), 1);
    EXPECT_EQ(Min_Long(-2, 5), -2);
    // The larger value is picked first and then rounded half to even, so 2.5 gives 2 and 3.5 gives
    // 4.
    EXPECT_EQ(Max_Variant(2.5, 2.0), 2);
    EXPECT_EQ(Max_Variant(1, 3.5), 4);
}

TEST_F(TimeHelpersTest, TicksAndTimeOfDayComeFromTheClock) {
    clock.set_tick(0xFFFFFFF0u);
    // The unsigned tick is read as a signed 32-bit number: 0xFFFFFFF0 is 16 short of the wrap and
    // becomes -16.
    EXPECT_EQ(Get_Mill_Tick(), -16);
    clock.set_now(QDateTime(QDate(2026, 1, 1), QTime(10, 46, 33, 250)));
    EXPECT_EQ(Local_Mill_Of_Day(), 38793250);
}

}  // namespace
}  // namespace kv::test

/*
 * Checks the arithmetic behind a start-time correction held in milliseconds: how it is shown, how
 * it shifts the recorded start, and how buttons step it. A parameterised test passes each row's
 * correction to Look_Of_Correction, then feeds the sum from Corrected_Start to Time_Digits. The
 * plain tests pin down the step per digit, the direction per button, the 32-bit limits and the
 * shrinking repeat pause. Failures are expected as error numbers, which Error_Number_Of takes from
 * the call it is given.
 */
#include "results/start_correction.h"

#include "support/errors.h"

#include "kv_test.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv::test {
namespace {

// The three rows of the panel for a recorded start and a correction.
struct Correction_Case {
    // Becomes the last part of the generated test's name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    int32_t orig_start;
    int32_t correction;
    Time_Row_Digits correction_digits;
    Colour_Ref fore;
    // True for negative corrections, whose digits show the magnitude without a sign; the corrected
    // start carries its signs in the digits instead.
    bool minus;
    Time_Row_Digits corrected_digits;
};

class CorrectionLookTest : public ::testing::TestWithParam<Correction_Case> {};

TEST_P(CorrectionLookTest, DigitsSignAndColourOfTheCorrectionAndTheCorrectedStart) {
    const Correction_Case& c = GetParam();
    const Correction_Look look = Look_Of_Correction(c.correction);
    EXPECT_EQ(look.digits, c.correction_digits);
    EXPECT_EQ(look.fore, c.fore);
    EXPECT_EQ(look.minus_visible, c.minus);
    EXPECT_EQ(Time_Digits(Corrected_Start(c.orig_start, c.correction)), c.corrected_digits);
}

constexpr Colour_Ref Blue = RGB(0, 0, 255);
constexpr Colour_Ref Red = RGB(255, 0, 0);
// 10.5 hours of 3600000 ms each.
constexpr int32_t Ten_Thirty = 37800000;

// Zero counts as not negative, so it is blue without a minus. For -62500 the magnitude is 1 min
// 2.5 s, and 37800000 - 62500 = 37737500 gives 10:28:57.50. In the last row 2147483648 ms is 596
// hours, shown as 596 - 576 = 20, with 648 ms left at the end: 64 hundredths as a magnitude, but
// -65 when negative, because that part rounds down and not toward zero.
INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectionLookTest,
    ::testing::Values(
        Correction_Case{"none", Ten_Thirty, 0, {"00", "00", "00", "00"}, Blue, false, {"10", "30", "00", "00"}},
        Correction_Case{"later_by_a_hundredth", Ten_Thirty, 10, {"00", "00", "00", "01"}, Blue, false,
                        {"10", "30", "00", "01"}},
        Correction_Case{"earlier_by_1_min_2_5_s", Ten_Thirty, -62500, {"00", "01", "02", "50"}, Red, true,
                        {"10", "28", "57", "50"}},
        // Hours run 0 to 23: the day a correction adds is not shown.
        Correction_Case{"later_by_25_hours", Ten_Thirty, 90000000, {"01", "00", "00", "00"}, Blue, false,
                        {"11", "30", "00", "00"}},
        // A start at 00:00:30.00 moved a minute earlier falls before midnight: negative parts.
        Correction_Case{"corrected_start_before_midnight", 30000, -60000, {"00", "01", "00", "00"}, Red, true,
                        {"00", "00", "-30", "00"}},
        // The most negative correction has no 32-bit magnitude; its digits come all the same.
        Correction_Case{"most_negative", 0, std::numeric_limits<int32_t>::min(), {"20", "31", "23", "64"}, Red, true,
                        {"-20", "-31", "-23", "-65"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Parts that are zero stay "00" without a sign. The positive time splits as 36000000 + 46 * 60000
// + 33 * 1000 + 450, and 450 ms are 45 hundredths.
TEST(StartCorrectionTest, EveryPartOfANegativeTimeCarriesItsSign) {
    EXPECT_EQ(Time_Digits(-(5 * 3600000 + 7 * 60000)), (Time_Row_Digits{"-05", "-07", "00", "00"}));
    EXPECT_EQ(Time_Digits(38793450), (Time_Row_Digits{"10", "46", "33", "45"}));
}

TEST(StartCorrectionTest, EachCorrectionDigitHasItsStep) {
    EXPECT_EQ(Correction_Step_Of(0), 3600000);
    EXPECT_EQ(Correction_Step_Of(1), 60000);
    EXPECT_EQ(Correction_Step_Of(2), 1000);
    EXPECT_EQ(Correction_Step_Of(3), 10);
    EXPECT_EQ(Error_Number_Of([] { Correction_Step_Of(4); }), errSubscript);
}

// The arguments are the correction, the step, the button index and the recorded start. Index 0
// adds the step, 1 subtracts it, and 2 is refused with a subscript error; a step of 0 changes
// nothing.
TEST(StartCorrectionTest, TheUpperButtonMovesTheStartLaterTheLowerEarlier) {
    EXPECT_EQ(Stepped_Correction(500, 1000, 0, 36000000), 1500);
    EXPECT_EQ(Stepped_Correction(500, 1000, 1, 36000000), -500);
    EXPECT_EQ(Stepped_Correction(500, 0, 1, 36000000), 500);
    EXPECT_EQ(Error_Number_Of([] { Stepped_Correction(0, 10, 2, 0); }), errSubscript);
}

// A step beyond 32 bits fails before anything is computed in 32 bits: the correction itself, or
// the start it would give.
TEST(StartCorrectionTest, AStepBeyondThirtyTwoBitsIsAnOverflow) {
    constexpr int32_t most = std::numeric_limits<int32_t>::max();
    EXPECT_EQ(Error_Number_Of([] { Stepped_Correction(most - 5, 10, 0, 0); }), errOverflow);
    EXPECT_EQ(Error_Number_Of([] { Stepped_Correction(std::numeric_limits<int32_t>::min() + 5, 10, 1, 0); }),
              errOverflow);
    // Here the new correction itself fits, but the start does not: -86399999 + 3600000 + 82800000
    // leaves most + 1.
    EXPECT_EQ(Error_Number_Of([] { Stepped_Correction(most - 86399999, 3600000, 0, 82800000); }), errOverflow);
    EXPECT_EQ(Stepped_Correction(most - 10, 10, 0, 0), most);
    // One millisecond less than the failing case above: the corrected start lands exactly on most,
    // which is still accepted.
    EXPECT_EQ(Stepped_Correction(most - 86400000, 3600000, 0, 82800000), most - 82800000);
    EXPECT_EQ(Error_Number_Of([] { Corrected_Start(1000, std::numeric_limits<int32_t>::max()); }), errOverflow);
}

TEST(StartCorrectionTest, ThePausesShortenToFiftyMilliseconds) {
    int32_t delay = First_Repeat_Delay;
    std::vector<int32_t> pauses;
    // Each pause is recorded before the next is worked out, so the first entry is
    // First_Repeat_Delay itself. Six rounds go past the point where 50 is reached and show that it
    // stays there.
    for (int i = 0; i < 6; ++i) {
        pauses.push_back(delay);
        delay = Next_Repeat_Delay(delay);
    }
    EXPECT_EQ(pauses, (std::vector<int32_t>{200, 150, 100, 50, 50, 50}));
}

}  // namespace
}  // namespace kv::test

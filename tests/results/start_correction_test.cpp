#include "results/start_correction.h"

#include "support/errors.h"

#include "kv_test.h"

#include <gtest/gtest.h>
#include <limits>

namespace kv::test {
namespace {

struct Correction_Case {
    const char* name;
    int32_t correction;
    Time_Row_Digits digits;
    Colour_Ref fore;
    bool minus;
};

class CorrectionLookTest : public ::testing::TestWithParam<Correction_Case> {};

TEST_P(CorrectionLookTest, DigitsSignAndColourOfTheCorrection) {
    const Correction_Case& c = GetParam();
    const Correction_Look look = Look_Of_Correction(c.correction);
    EXPECT_EQ(look.digits, c.digits);
    EXPECT_EQ(look.fore, c.fore);
    EXPECT_EQ(look.minus_visible, c.minus);
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectionLookTest,
    ::testing::Values(
        Correction_Case{"none", 0, {"00", "00", "00", "00"}, RGB(0, 0, 255), false},
        Correction_Case{"later_by_a_hundredth", 10, {"00", "00", "00", "01"}, RGB(0, 0, 255), false},
        Correction_Case{"earlier_by_1_min_2_5_s", -62500, {"00", "01", "02", "50"}, RGB(255, 0, 0), true},
        // Hours run 0 to 23: a day more is not shown.
        Correction_Case{"later_by_25_hours", 90000000, {"01", "00", "00", "00"}, RGB(0, 0, 255), false},
        // The most negative correction has no 32-bit magnitude; its digits come all the same.
        Correction_Case{"most_negative", std::numeric_limits<int32_t>::min(), {"20", "31", "23", "64"},
                        RGB(255, 0, 0), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartCorrectionTest, ANegativeCorrectedStartShowsItsNegativeParts) {
    const int32_t corrected = Corrected_Start(30000, -60000);  // 00:00:30.00 a minute earlier
    EXPECT_EQ(corrected, -30000);
    EXPECT_EQ(Time_Digits(corrected), (Time_Row_Digits{"00", "00", "-30", "00"}));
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
    EXPECT_EQ(Error_Number_Of([] { Stepped_Correction(most - 86399999, 3600000, 0, 82800000); }), errOverflow);
    EXPECT_EQ(Stepped_Correction(most - 10, 10, 0, 0), most);
    EXPECT_EQ(Stepped_Correction(most - 86400000, 3600000, 0, 82800000), most - 82800000);
    EXPECT_EQ(Error_Number_Of([] { Corrected_Start(1000, std::numeric_limits<int32_t>::max()); }), errOverflow);
}

TEST(StartCorrectionTest, ThePausesShortenToFiftyMilliseconds) {
    int32_t delay = First_Repeat_Delay;
    std::vector<int32_t> pauses;
    for (int i = 0; i < 6; ++i) {
        pauses.push_back(delay);
        delay = Next_Repeat_Delay(delay);
    }
    EXPECT_EQ(pauses, (std::vector<int32_t>{200, 150, 100, 50, 50, 50}));
}

}  // namespace
}  // namespace kv::test

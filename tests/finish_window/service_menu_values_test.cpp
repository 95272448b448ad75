// The values the Specials menu works out: the renamed settings file and the lane count answer.
#include "finish_window/service_menu_values.h"

#include <gtest/gtest.h>

namespace kv::test {
namespace {

// One file name case: the path handed in and the path expected back. Only the text after the last
// slash may differ between the two.
struct Ini_Rename {
    std::string path;
    std::string renamed;
};

class RenamedIniPathTest : public ::testing::TestWithParam<Ini_Rename> {};

TEST_P(RenamedIniPathTest, ChangesEveryIniOfTheFileNameAndLeavesTheFolder) {
    EXPECT_EQ(Renamed_Ini_Path(GetParam().path), GetParam().renamed);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RenamedIniPathTest,
    ::testing::Values(Ini_Rename{"/home/op/.local/share/Kelvaron.ini", "/home/op/.local/share/Kelvaron.inx"},
                      // An "ini" in a folder's name would send the file to a folder that is not there.
                      Ini_Rename{"/srv/inifiles/mini/Kelvaron.ini", "/srv/inifiles/mini/Kelvaron.inx"},
                      Ini_Rename{"/data/mini.ini", "/data/minx.inx"},
                      Ini_Rename{"/data/iniini", "/data/inxinx"},
                      // Letter case counts.
                      Ini_Rename{"/data/Kelvaron.INI", "/data/Kelvaron.INI"}));

// The expected answer carries 0 beside Cancelled and Refused, and a counted 0 is valid too, so the
// number means something only together with its kind.
struct Lane_Answer {
    std::string answer;
    Lane_Count_Answer expected;
};

class LaneCountAnswerTest : public ::testing::TestWithParam<Lane_Answer> {};

TEST_P(LaneCountAnswerTest, TakesZeroToSixteenRoundedHalfToEven) {
    EXPECT_EQ(Parse_Lane_Count_Answer(GetParam().answer), GetParam().expected) << GetParam().answer;
}

using Kind = Lane_Count_Answer::Kind;
// Rounding comes before the range check: 16.5 is a tie, goes to the even 16 and is taken, while
// 16.6 becomes 17 and is refused. At the low end -0.5 becomes 0 and is taken. Blanks around a
// number are ignored but other text after it is not, and an empty answer is a cancel, not a
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Answers, LaneCountAnswerTest,
    ::testing::Values(Lane_Answer{"", {Kind::Cancelled, 0}}, Lane_Answer{"8", {Kind::Count, 8}},
                      Lane_Answer{" 6 ", {Kind::Count, 6}}, Lane_Answer{"0", {Kind::Count, 0}},
                      Lane_Answer{"16", {Kind::Count, 16}}, Lane_Answer{"7.5", {Kind::Count, 8}},
                      Lane_Answer{"6.5", {Kind::Count, 6}}, Lane_Answer{"16.5", {Kind::Count, 16}},
                      Lane_Answer{"-0.5", {Kind::Count, 0}}, Lane_Answer{"16.6", {Kind::Refused, 0}},
                      Lane_Answer{"17", {Kind::Refused, 0}}, Lane_Answer{"-1", {Kind::Refused, 0}},
                      Lane_Answer{"1e9", {Kind::Refused, 0}}, Lane_Answer{"eight", {Kind::Refused, 0}},
                      Lane_Answer{"8 lanes", {Kind::Refused, 0}}));

}  // namespace
}  // namespace kv::test

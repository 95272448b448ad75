/*
 * Checks the angle that a DrawElement works out from three points: the first is the vertex, the
 * other two end the arms. A table of worked cases runs through Compute_Angle and Angle, covering
 * each kind of turn between 0 and 180 degrees. Further tests show when the stored angle must
 * survive: for other kinds of element, and when the arithmetic overflows.
 */
#include "dormant/DrawElement.h"

#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;

DrawElement angle_tool(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x3, int16_t y3) {
    DrawElement e;
    e.drawtype = Angle_Tool;
    e.boundX1 = x1;
    e.boundY1 = y1;
    e.boundX2 = x2;
    e.boundY2 = y2;
    e.boundX3 = x3;
    e.boundY3 = y3;
    return e;
}

struct Angle_Case {
    const char* name;
    int16_t x1, y1, x2, y2, x3, y3;
    int16_t angle;
};

// GoogleTest finds this function by the type of its argument and uses it to describe a failing
// case in words.
void PrintTo(const Angle_Case& c, std::ostream* out) {
    *out << c.name << ": vertex (" << c.x1 << ", " << c.y1 << "), arms to (" << c.x2 << ", " << c.y2 << ") and ("
         << c.x3 << ", " << c.y3 << ") give " << c.angle;
}

class AngleToolTest : public ::testing::TestWithParam<Angle_Case> {};

TEST_P(AngleToolTest, GivesTheUnsignedAngleBetweenTheArms) {
    const Angle_Case& c = GetParam();
    DrawElement e = angle_tool(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3);
    e.Compute_Angle();
    EXPECT_EQ(e.Angle(), c.angle);
}

// The last argument names each test after its case, so the names must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    WorkedExamples, AngleToolTest,
    ::testing::Values(Angle_Case{"RightAngle", 0, 0, 10, 0, 0, 10, 90},
                      Angle_Case{"HalfRightAngle", 0, 0, 10, 0, 10, 10, 45},
                      // Arm 1 points left: turned to -180, the difference -270 comes back to 90.
                      Angle_Case{"FirstArmPointingLeft", 0, 0, -10, 0, 0, 10, 90},
                      Angle_Case{"OppositeArms", 0, 0, 10, 0, -10, 0, 180},
                      Angle_Case{"SameDirection", 0, 0, 10, 10, 20, 20, 0},
                      Angle_Case{"SecondPointOnTheVertexCountsAlongX", 0, 0, 0, 0, 10, 0, 0},
                      Angle_Case{"YAxisUpwardsGivesTheSameAngle", 0, 0, 10, 0, 0, -10, 90},
                      Angle_Case{"ArmsUpLeftAndUpRight", 5, 5, -5, -5, 15, -5, 90},
                      Angle_Case{"VerticalArmsOppositeWays", 0, 0, 0, 10, 0, -10, 180}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawElementTest, OtherKindsKeepTheirAngle) {
    DrawElement e = angle_tool(0, 0, 10, 0, 0, 10);
    e.drawtype = 3;
    // These points would give 90 for the angle tool, so 33 can only be the old value.
    e.m_Angle = 33;
    e.Compute_Angle();
    EXPECT_EQ(e.Angle(), 33);
}

class DrawElementErrorTest : public KvTest {};

TEST_F(DrawElementErrorTest, ArmsTooLongForSixteenBitsAreReportedAndTheAngleStays) {
    // The first arm runs from -20000 to 20000, a difference of 40000, beyond the 32767 that 16
    // bits hold.
    DrawElement e = angle_tool(-20000, 0, 20000, 0, 0, 10);
    e.m_Angle = 45;
    e.Compute_Angle();
    EXPECT_EQ(e.Angle(), 45);
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Compute_Angle of Class Module DrawElement"));

    // With trapping off, the same error leaves Compute_Angle as an exception instead of becoming a
    // report.
    Trap_Errors = false;
    try {
        e.Compute_Angle();
        FAIL() << "no overflow";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errOverflow);
    }
    EXPECT_EQ(e.Angle(), 45);
}

}  // namespace
}  // namespace kv::test

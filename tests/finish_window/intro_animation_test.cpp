/*
 * Checks the growing intro rectangle and the turning arm with plain numbers, without making a
 * window, and feeds Next_Waiting_Arm_Angle its own last result to follow a whole turn.
 */
#include "finish_window/idle_members.h"
#include "finish_window/intro_animation.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(IntroStageTest, GrowsFromOneTo30ThirtyFifthsCentredOnTheWindow) {
    // An 800 x 520 picture on a window whose client area's centre is (416, 392).
    EXPECT_EQ(Intro_Stage(1, 800, 520, 416, 392), (Intro_Rect{404, 384, 23, 15}));
    // 30/35 of 800 is 685.7, expected as 686, and of 520 is 445.7, expected as 446; the left edge
    // is then 416 - 343 = 73.
    EXPECT_EQ(Intro_Stage(30, 800, 520, 416, 392), (Intro_Rect{73, 169, 686, 446}));
    // Whatever the window's size, the last stage is centred on it.
    const Intro_Rect last = Intro_Stage(30, 700, 350, 100, 100);
    EXPECT_EQ(last.width, 600);
    EXPECT_EQ(last.height, 300);
    EXPECT_EQ(last.left + last.width / 2, 100);
    EXPECT_EQ(last.top + last.height / 2, 100);
}

TEST(IntroStageTest, EveryStepIsLargerThanTheOneBefore) {
    Intro_Rect before{};
    for (int step = 1; step <= Intro_Steps; ++step) {
        const Intro_Rect stage = Intro_Stage(step, 800, 520, 400, 300);
        EXPECT_GT(stage.width, before.width) << step;
        // Only the width has to grow strictly; neighbouring steps may share a height.
        EXPECT_GE(stage.height, before.height) << step;
        before = stage;
    }
}

TEST(WaitingArmTest, TurnsADegreeAStepAndStartsAgainPast360) {
    float angle = 0;
    for (int call = 1; call <= 360; ++call) angle = Next_Waiting_Arm_Angle(angle);
    EXPECT_EQ(angle, 360);
    // 360 is itself a valid angle, and only the call after it gives 0.
    EXPECT_EQ(Next_Waiting_Arm_Angle(angle), 0);
}

TEST(WaitingArmTest, RunsFromTheBoxsCentre) {
    const Arm_Line arm = Waiting_Arm(0, 101, 60);
    EXPECT_EQ(arm.x1, 50);
    EXPECT_EQ(arm.y1, 30);
    EXPECT_DOUBLE_EQ(arm.x2, 100);
    EXPECT_DOUBLE_EQ(arm.y2, 30);
}

}  // namespace
}  // namespace kv

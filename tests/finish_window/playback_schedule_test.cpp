/*
 * Pins the arithmetic that paces a playback and the verdict on which held key ends it. Plain
 * numbers go straight into the functions: a rate and NTSC flag give a frame's length in
 * milliseconds, that length and a frame number give its due time, and a key code gives stop or
 * carry on. No clock, window or recording takes part.
 */
#include "finish_window/playback_schedule.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(PlaybackScheduleTest, AFrameLastsItsOwnTime) {
    EXPECT_DOUBLE_EQ(Frame_Duration_Ms(false, 25), 40.0);
    EXPECT_DOUBLE_EQ(Frame_Duration_Ms(true, 30), 1001.0 / 30);  // the NTSC flag wins over the whole rate
    EXPECT_DOUBLE_EQ(Frame_Duration_Ms(true, 29), 1001.0 / 30);
    EXPECT_DOUBLE_EQ(Frame_Duration_Ms(false, 10), 100.0);  // a frame-based recording at 10 frames a second
    // A rate of 0 must not reach a division; it gives the 40 ms of 25 frames a second.
    EXPECT_DOUBLE_EQ(Frame_Duration_Ms(false, 0), 40.0);
}

TEST(PlaybackScheduleTest, EveryFrameIsDueAtAWholeMultipleOfItsTimeFromTheStart) {
    EXPECT_EQ(Frame_Due_Ms(1, 40.0), 40);
    EXPECT_EQ(Frame_Due_Ms(25, 40.0), 1000);
    // The fraction is dropped only after multiplying: one frame of 33.37 ms is due at 33, yet
    // thirty are due at 1001. Adding up whole steps of 33 would give 990 and run fast.
    EXPECT_EQ(Frame_Due_Ms(1, 1001.0 / 30), 33);
    EXPECT_EQ(Frame_Due_Ms(30, 1001.0 / 30), 1001);
    // Frames beyond 16 bits keep the schedule.
    EXPECT_EQ(Frame_Due_Ms(45000, 40.0), 1800000);
}

struct Key_Case {
    int16_t first_key_down;
    bool stops;
    const char* what;
};

class PlaybackStopKeyTest : public ::testing::TestWithParam<Key_Case> {};

TEST_P(PlaybackStopKeyTest, TheLowestKeyHeldDecides) {
    EXPECT_EQ(Stops_Playback(GetParam().first_key_down), GetParam().stops) << GetParam().what;
}

// Neighbouring codes mark where the verdict flips: 16 stops and 17 does not, 102 does not and 103
// does, 115 does not and 116 does.
INSTANTIATE_TEST_SUITE_P(Keys, PlaybackStopKeyTest,
                         ::testing::Values(Key_Case{0, false, "nothing held"},            //
                                           Key_Case{1, true, "left button"},              //
                                           Key_Case{2, true, "right button"},             //
                                           Key_Case{4, true, "middle button"},            //
                                           Key_Case{8, true, "backspace"},                //
                                           Key_Case{16, true, "shift"},                   //
                                           Key_Case{17, false, "ctrl"},                   //
                                           Key_Case{32, true, "space"},                   //
                                           Key_Case{39, true, "right arrow"},             //
                                           Key_Case{65, true, "A"},                       //
                                           Key_Case{102, false, "keypad 6"},              //
                                           Key_Case{103, true, "keypad 7"},               //
                                           Key_Case{115, false, "F4"},                    //
                                           Key_Case{116, true, "F5"}));

TEST(PlaybackScheduleTest, TheErrorBoxNamesTheProcedureAndTheWindow) {
    // The playback test with a failing frame expects this same text in its message box, so a new
    // wording has to go into both.
    EXPECT_EQ(Playback_Error_Text(6, "Overflow"), "Error 6 (Overflow) in procedure Cmd_play_Click of Form Frm_kanot_2");
}

}  // namespace
}  // namespace kv

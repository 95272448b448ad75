// Playback through the window's logic on generated recordings, with the fake clock and scripted
// key states: the frame loop's order, the recording's own speed, the keys and buttons that stop
// it, the end state, one playback at a time, and the ends when a pass of events closes or
// replaces the recording or the program exits.
#include "finish_window/Finish_Window_Model.h"
#include "platform/dialogs.h"
#include "platform/key_state.h"
#include "support/errors.h"
#include "support/globals.h"

#include "timing_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class PlaybackTest : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        window.on_play_frame = [this](int32_t frame) {
            recording().Draw_frame(frame, &picture, false, 1, nullptr, false);
        };
    }
    void TearDown() override {
        Exiting = false;
        TimingTest::TearDown();
    }

    // Plays the open recording. `at_pass` runs in the event pass after frame n (n from 1); each
    // pass is logged as "events" among the window's calls. Gives the fake milliseconds it took.
    uint32_t play(const std::function<void(int)>& at_pass = {}) {
        int pass = 0;
        window.on_events = [&] {
            window.calls.push_back("events");
            ++pass;
            if (at_pass) at_pass(pass);
        };
        window.calls.clear();
        const uint32_t start = clock.tick_ms();
        model().Cmd_play_Click();
        window.on_events = {};
        return clock.tick_ms() - start;
    }
    std::vector<int32_t> frames_drawn() const {
        std::vector<int32_t> frames;
        for (const std::string& call : window.calls)
            if (call.rfind("Draw_Playback_Frame(", 0) == 0) frames.push_back(std::stoi(call.substr(20)));
        return frames;
    }
    static std::vector<int32_t> frames_up_to(int32_t last) {
        std::vector<int32_t> frames;
        for (int32_t frame = 1; frame <= last; ++frame) frames.push_back(frame);
        return frames;
    }
    // The window's calls after the last pass of events.
    std::vector<std::string> after_last_pass() const {
        std::vector<std::string> after;
        for (const std::string& call : window.calls) {
            if (call == "events") after.clear();
            else if (call.rfind("Set_Label(", 0) != 0) after.push_back(call);
        }
        return after;
    }
};

TEST_F(PlaybackTest, WithoutARecordingNothingHappensAndPlayStaysEnabled) {
    EXPECT_EQ(play(), 0u);
    EXPECT_THAT(window.calls, ElementsAre());
}

TEST_F(PlaybackTest, TwentyFiveDVFramesPlayInOneSecondAndEndOnTheLastField) {
    open(Heat_Header(), 25);
    EXPECT_EQ(play(), 1000u);
    EXPECT_EQ(frames_drawn(), frames_up_to(25));
    EXPECT_EQ(window.slider_value, 50);
    EXPECT_EQ(window.labels["Lbl_frameno"], "0050");
    EXPECT_EQ(window.calls.front(), "Set_Control_Enabled(Cmd_play,false)");
    // The last field drawn, then Play enabled again.
    EXPECT_THAT(after_last_pass(), ElementsAre("Slider_play_Scroll", "Set_Control_Enabled(Cmd_play,true)"));
    EXPECT_FALSE(model().State.Playing);
}

TEST_F(PlaybackTest, EachFrameIsDrawnWithItsLabelsAndOverlayThenTheSliderThenOnePassOfEvents) {
    open(Heat_Header(), 3);
    play();
    // The generated frames carry no camera packs: an empty date and shutter.
    const std::vector<std::string> first_frame(window.calls.begin() + 1,
                                               std::find(window.calls.begin(), window.calls.end(), "events") + 1);
    EXPECT_THAT(first_frame,
                ElementsAre("Draw_Playback_Frame(1)", "Set_Label(Lbl_cam_time,0-00-00 00:00:00)", "Set_Label(Lbl_exp_time,1/0)",
                            "Set_Label(Lbl_elapsed_time," + Display_Mill_Time(Race_Time_Of_Field(1), false) + ")",
                            "Set_Label(Lbl_delta_time," + Display_Mill_Time(0, false) + ")",
                            "Draw_Graphics(true,false)", "Refresh_Field_Picture", "Set_Label(Lbl_frameno,0002)", "events"));
}

TEST_F(PlaybackTest, AFrameThatDrawsSlowlyIsMadeUpByTheFramesAfterIt) {
    open(Heat_Header(), 25);
    // Frame 3 takes 150 ms to draw (due at 120, shown at 230): frames 4 to 6 follow at once, frame
    // 7 waits for its time (240) and frame 8 is at its own again.
    window.on_play_frame = [this](int32_t frame) {
        if (frame == 3) clock.advance(150);
    };
    std::vector<uint32_t> drawn_at;
    const uint32_t start = clock.tick_ms();
    EXPECT_EQ(play([&](int) { drawn_at.push_back(clock.tick_ms() - start); }), 1000u);
    // The pass after frame n, in ms from the start.
    EXPECT_EQ(drawn_at[1], 40u);
    EXPECT_EQ(drawn_at[2], 230u);
    EXPECT_EQ(drawn_at[3], 230u);
    EXPECT_EQ(drawn_at[4], 230u);
    EXPECT_EQ(drawn_at[5], 230u);
    EXPECT_EQ(drawn_at[6], 240u);
    EXPECT_EQ(drawn_at[7], 280u);
}

struct Stop_Case {
    std::vector<int> held;
    bool stops;
    const char* what;
};

class PlaybackStopTest : public PlaybackTest, public ::testing::WithParamInterface<Stop_Case> {};

TEST_P(PlaybackStopTest, KeysAndButtonsHeldAfterAPassOfEvents) {
    const Stop_Case& c = GetParam();
    open(Heat_Header(), 25);
    play([&](int pass) {
        if (pass != 3) return;
        for (int key : c.held) keys.press(key);
    });
    keys.release_all();
    if (c.stops) {
        EXPECT_EQ(frames_drawn(), frames_up_to(3)) << c.what;
        EXPECT_EQ(window.slider_value, 6) << c.what;
        // Play enabled, the slider's field drawn.
        EXPECT_THAT(after_last_pass(), ElementsAre("Set_Control_Enabled(Cmd_play,true)", "Slider_play_Scroll")) << c.what;
    } else {
        EXPECT_EQ(frames_drawn(), frames_up_to(25)) << c.what;
        EXPECT_EQ(window.slider_value, 50) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PlaybackStopTest,
    ::testing::Values(Stop_Case{{'A'}, true, "a letter"},
                      Stop_Case{{'7'}, true, "a digit"},
                      Stop_Case{{platform::VK_SPACE}, true, "space"},
                      Stop_Case{{platform::VK_LBUTTON}, true, "the left button"},
                      Stop_Case{{platform::VK_RBUTTON}, true, "the right button"},
                      Stop_Case{{platform::VK_F4}, false, "F4"},
                      Stop_Case{{platform::VK_CONTROL}, false, "Ctrl"},
                      Stop_Case{{platform::VK_NUMPAD6}, false, "keypad 6"},
                      Stop_Case{{platform::VK_CONTROL, 'A'}, false, "Ctrl hides a letter"},
                      Stop_Case{{platform::VK_CONTROL, 'P'}, false, "Ctrl hides P"},
                      Stop_Case{{platform::VK_CONTROL, platform::VK_LBUTTON}, true, "Ctrl does not hide a button"},
                      Stop_Case{{platform::VK_CONTROL, platform::VK_SHIFT}, true, "Ctrl does not hide Shift"},
                      Stop_Case{{platform::VK_F4, 'A'}, true, "F4 does not hide a letter"}));

TEST_F(PlaybackTest, FilePlayDuringAPlaybackStartsNoSecondOne) {
    open(Heat_Header(), 10);
    play([&](int pass) {
        if (pass == 2) model().item_play_Click();
    });
    EXPECT_EQ(frames_drawn(), frames_up_to(10));
    EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "Set_Control_Enabled(Cmd_play,false)"), 1);
    // Afterwards Play plays again.
    window.calls.clear();
    play();
    EXPECT_EQ(frames_drawn(), frames_up_to(10));
}

TEST_F(PlaybackTest, ClosingTheRecordingDuringAPlaybackEndsIt) {
    open(Heat_Header(), 25);
    EXPECT_EQ(play([&](int pass) {
                  if (pass == 3) model().Close_File();
              }),
              80u);
    EXPECT_EQ(frames_drawn(), frames_up_to(3));
    EXPECT_EQ(after_last_pass().back(), "Set_Control_Enabled(Cmd_play,true)");
    EXPECT_FALSE(recording().File_open());
}

TEST_F(PlaybackTest, OpeningAnotherRecordingDuringAPlaybackEndsIt) {
    open(Heat_Header(), 25);
    const std::string other = temp_path("other.qd2");
    Write_Heat(other, 8);
    play([&](int pass) {
        if (pass == 3) model().Open_Recording(other);
    });
    EXPECT_EQ(frames_drawn(), frames_up_to(3));
    ASSERT_TRUE(recording().File_open());
    EXPECT_EQ(recording().File_name(), other);
    EXPECT_EQ(window.slider_max, 16);
    EXPECT_EQ(after_last_pass().back(), "Set_Control_Enabled(Cmd_play,true)");
}

TEST_F(PlaybackTest, OpeningTheSameRecordingAgainDuringAPlaybackEndsIt) {
    open(Heat_Header(), 25);
    const std::string path = recording().File_name();
    play([&](int pass) {
        if (pass == 3) model().Open_Recording(path);
    });
    EXPECT_EQ(frames_drawn(), frames_up_to(3));
    ASSERT_TRUE(recording().File_open());
    EXPECT_EQ(after_last_pass().back(), "Set_Control_Enabled(Cmd_play,true)");
}

TEST_F(PlaybackTest, TheProgramsExitDuringAPlaybackEndsItWithoutDrawing) {
    open(Heat_Header(), 25);
    play([&](int pass) {
        if (pass == 2) Exiting = true;
    });
    EXPECT_EQ(frames_drawn(), frames_up_to(2));
    EXPECT_THAT(after_last_pass(), ElementsAre("Set_Control_Enabled(Cmd_play,true)"));
}

TEST_F(PlaybackTest, AFailureInTheLoopIsShownAndEndsIt) {
    open(Heat_Header(), 25);
    window.on_play_frame = [](int32_t frame) {
        if (frame == 4) Raise(errOverflow);
    };
    dialogs.answer_message("Error 6 (Overflow) in procedure Cmd_play_Click of Form Frm_kanot_2", platform::vbOK);
    play();
    EXPECT_EQ(frames_drawn(), frames_up_to(4));
    EXPECT_EQ(window.calls.back(), "Set_Control_Enabled(Cmd_play,true)");
    EXPECT_FALSE(model().State.Playing);
}

TEST_F(PlaybackTest, ARecordingOfMoreThan32767FramesPlaysToItsEnd) {
    const std::string path = temp_path("long.qd2");
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(40000, 1, Heat_Header());
    plan.written_frames = 2;
    tools::Write_QD_Recording(path, plan);
    model().Open_Recording(path);
    ASSERT_EQ(recording().num_frames(), 40000);
    // Frames are not drawn here; marathon mode keeps the race-time labels out of it.
    window.on_play_frame = {};
    window.marathon_checked = true;
    EXPECT_EQ(play(), 1600000u);
    const std::vector<int32_t> frames = frames_drawn();
    ASSERT_EQ(frames.size(), 40000u);
    EXPECT_EQ(frames.back(), 40000);
    EXPECT_EQ(window.slider_value, 80000);
    EXPECT_EQ(window.labels["Lbl_frameno"], "80000");
}

struct Speed_Case {
    const char* fixture;
    uint32_t ms;
};

class PlaybackSpeedTest : public PlaybackTest, public ::testing::WithParamInterface<Speed_Case> {};

// Two frames each: a frame lasts 40 ms in PAL and 1001/30 ms in NTSC, whatever the container.
TEST_P(PlaybackSpeedTest, OtherRecordingsPlayAtTheirOwnSpeed) {
    ASSERT_TRUE(recording().Open_File(std::string(KV_FIXTURES_DIR) + "/" + GetParam().fixture));
    ASSERT_EQ(recording().num_frames(), 2);
    window.on_play_frame = {};
    // These recordings have no race times; marathon mode keeps their labels out of it.
    window.marathon_checked = true;
    EXPECT_EQ(play(), GetParam().ms) << GetParam().fixture;
    EXPECT_EQ(frames_drawn(), frames_up_to(2));
}

INSTANTIATE_TEST_SUITE_P(Containers, PlaybackSpeedTest,
                         ::testing::Values(Speed_Case{"pal_timecode.dv", 80}, Speed_Case{"ntsc.dv", 67},
                                           Speed_Case{"pal_audio_info.avi", 80}));

}  // namespace
}  // namespace kv::test

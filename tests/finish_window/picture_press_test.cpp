// Presses on the field picture and Ctrl+1 to 9 on the slider, through the window's logic with a
// generated heat recording: the S-press, the jump to a lane's place, the Result menu, the drag
// start, the magnifier, and the jumps to the places' finish fields.
#include "finish_window/field_labels.h"
#include "finish_window/lane_marks.h"
#include "finish_window/press_dispatch.h"
#include "platform/dialogs.h"
#include "support/time_helpers.h"

#include "timing_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

// Presses go through the model's mouse handler at a marker's own centre, with the attach key held
// or not. The tests then look at the lane results, the slider, the logged calls and the recording
// file.
class PicturePressTest : public TimingTest {
protected:
    // The centre is used, so a drag started this way has no offset between mouse and marker.
    void press(int16_t button, int lane) { model().Picture_large_MouseDown(button, 0, Marker_X(lane), Marker_Y(lane)); }
    // The calls from the last `marker` on.
    std::vector<std::string> calls_since(const std::string& marker) const {
        // Searches backwards for the last match. base() of a reverse iterator points one past the
        // element found, so the - 1 below puts the marker itself into the result; a marker that
        // was not called gives an empty list.
        const auto at = std::find(window.calls.rbegin(), window.calls.rend(), marker);
        if (at == window.calls.rend()) return {};
        return std::vector<std::string>(at.base() - 1, window.calls.end());
    }
};

TEST_F(PicturePressTest, SAndALeftPressOnAMarkerAttachesAndShowsThePlaceOnTheSameField) {
    const std::string path = open();
    show(21);
    // The key has to be down while the press is handled, because the handler looks at its state at
    // that moment. It is released afterwards so that later presses do not attach a time.
    keys.press(Attach_Key);
    press(vbLeftButton, 2);
    keys.release(Attach_Key);

    EXPECT_EQ(Lane_Under_Cursor, 2);
    EXPECT_EQ(Last_Click_X, 100);
    EXPECT_EQ(Last_Click_Y, 220);
    EXPECT_EQ(results().Lane_Results(2).Result_Time, Race_Time_Of_Field(21));
    EXPECT_EQ(window.slider_value, 21);
    EXPECT_EQ(window.calls.back(), "Print_Place_string(1)");
    EXPECT_EQ(rows()[0].lane, "2");

    // A second boat on a later field: place 2 shown.
    show(27);
    keys.press(Attach_Key);
    press(vbLeftButton, 5);
    keys.release(Attach_Key);
    // Field 27 is later than field 21, so lane 5 ranks second behind lane 2.
    EXPECT_EQ(window.calls.back(), "Print_Place_string(2)");
    EXPECT_EQ(window.slider_value, 27);
}

TEST_F(PicturePressTest, ALeftPressOnAPlacedMarkerJumpsToItsFinish) {
    open();
    show(21);
    results().Attach_Time(4, 0, false);
    // Moves away from the finish field, so that the jump back to 21 can be seen.
    show(5);
    window.calls.clear();
    press(vbLeftButton, 4);
    EXPECT_EQ(window.slider_value, 21);
    EXPECT_EQ(window.labels["Lbl_frameno"], "0021");
    // (The window is not loaded here, so the focus requests ask nothing of it.)
    EXPECT_THAT(actions(), ElementsAre("Slider_play_Scroll", "Print_Place_string(1)"));
    EXPECT_EQ(results().Lane_Results(4).Result_Time, Race_Time_Of_Field(21));  // nothing attached
}

// Lane 4 has a result but no finish time, lane 6 has no result at all. Neither gives a field to
// jump to, so the slider stays at 5.
TEST_F(PicturePressTest, ALeftPressOnADisqualifiedOrEmptyLaneDoesNotJump) {
    open();
    show(21);
    results().Attach_Time(4, Status_DSQ, false);
    show(5);
    window.calls.clear();
    press(vbLeftButton, 4);
    press(vbLeftButton, 6);
    EXPECT_EQ(window.slider_value, 5);
    EXPECT_THAT(window.calls, Not(Contains("Slider_play_Scroll")));
}

TEST_F(PicturePressTest, ARightPressOnAMarkerOpensTheResultMenuForThatLane) {
    const std::string path = open();
    show(21);
    // The callback stands in for the operator's choice and runs while the menu is open. The lane
    // it acts on is the one the press has just picked.
    window.on_result_menu = [this] { results().item_set_disq_Click(); };
    press(vbRightButton, 6);
    EXPECT_THAT(calls_since("Hide_Lane_Result_Box"), Contains("Popup_Result_Menu"));
    EXPECT_EQ(file_lanes(path)[6].time, Status_DSQ);

    window.on_result_menu = [this] { results().item_set_time_plus_Click(); };
    press(vbRightButton, 1);
    // The time is read back from the file, so the change was stored there: the time of the shown
    // field plus 10.
    EXPECT_EQ(file_lanes(path)[1].time, Race_Time_Of_Field(21) + 10);
    EXPECT_EQ(window.slider_value, 21);  // a right press does not jump
}

TEST_F(PicturePressTest, SAndARightPressAttachesAndThenOpensTheMenu) {
    const std::string path = open();
    show(21);
    std::vector<int32_t> time_when_menu_opened;
    // Notes lane 3's time at the moment the menu opens. Had the menu come first, the list would
    // hold the time from before the attachment.
    window.on_result_menu = [&] { time_when_menu_opened.push_back(results().Lane_Results(3).Result_Time); };
    keys.press(Attach_Key);
    press(vbRightButton, 3);
    keys.release(Attach_Key);
    EXPECT_THAT(time_when_menu_opened, ElementsAre(Race_Time_Of_Field(21)));
    EXPECT_EQ(file_lanes(path)[3].time, Race_Time_Of_Field(21));
}

TEST_F(PicturePressTest, APressOffTheMarkersOrWithTheMagnifierOn) {
    open();
    show(21);
    window.calls.clear();
    // The markers stand at x = 100, so (400, 300) hits none of them. The press clears the lane
    // under the cursor and asks nothing of the window.
    model().Picture_large_MouseDown(vbLeftButton, 0, 400, 300);
    EXPECT_EQ(Lane_Under_Cursor, -1);
    EXPECT_TRUE(window.calls.empty());

    model().State.Zoom_On = true;
    model().Picture_large_MouseDown(vbLeftButton, 0, 400, 300);
    EXPECT_FLOAT_EQ(model().State.Zoom_X, 400);
    EXPECT_FLOAT_EQ(model().State.Zoom_Y, 300);
    EXPECT_EQ(window.calls.back(), "Refresh_picture");
    window.calls.clear();
    model().Picture_large_MouseDown(vbLeftButton, 0, 400, 300);  // the same spot: nothing to move
    EXPECT_TRUE(window.calls.empty());
}

// Unlocked lanes change what a press means: even with the attach key held, no time is attached and
// the right button opens no menu. The left button alone starts a drag.
TEST_F(PicturePressTest, UnlockedLanesOnlyStartADragWithTheLeftButton) {
    tools::Header_Spec header = Heat_Header();
    header.lanes_locked = "False";
    const std::string path = open(header);
    show(21);
    Dragged_Lane = -1;  // as the start-up sets it
    window.calls.clear();
    keys.press(Attach_Key);
    press(vbRightButton, 2);
    EXPECT_THAT(window.calls, Not(Contains("Popup_Result_Menu")));
    EXPECT_EQ(Dragged_Lane, -1);
    press(vbLeftButton, 2);
    keys.release(Attach_Key);
    EXPECT_EQ(Dragged_Lane, 2);
    EXPECT_EQ(Marker_Under_Cursor, 2);
    EXPECT_FLOAT_EQ(Drag_Start_X, 100);
    EXPECT_FLOAT_EQ(Drag_Start_Y, 220);
    EXPECT_EQ(file_lanes(path)[2].time, 0);  // nothing attached
}

TEST_F(PicturePressTest, WithoutARecordingAPressDoesNothing) {
    // A value the handler would have to change if it got as far as looking for a marker. Finding 5
    // again shows that it stopped earlier.
    Lane_Under_Cursor = 5;
    model().Picture_large_MouseDown(vbRightButton, 0, 100, 140);
    EXPECT_EQ(Lane_Under_Cursor, 5);
    EXPECT_EQ(Last_Click_X, 0);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(PicturePressTest, CtrlAndADigitJumpToThePlacesFinishFields) {
    open();
    // The field decides the place, not the lane: lane 2 on field 21 is first, lane 3 on 25 second
    // and lane 1 on 29 third.
    const int fields[] = {29, 21, 25};  // lanes 1, 2, 3: places 3, 1, 2
    for (int lane = 1; lane <= 3; ++lane) {
        show(fields[lane - 1]);
        results().Attach_Time(static_cast<int16_t>(lane), 0, false);
    }
    for (int16_t place = 1; place <= 3; ++place) {
        show(2);
        model().Slider_play_KeyDown(static_cast<int16_t>('0' + place), vbCtrlMask);
        // 17 + 4 * place gives 21, 25 and 29, the three finish fields in order of place. The
        // slider is put on field 2 before each key so that the jump shows.
        EXPECT_EQ(window.slider_value, 17 + 4 * place) << place;
        EXPECT_EQ(window.labels["Lbl_frameno"], Field_Number_Text(17 + 4 * place));
        EXPECT_EQ(actions().back(), "Slider_play_Scroll");
    }
    // A place without a finish field: the slider goes to its first field.
    show(9);
    model().Slider_play_KeyDown('9', vbCtrlMask);
    EXPECT_EQ(window.slider_value, 1);
    // Without Ctrl the slider keeps its own keys.
    show(9);
    window.calls.clear();
    // Place 2 has a finish field at 25, so the slider staying at 9 is due to the missing Ctrl.
    model().Slider_play_KeyDown('2', 0);
    EXPECT_EQ(window.slider_value, 9);
    EXPECT_TRUE(window.calls.empty());
}

TEST_F(PicturePressTest, TheHandlersOfControlsTheWindowLacksStillDoWhatTheySay) {
    open();
    show(21);
    results().Attach_Time(4, 0, false);
    show(3);
    // Set by hand because the label's handler gets no position; it takes the lane from this
    // global, as a press on the picture would have left it.
    Lane_Under_Cursor = 4;
    model().Lbl_lane_result_MouseDown();
    EXPECT_EQ(window.slider_value, 21);

    // The thumbnail's index counts from 0 and the stream from 1, so index 1 selects stream 2 and
    // the field is drawn again.
    model().Pict_thumbnail_Click(1);
    EXPECT_EQ(model().State.Current_Stream, 2);
    EXPECT_EQ(actions().back(), "Slider_play_Scroll");
}

}  // namespace
}  // namespace kv::test

// The operator's tools through the window's logic on generated recordings: marker dragging and
// the magnifier following the mouse, the magnifier's switch, writing the markers' positions, the
// event logo's choice, the file copy and the members nothing calls.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/press_dispatch.h"
#include "platform/dialogs.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/time_helpers.h"

#include "timing_test_fixture.h"

#include <QImage>
#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The ordinary heat with its lanes unlocked. Tests that call open() without a header get locked
// lanes, where a press on a marker starts no drag.
tools::Header_Spec Unlocked_Heat() {
    tools::Header_Spec header = Heat_Header();
    header.lanes_locked = "False";
    return header;
}

// Drives a drag as the window does: press, moves, release. The dragged lane and the markers are
// globals shared with the model, so a drag left unfinished by one test would carry over into the
// next if SetUp did not reset Dragged_Lane.
class MarkerDragTest : public TimingTest {
protected:
    void SetUp() override {
        TimingTest::SetUp();
        Dragged_Lane = -1;  // as the start-up leaves it
    }
    // Lane 2's marker is centred at (100, 220); the press is 3 pixels right and 2 up of it.
    void press_lane_2() { model().Picture_large_MouseDown(vbLeftButton, 0, 103, 218); }
    // Clears the log first, so window.calls afterwards holds the calls of this one move. Anything
    // a test wants to know about earlier calls has to be checked before the next move.
    void move(int16_t buttons, float x, float y) {
        window.calls.clear();
        model().Picture_large_MouseMove(buttons, 0, x, y);
    }
    // Reads the live marker each time, so a test sees the place as the last event left it.
    static std::pair<int32_t, int32_t> lane_2() { return {Lane_Marks().Item(2).X(), Lane_Marks().Item(2).Y()}; }
};

TEST_F(MarkerDragTest, AnUnlockedMarkerFollowsTheLeftButtonAndTheFieldIsRepaintedFromTheCache) {
    open(Unlocked_Heat());
    press_lane_2();
    EXPECT_EQ(Dragged_Lane, 2);
    // Taken after the press, so the comparison below covers just the move. An unchanged count
    // shows that the repaint needed no new decoding of the frame.
    const int64_t decodes = recording().Decodes_Made();
    move(vbLeftButton, 233, 298);
    // The marker keeps its distance from the mouse: 233 - 3 = 230 and 298 + 2 = 300.
    EXPECT_EQ(lane_2(), std::make_pair(230, 300));
    EXPECT_THAT(window.calls, ElementsAre("Refresh_Field(false)", "Draw_Graphics(true,false)"));
    EXPECT_EQ(recording().Decodes_Made(), decodes);

    // Towards the edge: the marker stops at its last place inside while the mouse goes on.
    move(vbLeftButton, 3.4f, 298);
    // 3.4 - 3 is 0.4, which rounds to 0 and so lies on the edge. The marker keeps its last valid
    // place, yet the field is still repainted.
    EXPECT_EQ(lane_2(), std::make_pair(230, 300));
    EXPECT_THAT(window.calls, ElementsAre("Refresh_Field(false)", "Draw_Graphics(true,false)"));

    model().Picture_large_MouseUp(vbLeftButton, 0, 3.4f, 298);
    // The release sets three globals, and their idle values differ: -1 for the dragged lane and
    // the lane under the cursor, but 0 for the marker under the cursor.
    EXPECT_EQ(Dragged_Lane, -1);
    EXPECT_EQ(Marker_Under_Cursor, 0);
    EXPECT_EQ(Lane_Under_Cursor, -1);
    // Moving on with the button held drags nothing any more.
    move(vbLeftButton, 300, 300);
    EXPECT_EQ(lane_2(), std::make_pair(230, 300));
    EXPECT_THAT(window.calls, IsEmpty());
}

TEST_F(MarkerDragTest, TheMovedPlaceIsNotStoredAndReopeningRestoresIt) {
    const std::string path = open(Unlocked_Heat());
    // The whole file is compared byte for byte, so a write anywhere in it would be caught, not
    // just one to the lane positions.
    const std::string before = Read_File_Bytes(path);
    press_lane_2();
    move(vbLeftButton, 233, 298);
    model().Picture_large_MouseUp(vbLeftButton, 0, 233, 298);
    EXPECT_EQ(Read_File_Bytes(path), before);
    model().Open_Recording(path);
    // Opening again reads the positions from the header, which puts lane 2 back at (100, 220) and
    // drops the dragged place.
    EXPECT_EQ(lane_2(), std::make_pair(100, 220));
}

TEST_F(MarkerDragTest, WithTheMarkersHiddenADragMovesNothingButRepaints) {
    open(Unlocked_Heat());
    model().Chk_Show_lanemarks_Click(false);
    press_lane_2();
    move(vbLeftButton, 233, 298);
    EXPECT_EQ(lane_2(), std::make_pair(100, 220));
    // The two repaint calls show that the move still went through the dragging path. What kept the
    // marker in place is the hidden markers, not a missing drag.
    EXPECT_THAT(window.calls, ElementsAre("Refresh_Field(false)", "Draw_Graphics(true,false)"));
}

TEST_F(MarkerDragTest, LockedMarkersAreNotDragged) {
    open();
    press_lane_2();
    move(vbLeftButton, 233, 298);
    EXPECT_EQ(lane_2(), std::make_pair(100, 220));
}

TEST_F(MarkerDragTest, WithoutAButtonAMoveDoesNothingEvenOverTheMagnifier) {
    // The zoom window set below reaches from -50 to 250 across and from -20 to 180 down, so the
    // move to (100, 80) is inside it and just the missing button stops it.
    open();
    model().State.Zoom_On = true;
    model().State.Zoom_Left = -50;
    model().State.Zoom_Top = -20;
    model().State.Zoom_Width = 300;
    model().State.Zoom_Height = 200;
    move(0, 100, 80);
    EXPECT_THAT(window.calls, IsEmpty());
}

// Two effects are tested apart: where the mouse is decides the pointer's shape, and the left
// button decides whether the magnifier moves. With the right button, (120, 90) lies inside the
// window and (400, 300) outside, and Zoom_X stays at 100 for both.
TEST_F(MarkerDragTest, TheMagnifiersPointerOverItAndTheLeftButtonTakesItAlong) {
    open();
    Finish_Window_State& state = model().State;
    state.Zoom_On = true;
    state.Zoom_X = 100;
    state.Zoom_Y = 80;
    state.Zoom_Left = -50;
    state.Zoom_Top = -20;
    state.Zoom_Width = 300;
    state.Zoom_Height = 200;
    // The right button changes the pointer but does not move the magnifier.
    move(vbRightButton, 120, 90);
    EXPECT_THAT(window.calls, ElementsAre("Magnify_Mouse_Pointer"));
    move(vbRightButton, 400, 300);
    EXPECT_THAT(window.calls, ElementsAre("Default_Mouse_Pointer"));
    EXPECT_EQ(state.Zoom_X, 100);
    // The left button takes it along.
    move(vbLeftButton, 120, 90);
    EXPECT_THAT(window.calls, ElementsAre("Magnify_Mouse_Pointer", "Refresh_picture"));
    EXPECT_EQ(state.Zoom_X, 120);
    EXPECT_EQ(state.Zoom_Y, 90);
    // No move, no redraw.
    move(vbLeftButton, 120, 90);
    // The position equals the stored Zoom_X and Zoom_Y, so Refresh_picture is left out. The
    // pointer is set all the same.
    EXPECT_THAT(window.calls, ElementsAre("Magnify_Mouse_Pointer"));
    // The release keeps the lane under the cursor while the magnifier is on.
    Lane_Under_Cursor = 3;
    model().Picture_large_MouseUp(vbLeftButton, 0, 120, 90);
    EXPECT_EQ(Lane_Under_Cursor, 3);
}

TEST_F(MarkerDragTest, DisplayXYShowsThePositionInTheCaptionInsteadOfDragging) {
    open(Unlocked_Heat());
    // The menu's check mark is itself the switch, and the model asks the window for it. While it
    // is set, a move with the button held writes the caption and leaves the marker alone.
    window.menu_checked["item_disp_xy"] = true;
    press_lane_2();
    move(vbLeftButton, 233.5f, 298);
    EXPECT_EQ(window.caption, "X,Y = 233.5,298");
    EXPECT_EQ(lane_2(), std::make_pair(100, 220));
    // A move without a button leaves the caption at the last position shown.
    move(0, 10, 10);
    EXPECT_EQ(window.caption, "X,Y = 233.5,298");
}

// Save_lanes copies the markers into the open recording's header in memory. LaneX and LaneY read
// the new place from there, while the bytes on disk stay as they were.
TEST_F(MarkerDragTest, SaveLanesPutsTheMarkersIntoTheHeaderDocumentOnly) {
    const std::string path = open(Unlocked_Heat());
    const std::string before = Read_File_Bytes(path);
    press_lane_2();
    move(vbLeftButton, 233, 298);
    model().Save_lanes();
    EXPECT_EQ(recording().LaneX(2), 230);
    EXPECT_EQ(recording().LaneY(2), 300);
    // Lane 1 was not dragged, so its saved position has to equal the one the file came with.
    EXPECT_EQ(recording().LaneX(1), 100);
    EXPECT_EQ(Read_File_Bytes(path), before);
}

class ZoomSwitchTest : public TimingTest {};

TEST_F(ZoomSwitchTest, WithoutARecordingTheMagnifierStaysOff) {
    model().item_zoom_Click();
    EXPECT_FALSE(model().State.Zoom_On);
    EXPECT_FALSE(window.Menu_Checked("item_zoom"));
    EXPECT_THAT(window.calls, IsEmpty());
}

// The order of the calls counts: the check mark changes before the field is drawn, and switching
// off also restores the pointer in between.
TEST_F(ZoomSwitchTest, OnAndOffWithItsCheckMarkTheFieldDrawnEachTime) {
    open();
    window.calls.clear();
    model().item_zoom_Click();
    EXPECT_TRUE(model().State.Zoom_On);
    EXPECT_THAT(actions(), ElementsAre("Set_Menu_Checked(item_zoom,true)", "Slider_play_Scroll"));
    window.calls.clear();
    model().item_zoom_Click();
    EXPECT_FALSE(model().State.Zoom_On);
    EXPECT_THAT(actions(),
                ElementsAre("Set_Menu_Checked(item_zoom,false)", "Default_Mouse_Pointer", "Slider_play_Scroll"));
}

TEST_F(ZoomSwitchTest, WithinZoomIsTheWindowDrawnLastWithoutItsEdges) {
    Finish_Window_State& state = model().State;
    // Before a place and size are set the window contains no point, not even (0, 0).
    EXPECT_FALSE(model().Within_Zoom(0, 0));
    state.Zoom_Left = -50;
    state.Zoom_Top = -20;
    state.Zoom_Width = 300;
    state.Zoom_Height = 200;
    // The window ends at -50 + 300 = 250 across and -20 + 200 = 180 down. (249, 179) is the last
    // whole pixel inside, and 250 itself already counts as outside.
    EXPECT_TRUE(model().Within_Zoom(249, 179));
    EXPECT_FALSE(model().Within_Zoom(250, 100));
}

// The file dialog's requests, answered in turn.
class Open_Dialog_Log final : public platform::Dialogs {
public:
    std::vector<platform::OpenFileRequest> requests;
    std::vector<std::string> answers;
    platform::MsgResult message(const platform::MessageRequest&) override { return platform::vbCancel; }
    std::string input(const platform::InputRequest&) override { return {}; }
    std::string open_file(const platform::OpenFileRequest& request) override {
        requests.push_back(request);
        // The request is stored first, so the first one takes answer 0. at() throws if the code
        // asks more often than the test has answers, so an unexpected extra dialog does not pass
        // quietly.
        return answers.at(requests.size() - 1);
    }
    std::string pick_folder(const platform::FolderRequest&) override { return {}; }
};

class EventLogoTest : public TimingTest {
protected:
    // Writes a real BMP of 40 by 20 pixels. The folder is created first because saving an image
    // does not create it.
    std::string picture_file(const std::string& name) {
        std::filesystem::create_directories(temp_path("logos"));
        const std::string path = temp_path("logos/" + name);
        QImage(40, 20, QImage::Format_RGB32).save(QString::fromStdString(path), "BMP");
        return path;
    }
    // Reads the ini file, not a value in memory, since the file is what the next start sees.
    // "(none)" is the default given to the read, which sets a logo that is not stored apart from a
    // stored path.
    static std::string stored_logo() { return Read_Ini("Canoe", "event_logo", Ini_file_path, "(none)"); }
};

TEST_F(EventLogoTest, TheChosenPictureBecomesTheLogoAndTheDialogOpensInItsFolderNextTime) {
    const std::string logo = picture_file("club.bmp");
    Open_Dialog_Log file_dialog;
    // Two answers because the command runs twice: the first choice stores the logo, and the second
    // run shows that the dialog starts in that logo's folder.
    file_dialog.answers = {logo, logo};
    const platform::ScopedSeam<platform::Dialogs> seam(&file_dialog);
    model().item_select_logo_file_Click();
    ASSERT_EQ(file_dialog.requests.size(), 1u);
    EXPECT_EQ(file_dialog.requests[0].title, "Select Logo File");
    EXPECT_EQ(file_dialog.requests[0].filter, "Picture file (*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp");
    // Without a logo, the root folder that stands for the first drive.
    EXPECT_EQ(file_dialog.requests[0].initial_dir, Root_Folder() + "/");
    EXPECT_EQ(stored_logo(), logo);
    EXPECT_EQ(print.Event_Logo_Path, logo);
    EXPECT_THAT(window.calls, ElementsAre("Load_logo", "Arrange_frames"));

    model().item_select_logo_file_Click();
    EXPECT_EQ(file_dialog.requests[1].initial_dir, temp_path("logos") + "/");
}

// A logo is chosen first so that there is something to clear. After the cancel the window is asked
// to load the logo again but not to arrange its frames, unlike after a choice.
TEST_F(EventLogoTest, CancelClearsTheLogoForThisAndTheNextStart) {
    dialogs.answer_open_file(picture_file("club.bmp"));
    model().item_select_logo_file_Click();
    window.calls.clear();
    dialogs.answer_open_file("");
    model().item_select_logo_file_Click();
    EXPECT_EQ(stored_logo(), "(none)");
    EXPECT_THAT(window.calls, ElementsAre("Load_logo"));
}

TEST_F(EventLogoTest, ANameThatIsNoFileIsStoredAllTheSame) {
    // The file is not created, so the test shows that the path is stored without a check that it
    // exists.
    const std::string typed = temp_path("logos/missing.jpg");
    dialogs.answer_open_file(typed);
    model().item_select_logo_file_Click();
    EXPECT_EQ(stored_logo(), typed);
}

class FileCopyCommandTest : public TimingTest {};

TEST_F(FileCopyCommandTest, WithoutADestinationFolderNothingIsCopied) {
    Last_Captured_File = temp_path("heat.qd2");
    Write_File_Bytes(Last_Captured_File, "heat");
    dialogs.answer_message("Can't find destination folder for file copy!", platform::vbOK);
    model().File_Copy();
    // The command gives up before its pause when no destination folder is set, so no time passes
    // on the test's clock.
    EXPECT_EQ(clock.slept(), 0u);
}

TEST_F(FileCopyCommandTest, AMissingSourceFailsAndStillPausesTwoSeconds) {
    // With a destination set, the run gets past the folder check and fails at the copy itself, as
    // the missing source is now the one obstacle.
    Folder_Settings.copy_destination = temp_path("root");
    Last_Captured_File = temp_path("missing.qd2");
    dialogs.answer_message("Copy Failed", platform::vbOK);
    model().File_Copy();
    EXPECT_GE(clock.slept(), 2000u);
}

TEST_F(FileCopyCommandTest, TheLastCapturedHeatGoesIntoTheFolderUnderItsOwnName) {
    std::filesystem::create_directories(temp_path("captured"));
    Last_Captured_File = temp_path("captured/heat 7.qd2");
    Write_File_Bytes(Last_Captured_File, "the heat's bytes");
    // A file of the same name already lies in the destination, so the test also fixes that the
    // copy replaces it.
    Write_File_Bytes(temp_path("root/heat 7.qd2"), "an older copy");
    Folder_Settings.copy_destination = temp_path("root");
    model().File_Copy();
    EXPECT_EQ(Read_File_Bytes(temp_path("root/heat 7.qd2")), "the heat's bytes");
    EXPECT_GE(clock.slept(), 2000u);
    // The copy leaves the remembered path pointing at the captured file, not at its duplicate.
    EXPECT_EQ(Last_Captured_File, temp_path("captured/heat 7.qd2"));
}

class IdleMembersTest : public TimingTest {};

TEST_F(IdleMembersTest, RunTimeCountsFromAStartThatNothingSets) {
    clock.set_tick(123456);
    // With the start tick still at 0, the run time is simply the current tick.
    EXPECT_EQ(model().Run_time(), Get_Mill_Tick());
    // A difference beyond 32 bits is an overflow for the caller.
    model().State.Run_Start_Tick = -2147483000;
    clock.set_tick(2147483000);
    EXPECT_EQ(Error_Number_Of([&] { model().Run_time(); }), 6);
}

TEST_F(IdleMembersTest, TheCameraCountersAndTheDVEventsLabel) {
    model().Set_Camera_Counters_High();
    EXPECT_EQ(model().State.Camera_Counters[0], 99);
    EXPECT_EQ(model().State.Camera_Counters[1], 99);
    model().State.DV_Event_Count = 7;
    // The timer shows the count and then sets it back to 0, which is why a second call without new
    // events shows "0".
    model().wait_timer_Timer();
    EXPECT_EQ(window.labels["Lbl_DVevents"], "7");
    model().wait_timer_Timer();
    EXPECT_EQ(window.labels["Lbl_DVevents"], "0");
}

TEST_F(IdleMembersTest, GetFormattedTimeIsTheIntervalWithoutBlanksAround) {
    // 74000 milliseconds are 74 seconds, so one minute and 14 seconds. The second call, with 0 as
    // its other argument, gives an empty string instead of "34 sec".
    EXPECT_EQ(model().GetFormattedTime(74000, 3), "1 min 14 sec");
    EXPECT_EQ(model().GetFormattedTime(34000, 0), "");
}

}  // namespace
}  // namespace kv::test

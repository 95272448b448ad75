// Opening and closing a recording through the window's logic, with recordings made by the
// generator and the window as a log of what was asked of it.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/window_captions.h"
#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "marker_places.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/time_helpers.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace fs = std::filesystem;

// Fixture for opening and closing heats. Recordings are generated on disk under a temporary
// folder, the model opens them by path, and the tests then compare the model's state, the globals,
// the logged window calls and the logged calls to the results window.
class OpenRecordingTest : public FinishWindowModelTest {
protected:
    // The base SetUp has to run first, as the settings file and the folder build on it. The folder
    // must exist before heat() writes into it, and the settings file is where the tests look up
    // the last folder used.
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
        folder = temp_path("root/heats");
        fs::create_directories(folder);
    }

    // Returns the full path, so a test can pass it to Open_Recording and compare the same string
    // with Open_File_Path or the caption. The defaults make a heat of five frames, which is ten
    // fields on the slider.
    std::string heat(const std::string& name, int64_t frames = 5, const tools::Header_Spec& header = Heat_Header()) {
        const std::string path = folder + "/" + name;
        Write_Heat(path, frames, header);
        return path;
    }

    std::string folder;
    // What the results window was asked.
    std::vector<std::string>& results_calls = companion_calls;
};

// Follows one successful open through everything it touches: path, run mode, slider, remembered
// folder, markers, goal line, check boxes, labels, ranking and the first drawing.
TEST_F(OpenRecordingTest, AHeatOpensWithItsSliderRangeLabelsMarkersAndFlags) {
    const std::string path = heat("final A.qd2", 5);
    model().Open_Recording(path);

    const cls_AVI_handler& recording = this->recording();
    ASSERT_TRUE(recording.File_open());
    EXPECT_EQ(model().State.Open_File_Path, path);
    EXPECT_EQ(Run_Mode, 10);
    EXPECT_EQ(window.slider_min, 1);
    EXPECT_EQ(window.slider_max, 10);  // two fields a frame
    EXPECT_EQ(window.slider_value, 1);
    EXPECT_EQ(model().State.Current_Stream, 1);
    // The folder is stored without the file name and without a closing slash, and the open dialog
    // starts there next time.
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), folder);

    EXPECT_THAT(Markers(), ElementsAre(Marker_Place{1, 100, 140}, Marker_Place{2, 100, 220}, Marker_Place{3, 100, 300},
                                       Marker_Place{4, 100, 380}, Marker_Place{5, 100, 460}, Marker_Place{6, 100, 540}));
    EXPECT_EQ(Drawn_Lane_Count, 6);
    EXPECT_EQ(File_Goal_Line, (Goal_Line{500, 40, 500, 540}));

    EXPECT_FALSE(model().State.Rotated_View);
    EXPECT_THAT(window.calls, Contains("Arrange_layout(false)"));
    EXPECT_TRUE(Show_Goal_Line);
    EXPECT_TRUE(Show_Lane_Marks);
    EXPECT_TRUE(window.check_boxes["Chk_Show_Goalline"]);
    EXPECT_TRUE(window.check_boxes["Chk_Show_lanemarks"]);
    EXPECT_FALSE(window.check_boxes["Chk_Flip_Lanemarks"]);
    EXPECT_TRUE(window.menu_checked["item_Toggle_lanes_locked"]);

    EXPECT_EQ(window.labels["Label_heatID"], "Final A");
    EXPECT_EQ(window.labels["Label_start_time"], Display_Mill_Time(37800000, false));
    // The header's start time is in milliseconds: 37800000 is 10 hours (36000000) plus 30 minutes
    // (1800000). The literal, with its leading blank, fixes the text itself, which the comparison
    // with Display_Mill_Time above cannot do.
    EXPECT_EQ(window.labels["Label_start_time"], " 10:30:00,00");
    EXPECT_EQ(window.labels["Lbl_capture_time"], "10-06-12 10:31:40");
    // The expected size comes from the file on disk, so the label has to agree with the real
    // length and with the user's decimal separator.
    EXPECT_EQ(window.labels["Lbl_filesize"], File_Size_Caption(static_cast<int64_t>(fs::file_size(path)), User_Decimal_Separator()));
    EXPECT_EQ(window.caption, "Kelvaron file = " + path);

    // The ranking of the heat shows the correction and blanks the rows before it fills them.
    EXPECT_THAT(results_calls, ElementsAre("orig 37800000", "show correction", "clear rows", "show start",
                                           "event Test Regatta", "goto 0"));
    // Drawn with the overlay: the rebuild first, then the field.
    const auto drawn = std::find(window.calls.begin(), window.calls.end(), "Draw_Graphics(true,false)");
    // Stops here if the drawing call is missing. Otherwise the range below would start at end()
    // and be empty, and the failure would look like a missing scroll. Searching from this call
    // onward is what checks that the scroll comes after the rebuild.
    ASSERT_NE(drawn, window.calls.end());
    EXPECT_THAT(std::vector<std::string>(drawn, window.calls.end()), Contains("Slider_play_Scroll"));
    EXPECT_THAT(dialogs.prompt_texts(), IsEmpty());
}

// A recording cut short (a full disk, a copy that broke off): the slider offers the fields the
// file holds, not black fields without a time, and the operator is told once.
TEST_F(OpenRecordingTest, ARecordingShorterThanItsHeaderOffersTheFieldsItHolds) {
    const std::string path = heat("cut.qd2", 5);
    // The new length is 100005 + 432000 + 5000 = 537005 bytes. The last 5000 bytes are less than
    // the 144000 of a frame, so the broken fourth frame does not count, and three frames give a
    // slider maximum of 6.
    fs::resize_file(path, 100005 + 3 * 144000 + 5000);  // frames 1 to 3 whole
    // The answer is queued before the open because the message comes up while Open_Recording runs.
    dialogs.answer_message("The file holds 3 of the 5 frames its header says; it may have been cut short. Only the "
                           "frames it holds are shown: " + path,
                           platform::vbOK);
    model().Open_Recording(path);
    ASSERT_TRUE(recording().File_open());
    EXPECT_EQ(window.slider_min, 1);
    EXPECT_EQ(window.slider_max, 6);
}

// Turns the header's flags the other way round from the first test, so a value that was fixed in
// the code instead of read from the header would show up here.
TEST_F(OpenRecordingTest, TheHeadersOtherFlagsAndStartLaneAreTakenAsTheyAre) {
    tools::Header_Spec header = Heat_Header();
    header.lanes_visible = "False";
    header.show_goalline = "False";
    header.lanes_flipped = "True";
    header.lanes_locked = "False";
    header.start_lane = 0;
    header.num_lanes = 3;
    header.streams[0].rotated = true;
    // Both globals start as true, so finding them false afterwards proves that the open took them
    // from the header and did not just leave an earlier value.
    Show_Goal_Line = Show_Lane_Marks = true;
    model().Open_Recording(heat("turned.qd2", 2, header));

    ASSERT_TRUE(recording().File_open());
    EXPECT_TRUE(model().State.Rotated_View);
    EXPECT_THAT(window.calls, Contains("Arrange_layout(true)"));
    EXPECT_FALSE(Show_Goal_Line);
    EXPECT_FALSE(Show_Lane_Marks);
    EXPECT_FALSE(window.check_boxes["Chk_Show_Goalline"]);
    EXPECT_FALSE(window.check_boxes["Chk_Show_lanemarks"]);
    EXPECT_TRUE(window.check_boxes["Chk_Flip_Lanemarks"]);
    EXPECT_FALSE(window.menu_checked["item_Toggle_lanes_locked"]);
    // Numbered upwards from the start lane; positions from lane 1 on.
    EXPECT_THAT(Markers(), ElementsAre(Marker_Place{0, 100, 140}, Marker_Place{1, 100, 220}, Marker_Place{2, 100, 300}));
}

// Three files that cannot be opened, each tried while a good recording is open. The refusal closes
// the earlier recording, gives one message and keeps the refused path in Open_File_Path, while
// caption and labels go back to showing nothing.
TEST_F(OpenRecordingTest, RefusedOpensLeaveNoRecordingOpenWithTheirMessage) {
    tools::Header_Spec foreign = Heat_Header();
    foreign.regatta_section = false;
    foreign.prog_id = "Capture";
    const std::string foreign_path = heat("foreign.qd2", 2, foreign);
    // Zero frames with an otherwise ordinary header, so the refusal rests on the missing pictures
    // and not on the header.
    const std::string empty_path = heat("empty.qd2", 0);
    const struct {
        const char* name;
        std::string path;
        std::string message;  // empty: none
    } cases[] = {
        {"missing file", folder + "/gone.qd2", "File does not exist!"},
        {"not a recording of this program", foreign_path, "Not a valid kelVaron file!"},
        {"no frames", empty_path, "No video frames in this file!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A good recording is opened again for every case. Without it, File_open() would be false
        // from the start and the check after the refused open would prove nothing.
        model().Open_Recording(heat("open before.qd2"));
        ASSERT_TRUE(recording().File_open());
        // Empties the dialog log so that ElementsAre below sees just the prompt of the refused
        // open.
        dialogs.clear();
        dialogs.answer_message(c.message, platform::vbOK);
        model().Open_Recording(c.path);
        EXPECT_FALSE(recording().File_open());
        EXPECT_THAT(dialogs.prompt_texts(), ElementsAre(c.message));
        EXPECT_EQ(model().State.Open_File_Path, c.path);
        // Mend: the window shows no recording, as after File > Close File, whatever the refused
        // file had already put into its caption and the DV data frame.
        EXPECT_EQ(window.caption, Form_Caption(Program_Title, false, std::string()));
        EXPECT_EQ(window.labels["Lbl_capture_time"], "");
        EXPECT_EQ(window.labels["Lbl_filesize"], "");
    }
}

// An empty path makes Open_Recording ask for a file. Cancelling that dialog still closes the
// recording that was open and leaves the path empty.
TEST_F(OpenRecordingTest, ACancelledDialogClosesTheRecordingThatWasOpen) {
    model().Open_Recording(heat("open before.qd2"));
    // The first open left the run mode at 10. Set to 0 here, it shows that a cancelled open does
    // not set it again.
    Run_Mode = 0;
    dialogs.answer_open_file("");
    model().Open_Recording("");

    EXPECT_FALSE(recording().File_open());
    EXPECT_EQ(model().State.Open_File_Path, "");
    EXPECT_EQ(Run_Mode, 0);
    // An assertion rather than an expectation, since the next lines index the log and need an
    // entry to be there.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].title, "Open");
    EXPECT_EQ(dialogs.log()[0].extra, "Kelvaron Files (*.qd2)|*.qd2");
}

// The open dialog as a test sees it: the request it was given and a fixed answer.
class Noting_Dialogs final : public platform::Dialogs {
public:
    // Keeps the whole request, including initial_dir, which the folder test needs to compare. The
    // other dialogs give neutral answers: cancel for messages and empty strings for the rest.
    explicit Noting_Dialogs(std::string answer) : answer_(std::move(answer)) {}
    platform::MsgResult message(const platform::MessageRequest&) override { return platform::vbCancel; }
    std::string input(const platform::InputRequest&) override { return {}; }
    std::string open_file(const platform::OpenFileRequest& request) override {
        requests.push_back(request);
        return answer_;
    }
    std::string pick_folder(const platform::FolderRequest&) override { return {}; }
    std::vector<platform::OpenFileRequest> requests;

private:
    std::string answer_;
};

TEST_F(OpenRecordingTest, TheOpenDialogStartsInTheFolderOfTheLastOpen) {
    const std::string path = heat("final B.qd2");
    Noting_Dialogs chooser(path);
    // The seam holds a pointer to chooser, so it is declared after it: locals are destroyed in
    // reverse order, and the pointer is gone before the object it points to.
    const platform::ScopedSeam<platform::Dialogs> seam(&chooser);
    model().Open_Recording("");
    // The second open is the real check: the first one stored the chosen file's folder as
    // last_dir, and this request has to start there.
    model().Open_Recording("");
    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].initial_dir, "N/A");  // no last_dir yet
    EXPECT_EQ(chooser.requests[1].initial_dir, folder);
    EXPECT_TRUE(recording().File_open());
    EXPECT_EQ(model().State.Open_File_Path, path);
}

// The magnifier's state is held twice, as the menu's check mark and as Zoom_On. Both are switched
// on by hand, and opening has to reset both and give the mouse its default pointer back.
TEST_F(OpenRecordingTest, OpeningSwitchesTheMagnifierOff) {
    window.menu_checked["item_zoom"] = true;
    model().State.Zoom_On = true;
    model().Open_Recording(heat("zoomed.qd2"));
    EXPECT_FALSE(window.menu_checked["item_zoom"]);
    EXPECT_FALSE(model().State.Zoom_On);
    EXPECT_THAT(window.calls, Contains("Default_Mouse_Pointer"));
}

TEST_F(OpenRecordingTest, AHeaderWithoutLanesOrGoalLineKeepsTheDrawnCountAndDrawsNoGoalLine) {
    tools::Header_Spec header = Heat_Header();
    header.num_lanes = 0;
    header.goal_1 = {0, 40};  // x1 at 0: no goal line
    // A count that differs from the header's 0, so that an overwritten value would be noticed. A
    // header with no lanes leaves the earlier count standing, although the list of markers itself
    // becomes empty.
    Drawn_Lane_Count = 4;
    model().Open_Recording(heat("no lanes.qd2", 2, header));
    ASSERT_TRUE(recording().File_open());
    EXPECT_EQ(Lane_Marks().Count(), 0);
    EXPECT_EQ(Drawn_Lane_Count, 4);
    EXPECT_EQ(File_Goal_Line, Goal_Line{});
}

TEST_F(OpenRecordingTest, LaneCountsBeyondTheHeadersPositionsMakeNoMoreThanSixteenMarkers) {
    tools::Header_Spec header = Heat_Header();
    // Fills the positions from lane 7 on with y equal to the lane number, so that a marker's y
    // tells which header position it was read from: lane 15 must show 15.
    for (int lane = 7; lane <= 15; ++lane) header.lane_positions[static_cast<size_t>(lane)] = {100, lane};
    for (const int lanes : {16, 20}) {
        SCOPED_TRACE(lanes);
        header.num_lanes = lanes;
        model().Open_Recording(heat("many lanes " + std::to_string(lanes) + ".qd2", 2, header));
        ASSERT_TRUE(recording().File_open());
        // The drawn count follows the header, even at 20, while the markers stop at 16. Code that
        // loops up to Drawn_Lane_Count therefore cannot take it for the number of markers.
        EXPECT_EQ(Drawn_Lane_Count, lanes);
        ASSERT_EQ(Lane_Marks().Count(), 16);
        EXPECT_EQ(Lane_Marks().Item(15).Y(), 15);
        // The header holds no position for lane 16: the marker keeps its first place.
        EXPECT_EQ(Markers().back(), (Marker_Place{16, 16 * 15, 16 * 20}));
    }
}

// Closing blanks the window and the results but leaves some globals of the last heat in place. The
// tests below spell out which ones.
TEST_F(OpenRecordingTest, ClosingWithARecordingOpenBlanksTheWindowAndLoadsTheSettingsMarkers) {
    model().Open_Recording(heat("final A.qd2", 5));
    // Any value other than 1 will do; it makes the slider's return to 1 visible.
    window.slider_value = 7;
    // Both logs are emptied after the open, so the expectations below hold nothing but what
    // closing asked for.
    window.calls.clear();
    results_calls.clear();
    model().item_close_Click();

    const cls_AVI_handler& recording = this->recording();
    EXPECT_FALSE(recording.File_open());
    EXPECT_EQ(recording.File_name(), "");
    EXPECT_EQ(window.slider_value, 1);
    EXPECT_EQ(model().State.Open_File_Path, "");
    EXPECT_EQ(window.caption, "Kelvaron");
    for (const char* label : {"Lbl_exp_time", "Lbl_cam_time", "Lbl_capture_time", "Lbl_filesize", "Lbl_elapsed_time",
                              "Lbl_delta_time", "Lbl_frameno"})
        EXPECT_THAT(window.calls, Contains(std::string("Set_Label(") + label + ",)"));
    // The heat is recomputed without the file (its rows blanked), the results window forgets the
    // heat, shows the shared event name, and the menu command blanks it once more.
    EXPECT_THAT(results_calls, ElementsAre("show correction", "clear rows", "clear rows", "clear heat", "event ", "clear rows",
                                           "clear heat"));
    ASSERT_EQ(Lane_Marks().Count(), 16);
    // The markers now come from the settings: marker 3 stands at (3 * 15, 3 * 20) = (45, 60), no
    // longer at the heat's (100, 300).
    EXPECT_EQ(Markers()[3], (Marker_Place{3, 45, 60}));
    // The last recording's lane count and goal line stay until the next open.
    EXPECT_EQ(Drawn_Lane_Count, 6);
    EXPECT_EQ(File_Goal_Line, (Goal_Line{500, 40, 500, 540}));
    EXPECT_THAT(window.calls, Contains("Clear_Field_Picture"));
}

// With no recording open the menu command still runs its own blanking. The shorter results list,
// one pair instead of the seven calls above, is the command's own share.
TEST_F(OpenRecordingTest, ClosingWithNothingOpenStillBlanksTheResultsCaptionAndPicture) {
    model().item_close_Click();
    EXPECT_EQ(Lane_Marks().Count(), 0);  // Close_File did nothing
    EXPECT_THAT(results_calls, ElementsAre("clear rows", "clear heat"));
    EXPECT_THAT(window.calls, ElementsAre("Set_Caption(Kelvaron)", "Clear_Field_Picture", "Refresh_Field_Picture"));
}

TEST_F(OpenRecordingTest, TheNewestFilesItemOpensTheRecordingOfTheLastFolder) {
    // Ten frames of 144000 bytes are 1440000 bytes, above 1048576. The default five would give
    // 720000 plus the header, which is too small for the list.
    model().Open_Recording(heat("final A.qd2", 10));  // above 1 Mb, as the list wants
    // This click has to come before the item's own, because it builds the list that index 0 picks
    // from.
    model().item_Open_Newest_Root_Click();
    window.calls.clear();
    model().item_Open_Newest_Click(0);
    // The item asks the window to open the file and does not open it in the model, so the request
    // in the log is the whole result.
    EXPECT_THAT(window.calls, ElementsAre("Open_Recording(" + folder + "/final A.qd2)"));
}

TEST(FileSizeCaptionTest, MegabytesWithOneDecimalHalvesToEven) {
    EXPECT_EQ(File_Size_Caption(1572864, '.'), "1.5 Mb");
    EXPECT_EQ(File_Size_Caption(1572864, ','), "1,5 Mb");
    EXPECT_EQ(File_Size_Caption(2 * 1048576, '.'), "2 Mb");
    // 1310720 / 1048576 is exactly 1.25, halfway between 1.2 and 1.3. The tie goes to the even
    // digit 2; rounding halves up would print 1.3.
    EXPECT_EQ(File_Size_Caption(1310720, '.'), "1.2 Mb");  // 1.25 Mb
    EXPECT_EQ(File_Size_Caption(0, '.'), "0 Mb");
    // The int64_t factor keeps the product in 64 bits: 5 * 1024 * 1048576 is 5368709120, more than
    // an int can hold.
    EXPECT_EQ(File_Size_Caption(int64_t{5} * 1024 * 1048576, '.'), "5120 Mb");
}

}  // namespace
}  // namespace kv::test

// The Debug menu's development aids through the window's logic: those that do something one can
// see in the window, the recording, the trace or the prompts.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/lane_marks.h"
#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "marker_places.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"
#include "support/trace.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// Each test starts with the model initialised. Those that need a recording open one themselves, so
// the rest show what an entry does with the window alone.
class DebugMenuTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        // The base class builds the model here. Until it has run, model() would dereference an
        // empty optional.
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
    }
    // Writes a small heat file, opens it through the model and returns its path, so that a test
    // can read the file again with a handler of its own. The call log is emptied last, so that
    // exact comparisons of window.calls see only what the menu entry asked for.
    std::string open_heat() {
        const std::string path = temp_path("root/final A.qd2");
        Write_Heat(path, 4);
        model().Open_Recording(path);
        EXPECT_TRUE(recording().File_open());
        window.calls.clear();
        return path;
    }
};

TEST_F(DebugMenuTest, StepForwardDrawsTheNextField) {
    // The logging window's slider runs from 0 to 10, so the step from 3 to 4 is not clamped.
    // Moving the slider is not logged, which is why the scroll is the one call expected.
    window.slider_value = 3;
    model().item_step_forward_Click();
    EXPECT_EQ(window.slider_value, 4);
    EXPECT_THAT(window.calls, ElementsAre("Slider_play_Scroll"));
}

TEST_F(DebugMenuTest, PlayDeinterlacedDrawsEveryFieldInTurn) {
    open_heat();
    std::vector<int32_t> drawn;
    // The slider value is taken at the moment of each draw, because the log would show the scrolls
    // but not which field each one drew. Four frames of two fields give 1 to 8.
    window.on_scroll = [&] { drawn.push_back(window.slider_value); };
    model().item_play_deinterlaced_Click();
    EXPECT_THAT(drawn, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST_F(DebugMenuTest, RotatedTurnsItsCheckMarkAndTheLayout) {
    model().item_rotated_Click();
    EXPECT_TRUE(window.menu_checked["item_rotated"]);
    EXPECT_TRUE(model().State.Rotated_View);
    model().item_rotated_Click();
    EXPECT_FALSE(window.menu_checked["item_rotated"]);
    // The log was not emptied between the clicks, so this one list covers both and also fixes the
    // order: first the check mark, then the layout.
    EXPECT_THAT(window.calls, ElementsAre("Set_Menu_Checked(item_rotated,true)", "Arrange_layout(true)",
                                          "Set_Menu_Checked(item_rotated,false)", "Arrange_layout(false)"));
}

TEST_F(DebugMenuTest, SetRotatedWritesStreamOnesFlag) {
    const std::string path = open_heat();
    model().item_set_rotated_true_Click();
    // A second handler reads the flag back from disk. Asking the model's own recording would not
    // show that the flag reached the file.
    cls_AVI_handler fresh;
    ASSERT_TRUE(fresh.Open_File(path));
    EXPECT_TRUE(fresh.rotated());
    // The second handler lets go of the file before the model writes to it again, and is then free
    // to open it afresh.
    fresh.Close_File();
    model().item_set_rotated_false_Click();
    ASSERT_TRUE(fresh.Open_File(path));
    EXPECT_FALSE(fresh.rotated());
}

TEST_F(DebugMenuTest, TaskbarTurnsItsCheckMarkAndShowsOrHidesTheTaskbar) {
    model().item_taskbar_Click();
    EXPECT_TRUE(window.menu_checked["item_taskbar"]);
    // The mark and the global are opposites: ticked means that the taskbar is shown, so
    // Taskbar_Hidden is false.
    EXPECT_FALSE(Taskbar_Hidden);
    model().item_taskbar_Click();
    EXPECT_FALSE(window.menu_checked["item_taskbar"]);
    EXPECT_TRUE(Taskbar_Hidden);
}

TEST_F(DebugMenuTest, DisplayXYOnlyTurnsItsCheckMark) {
    model().item_disp_xy_Click();
    // The list is exact, so any further logged call, such as a redraw, would fail the test.
    EXPECT_THAT(window.calls, ElementsAre("Set_Menu_Checked(item_disp_xy,true)"));
}

TEST_F(DebugMenuTest, DisplayPositionsPutsTheWindowsTopAndLeftInTheCaption) {
    window.left = 10;
    window.top = 2;
    model().item_display_positions_Click();
    // The caption holds the window's position times 15: top 2 becomes 30 and left 10 becomes 150.
    // Different values for the two show a mix-up.
    EXPECT_EQ(window.caption, "me.top: 30 me.left: 150");
}

TEST_F(DebugMenuTest, TestLaneLaysOutEightMarkersAndDrawsThem) {
    model().item_test_lane_Click();
    // Marker n stands at 200 + 20 * n both across and down, so marker 1 is at 220 and marker 8 at
    // 360.
    EXPECT_THAT(Markers(), ElementsAre(Marker_Place{1, 220, 220}, Marker_Place{2, 240, 240}, Marker_Place{3, 260, 260},
                                       Marker_Place{4, 280, 280}, Marker_Place{5, 300, 300}, Marker_Place{6, 320, 320},
                                       Marker_Place{7, 340, 340}, Marker_Place{8, 360, 360}));
    EXPECT_THAT(window.calls, ElementsAre("Clear_Field_Picture", "Refresh_Field_Picture", "Draw_Graphics(true,false)",
                                          "Refresh_Field_Picture"));
}

TEST_F(DebugMenuTest, TestTracingSendsOneTraceLine) {
    trace.set_viewer_present(true);
    // The order matters: the viewer is made present first, so that the new search finds it.
    Reset_Trace_State();  // the viewer is looked for again
    model().item_test_trace_Click();
    ASSERT_FALSE(trace.lines().empty());
    // Only the end of the line is compared, up to its closing tab, so whatever precedes the
    // message does not matter.
    EXPECT_TRUE(trace.lines().back().ends_with("Test a trace ************\t")) << trace.lines().back();
}

TEST_F(DebugMenuTest, UpdateEventNameWritesTheRecordingsEventName) {
    const std::string path = open_heat();
    // The name in the model's state differs from the one typed in, so the test can tell the two
    // apart: the file takes the answer while the state keeps its old name.
    model().State.Current_Event_Name = "Spring Regatta";
    dialogs.answer_input("Give event name", "Night Sprint");
    model().item_update_event_Click();
    EXPECT_EQ(model().State.Current_Event_Name, "Spring Regatta");
    cls_AVI_handler fresh;
    ASSERT_TRUE(fresh.Open_File(path));
    EXPECT_EQ(fresh.Event_name(), "Night Sprint");
}

TEST_F(DebugMenuTest, DvExtraLenShowsBothLengthsOfTheCaptureRecord) {
    // The two lengths differ by two bytes, so a message that showed the same one twice, or swapped
    // them, would not match.
    dialogs.answer_message("Len = 190 LenB = 192", platform::vbOK);
    model().item_dv_extra_len_Click();
}

TEST_F(DebugMenuTest, BrowseForFolderShowsTheFolderPickerAndKeepsNothing) {
    dialogs.answer_folder(temp_path("root"));
    model().item_browse_for_folder_Click();
    // One log entry means that the picker was the only prompt: no message follows the choice of a
    // folder.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].text, "Example");
}

TEST_F(DebugMenuTest, ClearRanksClearsTheStoredResults) {
    tools::Header_Spec header = Heat_Header();
    // A time other than zero has to be stored first, or the zero at the end would prove nothing.
    // Index 0 of heats is heat 1 for Heat_time, while the lane index 2 is the same in both.
    header.heats[0].lanes[2] = {61000, 5, 9};
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 4, header);
    model().Open_Recording(path);
    model().item_clear_ranks_Click();
    cls_AVI_handler fresh;
    ASSERT_TRUE(fresh.Open_File(path));
    EXPECT_EQ(fresh.Heat_time(1, 2), 0);
}

TEST_F(DebugMenuTest, RenameFileLetsGoOfTheRecordingAndRenamesIt) {
    const std::string path = open_heat();
    dialogs.answer_input("New filename?", temp_path("root/final A renamed.qd2"));
    model().item_rename_file_Click();
    EXPECT_FALSE(recording().File_open());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(fs::exists(temp_path("root/final A renamed.qd2")));
    // The name prompt is the only dialog, so the rename succeeds without a message. Its extra text
    // is the recording's present path.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].extra, path);
}

TEST_F(DebugMenuTest, RunIntroPlaysTheIntro) {
    model().item_run_intro_Click();
    EXPECT_THAT(window.calls, ElementsAre("Run_Intro"));
}

TEST_F(DebugMenuTest, ExportFormTurnsItsCheckMarkAndShowsOrHidesTheExportWindow) {
    model().item_export_form_Click();
    EXPECT_TRUE(window.menu_checked["item_export_form"]);
    model().item_export_form_Click();
    EXPECT_FALSE(window.menu_checked["item_export_form"]);
    // The export window is played by the companions double, so its calls are in companion_calls
    // and not in window.calls.
    EXPECT_THAT(companion_calls, ElementsAre("export show", "export hide"));
}

TEST_F(DebugMenuTest, OpeningTheDebugMenuMarksExportFormAsTheWindowIsShown) {
    model().item_export_form_Click();
    // Setting the flag directly logs nothing and leaves the menu mark ticked, which makes the mark
    // out of date. Opening the menu has to bring it back in line with the window.
    companions.export_visible = false;  // the window closed by its own frame
    model().menu_debug_Click();
    EXPECT_FALSE(window.menu_checked["item_export_form"]);
    model().item_export_form_Click();  // shows it again, at the first choice
    EXPECT_TRUE(window.menu_checked["item_export_form"]);
    // The second entry is a show, not a hide: the click acted on the window's real state and not
    // on the earlier tick.
    EXPECT_THAT(companion_calls, ElementsAre("export show", "export show"));
}

TEST_F(DebugMenuTest, TheEntriesWithoutACommandDoNothing) {
    model().item_debug_stop_Click();
    model().item_assert_false_Click();
    model().item_save_lanes_Click();
    // The clicks must also return normally, since an exception would fail the test before this
    // line.
    EXPECT_THAT(window.calls, IsEmpty());
}

}  // namespace
}  // namespace kv::test

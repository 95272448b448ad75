#include "results/Frm_results_Model.h"

#include "platform/key_state.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/trace.h"

#include "results_model_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST_F(FrmResultsModelTest, TheLoadDocksTheWindowMakesTwelveBlankRowsAndFillsThem) {
    watch_trace();
    // A value the load must overwrite: finding 0 afterwards proves that the rows were filled and
    // not merely left blank.
    heat().Timed_Count = 5;
    model().Form_Load();
    EXPECT_TRUE(model().Loaded());
    EXPECT_TRUE(IsLoaded("Frm_results"));
    EXPECT_THAT(window.calls, ElementsAre("Set_Caption(Kelvaron Results)", "Move_To(833,0)", "Fit_Width_To_Export_Frame",
                                          "Lay_Out_Export_Message_Panel"));
    ASSERT_EQ(window.rows.size(), 12u);
    // A default Result_Row is a blank one, so this compares all twelve rows at once.
    EXPECT_EQ(window.rows, std::vector<Result_Row>(12));
    EXPECT_EQ(window.texts.at("Lbl_capture_time"), "");
    EXPECT_EQ(heat().Timed_Count, 0);  // filled from the heat, which has no recording
    EXPECT_THAT(main_calls, IsEmpty());
    EXPECT_EQ(print.Print_Target, &Preview_Picture());
    // Without a printer the printer option cannot be chosen.
    ASSERT_TRUE(window.printer_option.has_value());
    EXPECT_EQ(window.printer_option->caption, "No printer");
    EXPECT_FALSE(window.printer_option->enabled);
    EXPECT_EQ(Preview_Picture().Width(), print.Page_Width);
    // The export settings: CSV and the root folder by default.
    EXPECT_EQ(window.format, 1);
    EXPECT_EQ(window.texts.at("Lbl_export_folder"), Export_Folder);
    EXPECT_EQ(window.tips.at("Lbl_export_folder"), Export_Folder);
    EXPECT_THAT(trace.lines(), ::testing::Contains(HasSubstr("*Frm_results, Form_Load, end")));
}

TEST_F(FrmResultsModelTest, TheLoadFillsTheRowsWithTheRankedHeat) {
    Heat_Plan plan;
    // Given out of order on purpose: lane 2 with 41000 must come before lane 4 with 41230, and the
    // disqualified lane 6 after both.
    plan.lanes = {{4, 41230, 900, 20}, {2, 41000, 300, 21}, {6, Status_DSQ, 950, 0}};
    open_recording(plan);
    // Ranked before the load, which fills its rows from the heat's places.
    Rank_From_File(heat());
    model().Form_Load();
    ASSERT_EQ(window.rows.size(), 12u);
    EXPECT_EQ(window.rows[0].lane, "2");
    EXPECT_EQ(window.rows[1].lane, "4");
    // A status takes the place of the time and leaves the gap empty, but the row still gets its
    // number.
    EXPECT_EQ(window.rows[2], (Result_Row{"3", "6", "DSQ", ""}));
    EXPECT_EQ(window.rows[3], Result_Row{});
    EXPECT_EQ(window.texts.at("Lbl_heat"), "12");
    EXPECT_EQ(window.texts.at("Lbl_capture_time"), recording().Capture_time());
    // Only the two boats with a time count; the disqualified one has a row but is not included.
    EXPECT_EQ(heat().Timed_Count, 2);
}

TEST_F(FrmResultsModelTest, TheDebugMenuShowsOnlyWhenCtrlIsHeldAtTheLoad) {
    model().Form_Load();
    EXPECT_FALSE(window.menu_visible.at("menu_debug"));
    model().Unload();

    // The key is looked at during the load, so it must be down before Form_Load. A second model
    // with its own view makes sure the menu state comes from this load.
    keys.press(platform::VK_CONTROL);
    Recording_Results_View second_window;
    Frm_results_Model second{second_window, recording(), print, heat(), main_window};
    second.Form_Load();
    EXPECT_TRUE(second_window.menu_visible.at("menu_debug"));
    // This model is local to the test and is unloaded before it goes out of scope.
    second.Unload();
}

TEST_F(FrmResultsModelTest, ALoadWhileExitingLeavesTheWindowEmpty) {
    watch_trace();
    heat().Timed_Count = 5;
    Exiting = true;
    model().Form_Load();
    // Exiting is a global, so it is put back at once and cannot affect later loads.
    Exiting = false;
    EXPECT_THAT(window.calls, IsEmpty());
    // The view still has its single starting row; the other eleven are made only by a full load.
    EXPECT_EQ(window.rows.size(), 1u);
    EXPECT_EQ(heat().Timed_Count, 5);  // not filled
    EXPECT_THAT(main_calls, IsEmpty());
    EXPECT_THAT(trace.lines(), ::testing::Contains(HasSubstr("*Frm_results, Form_Load, ending = true")));
}

TEST_F(FrmResultsModelTest, UnloadingStoresThePositionInTwips) {
    model().Form_Load();
    window.left = 840;
    window.top = 2;
    model().Unload();
    EXPECT_FALSE(model().Loaded());
    EXPECT_FALSE(IsLoaded("Frm_results"));
    // 15 twips to the pixel: 840 becomes 12600 and 2 becomes 30. Both size fields are stored as 0.
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "12600,30,0,0");
    EXPECT_EQ(window.calls.back(), "Close_Window");
}

TEST_F(FrmResultsModelTest, ClearingTheHeatDataBlanksTheHeatAndZeroesTheCorrection) {
    model().Form_Load();
    window.texts["Lbl_heat"] = "12";
    heat().Compensate_Mill = -900;
    model().orig_Start_Local_Time = 38793000;
    // Consistent with the values above, 38793000 - 900, so the model starts in a state with a real
    // correction before everything is zeroed.
    model().Corrected_Start_Local_Time = 38792100;
    model().Clear_Heat_Data();
    EXPECT_EQ(window.texts.at("Lbl_heat"), "");
    EXPECT_EQ(heat().Compensate_Mill, 0);
    EXPECT_EQ(model().orig_Start_Local_Time, 0);
    EXPECT_EQ(model().Corrected_Start_Local_Time, 0);
}

// ---- A click on a place ----

TEST_F(FrmResultsModelTest, AClickOnAPlaceJumpsToThatBoatsFinishField) {
    open_recording();
    model().Form_Load();
    main_calls.clear();
    // Lane, time and field of the finish, in order of place.
    set_places({{1, 41230, 20}, {2, 41500, 27}, {3, Status_DSQ, 0}});
    model().Lbl_result_rank_MouseDown(1);
    // Row index 1 is second place: the slider goes to its field 27, while the place printed counts
    // from 1 and is 2.
    EXPECT_THAT(main_calls, ElementsAre("Set_Slider_Value(27)", "Slider_play_Scroll", "Set_Focus", "Print_Place_string(2)",
                                        "SliderPlay_Focus"));
}

TEST_F(FrmResultsModelTest, GoToFieldZeroShowsTheWinnersFinish) {
    set_places({{1, 41230, 20}});
    // Index 0 is the winner. The call needs neither a load nor an open recording, and it moves the
    // slider without touching the focus.
    model().GoTo_Field(0);
    EXPECT_THAT(main_calls, ElementsAre("Set_Slider_Value(20)", "Slider_play_Scroll"));
}

TEST_F(FrmResultsModelTest, AClickOnAStatusABlankRowOrWithoutARecordingDoesNothing) {
    model().Form_Load();
    set_places({{1, 41230, 20}, {2, Status_DNS, 0}});
    main_calls.clear();
    // Row 0 has a proper finish, so the missing recording alone must stop this click.
    model().Lbl_result_rank_MouseDown(0);  // no recording open
    EXPECT_THAT(main_calls, IsEmpty());

    open_recording();
    model().Lbl_result_rank_MouseDown(1);  // DNS
    // Only two places are set, so index 5 lies past them and must be ignored, not read.
    model().Lbl_result_rank_MouseDown(5);  // a blank row
    EXPECT_THAT(main_calls, IsEmpty());
}

TEST_F(FrmResultsModelTest, HoveringAPlaceWithAFinishShowsTheFramePointer) {
    open_recording();
    model().Form_Load();
    set_places({{1, 41230, 20}, {2, Status_DSQ, 0}});
    window.calls.clear();
    model().Lbl_result_rank_MouseMove(0);
    model().Lbl_result_rank_MouseMove(1);
    EXPECT_TRUE(window.frame_pointer[0]);
    EXPECT_FALSE(window.frame_pointer[1]);
    // The one call comes from the disqualified row, which has no field to jump to. The row with a
    // finish sets its frame pointer instead.
    EXPECT_THAT(window.calls, ElementsAre("Set_Default_Pointer"));
}

// ---- Clearing all results of the heat ----

TEST_F(FrmResultsModelTest, ClearingAllResultsAsksAndClearsOnOK) {
    Heat_Plan plan;
    plan.lanes = {{4, 41230, 900, 20}, {2, 41000, 300, 21}};
    const std::string path = open_recording(plan);
    model().Form_Load();
    heat().Complete_Result_Array();
    // Makes sure there is a result on screen, or the blank row checked after the clearing would
    // prove nothing.
    ASSERT_EQ(window.rows[0].lane, "2");
    main_calls.clear();
    dialogs.answer_message("This will clear all stored results for this heat, are you sure?", platform::vbOK);
    model().item_clear_all_results_Click();
    // The heat is cleared in the file and ranked again (which redraws), then the markers and the
    // overlay.
    EXPECT_THAT(main_calls, ElementsAre("New_graphics", "Slider_play_Scroll", "Clear_Lane_Times", "Draw_Graphics(true,false)"));
    EXPECT_EQ(window.rows[0], Result_Row{});
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    // Heat 1, lane 2, read by a fresh handler: the result is gone from the file as well as from
    // the window.
    EXPECT_EQ(reader.Heat_result(1, 2), 0);
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].title, "Clear results");
    // Cancel is the second button and the default, so a stray Enter does not clear the heat.
    EXPECT_EQ(dialogs.log()[0].style, platform::vbOKCancel | platform::vbDefaultButton2);
}

TEST_F(FrmResultsModelTest, CancelKeepsTheResultsButClearsTheMarkersTimes) {
    open_recording();
    model().Form_Load();
    main_calls.clear();
    dialogs.answer_message("This will clear all stored results for this heat, are you sure?", platform::vbCancel);
    model().item_clear_all_results_Click();
    // Compared with OK, the two calls that come from ranking again are missing. The last two
    // follow either answer.
    EXPECT_THAT(main_calls, ElementsAre("Clear_Lane_Times", "Draw_Graphics(true,false)"));
}

TEST_F(FrmResultsModelTest, AReadOnlyRecordingIsRefused) {
    open_recording();
    // Set on the open recording before the load, so the handler meets it at the click. The refusal
    // replaces the question about clearing.
    recording().Read_only(true);
    model().Form_Load();
    main_calls.clear();
    // The sign in "Can´t" is the acute accent U+00B4, not an apostrophe.
    dialogs.answer_message("Can\u00B4t alter this file, it is Read only!", platform::vbOK);
    model().item_clear_all_results_Click();
    EXPECT_THAT(main_calls, IsEmpty());
    EXPECT_EQ(dialogs.log().at(0).style, platform::vbOKOnly);
}

TEST_F(FrmResultsModelTest, WithoutARecordingClearingOnlyBeeps) {
    model().Form_Load();
    main_calls.clear();
    window.calls.clear();
    model().item_clear_all_results_Click();
    // No answer is queued, as no dialog is due here; the beep is the whole response.
    EXPECT_THAT(window.calls, ElementsAre("Beep"));
    EXPECT_THAT(main_calls, IsEmpty());
}

// ---- Other menu entries ----

TEST_F(FrmResultsModelTest, LoadResultsAndTestPositionAskTheMainWindow) {
    model().Form_Load();
    main_calls.clear();
    model().item_load_results_Click();
    // The heat is ranked again, and ranking redraws the field.
    EXPECT_THAT(main_calls, ElementsAre("New_graphics", "Slider_play_Scroll"));
    window.top = 40;
    // The window is put against the main window's right edge, so left becomes 900 while top keeps
    // its 40.
    main_window.right_edge = 900;
    model().item_test_position_Click();
    EXPECT_EQ(window.left, 900);
    EXPECT_EQ(window.top, 40);
}

TEST_F(FrmResultsModelTest, GetMappedDriveShowsTheNetworkAndTheSharePath) {
    model().Form_Load();
    window.texts["Lbl_export_folder"] = root_folder() + "/results/";
    // A local folder has no network path: the query says so, and its empty answer is shown.
    for (int i = 0; i < 3; ++i) dialogs.answer_message("*", platform::vbOK);
    model().item_maped_drive_Click();
    ASSERT_EQ(dialogs.log().size(), 3u);
    EXPECT_EQ(dialogs.log()[1].text, "");
    EXPECT_THAT(dialogs.log()[2].text, HasSubstr(root_folder() + "/results"));
    // The folder was set with a slash at its end, and the path shown must come without it.
    EXPECT_THAT(dialogs.log()[2].text, ::testing::Not(HasSubstr("results/")));
}

// Pads up to the width and never cuts: "12" in 5 gets three blanks and "123456" stays whole. A
// width below the length, even a negative one, changes nothing.
TEST_F(FrmResultsModelTest, PadLeftPutsBlanksBeforeAShortText) {
    EXPECT_EQ(Frm_results_Model::Pad_left("12", 5), "   12");
    EXPECT_EQ(Frm_results_Model::Pad_left("123456", 5), "123456");
    EXPECT_EQ(Frm_results_Model::Pad_left("", 2), "  ");
    EXPECT_EQ(Frm_results_Model::Pad_left("ab", -1), "ab");
}

// ---- The export frame ----

TEST_F(FrmResultsModelTest, TheFormatOptionIsStoredAndAStrangeOneReported) {
    model().Form_Load();
    main_calls.clear();
    // The choice goes into the settings file at once, and the focus returns to the main window.
    model().Opt_exp_format_Click(2);
    EXPECT_EQ(Read_Ini("Canoe", "expformat", Ini_file_path, ""), "2");
    EXPECT_THAT(main_calls, ElementsAre("Set_Focus"));
    // Reads the stored 2 back into the window, so storing and loading agree on the numbering.
    model().Load_Export_format();
    EXPECT_EQ(window.format, 2);

    Write_Ini("Canoe", "expformat", "7", Ini_file_path);
    // Set by hand to a known value, so that an unchanged 1 shows the stored 7 was not passed on to
    // the window.
    window.format = 1;
    model().Load_Export_format();
    EXPECT_EQ(window.format, 1);  // CSV stays selected
    // The bad setting does not throw out of the method; it ends as one report naming it.
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Load_Export_format of Form Frm_results"));
}

TEST_F(FrmResultsModelTest, PickingAFolderStoresItAndShowsItsDrive) {
    const std::string folder = temp_path("root/share");
    // The mount covers the parent of the folder picked below, so the drive must be found from a
    // path inside it. The text shown is the share of the mount, without the subfolder.
    drives.mount(temp_path("root"), platform::Drive_Type::Network, "//server/results");
    model().Form_Load();
    dialogs.answer_folder(folder);
    model().Lbl_export_folder_Click();
    EXPECT_EQ(Export_Folder, folder);
    EXPECT_EQ(window.texts.at("Lbl_export_folder"), folder);
    EXPECT_EQ(Read_Ini("Canoe", "export_folder", Ini_file_path, ""), folder);
    EXPECT_EQ(window.texts.at("Text_remote"), "//server/results");

    dialogs.answer_folder("");  // cancelled: the folder stays
    model().Lbl_export_folder_Click();
    EXPECT_EQ(Export_Folder, folder);
}

TEST_F(FrmResultsModelTest, TheExportMessageNamesTheFileAndOKHidesIt) {
    // The message takes its path from this global, so it has to be set before the panel is shown.
    Export_File_Path = "/x/KV_Result_Heat12.csv";
    model().Show_Export_Mess();
    EXPECT_TRUE(window.message_panel);
    EXPECT_EQ(window.texts.at("Text_export_mess"), "Exported results to file:\r\n/x/KV_Result_Heat12.csv");
    model().Cmd_result_export_OK_Click();
    EXPECT_FALSE(window.message_panel);
}

// The local plan named heat hides the fixture's heat(), which is why the ranking below goes
// through this->heat().
TEST_F(FrmResultsModelTest, AnExportTakesThePlacedBoatsTheHeatCaptionAndTheRecordingsHeat) {
    Heat_Plan heat;
    heat.heat_id = "7";
    heat.comment = "Final B";
    heat.event_name = "Autumn Cup";
    heat.lanes = {{3, 51000, 900, 20}, {5, Status_DNS}};
    const std::string path = open_recording(heat);
    Rank_From_File(this->heat());
    model().Form_Load();
    window.texts["Lbl_heat"] = "7";
    const Heat_Export collected = model().Collect_Heat_Export();
    // The leader's gap is written as "+0,00", while a boat that did not start has its status and
    // no gap.
    EXPECT_THAT(collected.rows, ElementsAre(Result_Row{"1", "3", " 00:51,00", "+0,00"}, Result_Row{"2", "5", "DNS", ""}));
    // The export holds the same rows as the window but only the two with a boat; the ten blank
    // ones stay out.
    EXPECT_EQ(std::vector<Result_Row>(window.rows.begin(), window.rows.begin() + 2), collected.rows);
    EXPECT_EQ(collected.heat_caption, "7");
    EXPECT_EQ(collected.event_name, "Autumn Cup");
    EXPECT_EQ(main_window.event_name, "Autumn Cup");  // the shared event name follows the open recording
    EXPECT_EQ(collected.heat_id, "7");
    EXPECT_EQ(collected.heat_comment, "Final B");
    EXPECT_EQ(collected.capture_time, recording().Capture_time());
    EXPECT_EQ(collected.capture_host, "CAPTURE-PC");
    EXPECT_EQ(collected.recording_path, path);
    EXPECT_EQ(collected.start_time_caption, " 10:05:00 ");
}

TEST_F(FrmResultsModelTest, BeforeAnyRecordingAnExportTakesTheSharedEventName) {
    model().Form_Load();
    const Heat_Export collected = model().Collect_Heat_Export();
    // With no recording to supply a name, the shared one is used, while the heat and the path stay
    // empty.
    EXPECT_EQ(collected.event_name, "Shared event");
    EXPECT_EQ(collected.heat_id, "");
    EXPECT_EQ(collected.recording_path, "");
}

}  // namespace
}  // namespace kv::test

/*
 * Sends the window model the events a form gets from its shell, such as activation, resizing,
 * unloading and option box clicks, and checks what it asks for in return. Requests to the window
 * are logged as text in window.calls and those to the companion windows in companion_calls; where
 * a test compares a whole log, order and count matter. Switches such as Main_Window_Activated and
 * Show_Lane_Marks are globals shared with the model. Tests that need a started window call load()
 * first, as Set_Focus asks for nothing until the window is both loaded and activated.
 */
#include "finish_window/Finish_Window_Model.h"

#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "support/globals.h"
#include "support/loaded_forms.h"
#include "support/settings.h"
#include "support/startup.h"
#include "support/window_helpers.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class ShellEventsTest : public FinishWindowModelTest {
protected:
    // The calls of the start-up are dropped at the end, so a test's log begins with its own first
    // event. ASSERT_TRUE needs a void function and on failure leaves only this helper, not the
    // test that called it.
    void load() {
        create_settings_file();
        ASSERT_TRUE(model().Form_Load(""));
        window.calls.clear();
    }
};

// ---- Activation and focus ----

TEST_F(ShellEventsTest, TheFirstActivationRunsTheIntroOnce) {
    load();
    model().Form_Activate();
    // The first Set_Focus still finds the window not activated.
    EXPECT_THAT(window.calls, ElementsAre("SliderPlay_Focus", "Run_Intro"));
    EXPECT_TRUE(Main_Window_Activated);
    EXPECT_TRUE(model().State.Intro_Shown);

    window.calls.clear();
    // Now the window counts as activated, so the Set_Focus that asked for nothing the first time
    // goes through as well and the slider is asked twice. The intro does not run again.
    model().Form_Activate();
    EXPECT_THAT(window.calls, ElementsAre("SliderPlay_Focus", "SliderPlay_Focus"));
}

TEST_F(ShellEventsTest, SetFocusWaitsForTheWindowToBeLoadedAndActivated) {
    model().Set_Focus();  // not loaded
    load();
    model().Set_Focus();  // loaded, not yet activated
    EXPECT_THAT(window.calls, IsEmpty());
    // Set by hand instead of through Form_Activate, which would log calls of its own.
    Main_Window_Activated = true;
    model().Set_Focus();
    EXPECT_THAT(window.calls, ElementsAre("SliderPlay_Focus"));
}

TEST_F(ShellEventsTest, AClickOnTheBackgroundGivesTheSliderTheFocus) {
    model().Form_Click();
    EXPECT_THAT(window.calls, ElementsAre("SliderPlay_Focus"));
}

// ---- Minimising and restoring ----

TEST_F(ShellEventsTest, RestoringDocksTheResultsWindowAtTheRightEdge) {
    // The results window goes to left plus width, here 0 + 833.
    window.left = 0;
    window.width = 833;
    model().Form_Resize();
    EXPECT_THAT(companion_calls, ElementsAre("results show", "results left 833"));
}

TEST_F(ShellEventsTest, MinimisingHidesTheResultsWindowAndTheMarathonWindows) {
    results_window.visible = true;
    companions.table_visible = true;
    // Enters the settime window among the loaded forms by name for as long as this object lives.
    // Without it that window would not count as there.
    Loaded_Form_Registration settime(&companions, "Frm_Kelvaron_Marathon_settime", [] {});
    Taskbar_Hidden = true;
    window.minimized = true;
    model().Form_Resize();
    EXPECT_THAT(companion_calls, ElementsAre("results hide", "settime hide", "table hide"));
}

TEST_F(ShellEventsTest, MinimisingLeavesWindowsAloneThatAreNotThere) {
    window.minimized = true;
    model().Form_Resize();
    EXPECT_THAT(companion_calls, IsEmpty());
}

TEST_F(ShellEventsTest, RestoringInMarathonModeShowsTheMarathonWindowsInsteadOfTheResults) {
    // With marathon mode on, the results window is hidden, not docked, so no "results left" call
    // may appear.
    window.marathon_checked = true;
    model().Form_Resize();
    EXPECT_THAT(companion_calls, ElementsAre("settime show", "table show", "results hide"));
}

TEST_F(ShellEventsTest, AMaximisedWindowChangesNothing) {
    window.maximized = true;
    model().Form_Resize();
    EXPECT_THAT(companion_calls, IsEmpty());
}

// ---- Unloading ----

TEST_F(ShellEventsTest, UnloadingClosesTheRecordingAndStoresThePositionInTwips) {
    load();
    const std::string path = temp_path("heat.qd2");
    Write_Heat(path, 2);
    ASSERT_TRUE(recording().Open_File(path));
    // Positions are in pixels and are stored at 15 twips each: 12 * 15 = 180 and 3 * 15 = 45.
    window.left = 12;
    window.top = 3;
    model().Unload();
    EXPECT_FALSE(recording().File_open());
    EXPECT_THAT(window.calls, ElementsAre("Refresh_Window", "Close_Window"));
    EXPECT_EQ(Read_Ini("windowpos", "Frm_kanot_2", Ini_file_path, ""), "180,45,0,0");
    EXPECT_FALSE(IsLoaded("Frm_kanot_2"));
}

TEST_F(ShellEventsTest, TheExitRoutineUnloadsTheWindow) {
    load();
    // The exit routine asks first, and OK is the answer that lets the unloading go on.
    dialogs.answer_message("Exiting Kelvaron, are you sure?", platform::vbOK);
    model().item_exit_Click();
    EXPECT_TRUE(window.called("Close_Window"));
    EXPECT_FALSE(model().Loaded());
}

// ---- Option boxes ----

TEST_F(ShellEventsTest, TheDrawingSwitchesStartFalseAndFollowClicks) {
    EXPECT_FALSE(Show_Lane_Marks);
    EXPECT_FALSE(Show_Goal_Line);
    model().Chk_Show_lanemarks_Click(true);
    model().Chk_Show_Goalline_Click(true);
    EXPECT_TRUE(Show_Lane_Marks);
    EXPECT_TRUE(Show_Goal_Line);
    model().Chk_Show_lanemarks_Click(false);
    EXPECT_FALSE(Show_Lane_Marks);
    model().Chk_invert_goalline_Click(true);
    EXPECT_TRUE(Invert_Goal_Line);
    // Setting the switches asks for nothing to be drawn; the four clicks together ask for the
    // focus once.
    EXPECT_THAT(window.calls, ElementsAre("SliderPlay_Focus"));
}

TEST_F(ShellEventsTest, ReleasingAnOptionBoxRedrawsTheOverlayOrTheMagnifier) {
    // Loaded and activated is the state in which Set_Focus lets a request through; the list below
    // ends with one.
    Main_Window_Activated = true;
    load();
    model().Chk_Flip_Lanemarks_MouseUp();
    EXPECT_THAT(window.calls, ElementsAre("Draw_Graphics(true,false)", "Slider_play_Scroll", "SliderPlay_Focus"));
    window.calls.clear();
    model().State.Zoom_On = true;
    model().Chk_Show_Goalline_MouseUp();
    model().Chk_Show_lanemarks_MouseUp();
    model().Chk_invert_goalline_MouseUp();
    EXPECT_THAT(window.calls, ElementsAre("Refresh_picture", "Refresh_picture", "Refresh_picture"));
}

TEST_F(ShellEventsTest, AFailingRedrawIsReportedUnderTheBoxHandler) {
    // The window double fails at this call. The error stays inside the model: the handler returns
    // normally and leaves one report, which names New_graphics.
    window.fail_at = "Slider_play_Scroll";
    model().Chk_Flip_Lanemarks_MouseUp();
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("New_graphics of Form Frm_kanot_2"));
}

TEST_F(ShellEventsTest, OptionsFromTheSettingsTickTheBoxes) {
    // The file has to be written before the initialisation, and the boxes are set from it after
    // that. The third option is left out to show its default.
    create_settings_file("[Canoe]\r\nShowLanes=UnChecked\r\nFlipLanes=Checked\r\n");
    Kelvaron_Initialization();
    model().Load_Options_from_ini();
    EXPECT_EQ(window.check_boxes.at("Chk_Show_lanemarks"), false);
    EXPECT_EQ(window.check_boxes.at("Chk_Flip_Lanemarks"), true);
    EXPECT_EQ(window.check_boxes.at("Chk_Show_Goalline"), true);  // absent: "Checked"
}

// ---- Menus and the timer ----

TEST_F(ShellEventsTest, OpeningHelpWithCtrlShowsSpecials) {
    model().menu_help_click();
    EXPECT_THAT(window.calls, IsEmpty());
    keys.press(platform::VK_CONTROL);
    model().menu_help_click();
    EXPECT_TRUE(window.menu_visible.at("menu_specials"));
}

TEST_F(ShellEventsTest, AboutShowsTheAboutBox) {
    model().item_about_Click();
    EXPECT_THAT(companion_calls, ElementsAre("about"));
}

TEST_F(ShellEventsTest, TheKeyboardTimerKeepsTheScreenAwake) {
    model().Timer_keyb_event_Timer();
    EXPECT_EQ(keep_awake.pokes(), 1);
}

}  // namespace
}  // namespace kv::test

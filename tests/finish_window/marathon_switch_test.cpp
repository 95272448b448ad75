// File > "Marathon" in the photo-finish window's logic: switching marathon mode on with and
// without the heat file, off again, and back after a failure; and the field display's times in
// the time-entry window.
#include "finish_window/Finish_Window_Model.h"
#include "support/globals.h"

#include "finish_window_test_fixture.h"

#include <gmock/gmock.h>
#include <filesystem>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The order matters: label_calls builds its list in this order, and the tests compare it with the
// recorded calls one by one.
const std::vector<std::string> Heat_Time_Labels = {"Lbl_elapsed_time", "Lbl_delta_time", "Label5",
                                                   "Label6",           "lbl_starttime",  "Label_start_time"};

class MarathonSwitchTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
    }
    // The folder has to be made first, since writing a file does not create it. The content is
    // only an empty root element, which is enough for tests that need the file to be present.
    void write_heat_file() {
        std::filesystem::create_directories(Data_Folder);
        Write_File_Bytes(Marathon_File, "<Kelvaron_marathon_file/>");
    }
    // The labels' enabling calls of the window, in order.
    std::vector<std::string> label_calls(bool enabled) const {
        std::vector<std::string> calls;
        for (const std::string& label : Heat_Time_Labels)
            calls.push_back("Set_Control_Enabled(" + label + "," + (enabled ? "true" : "false") + ")");
        return calls;
    }
    // Together with window_calls_of this splits the recorded calls by how they begin, keeping the
    // order within each part. How label calls and other calls are interleaved is therefore not
    // checked.
    std::vector<std::string> window_calls_without(const std::string& prefix) const {
        std::vector<std::string> calls;
        for (const std::string& call : window.calls)
            if (call.rfind(prefix, 0) != 0) calls.push_back(call);
        return calls;
    }
    std::vector<std::string> window_calls_of(const std::string& prefix) const {
        std::vector<std::string> calls;
        for (const std::string& call : window.calls)
            if (call.rfind(prefix, 0) == 0) calls.push_back(call);
        return calls;
    }
};

TEST_F(MarathonSwitchTest, WithoutAHeatFileThatLoadedTheModeStaysOffAndTheHeatTableShown) {
    const struct {
        const char* what;
        const char* heat_file;  // none when null
        std::vector<std::string> said;
        std::vector<std::string> calls;
    } cases[] = {
        {"no heat file", nullptr, {"No Marathon XML file found!"}, {"table show", "check folder"}},
        // The heat table says why the file did not load.
        {"a heat file that does not load", "<Kelvaron_marathon_file><heat id=\"1\">", {},
         {"table show", "check folder", "heat file"}},
    };
    companions.heat_file_loaded = false;
    results_window.visible = true;
    for (const auto& refused : cases) {
        SCOPED_TRACE(refused.what);
        // Removes the file of the case before, so that each case starts without one; removing a
        // file that is absent is no error.
        std::filesystem::remove(Marathon_File);
        if (refused.heat_file) {
            std::filesystem::create_directories(Data_Folder);
            Write_File_Bytes(Marathon_File, refused.heat_file);
        }
        // The answer has to be in place before the click, because the message is shown during it.
        for (const std::string& message : refused.said) dialogs.answer_message(message, platform::vbOK);
        companion_calls.clear();
        window.calls.clear();
        model().item_marathon_Click();
        EXPECT_EQ(companion_calls, refused.calls);
        EXPECT_FALSE(window.marathon_checked);
        // The menu item is ticked first and unticked again once the heat file is refused, so both
        // calls are recorded although the mode stays off.
        EXPECT_THAT(window.calls,
                    ElementsAre("Set_Menu_Checked(item_marathon,true)", "Set_Menu_Checked(item_marathon,false)"));
        EXPECT_TRUE(companions.table_visible);
        EXPECT_FALSE(companions.settime_visible);
        EXPECT_TRUE(results_window.visible);
        if (refused.heat_file) {
            // A file that does not load is left as it was, byte for byte.
            EXPECT_EQ(Read_File_Bytes(Marathon_File), refused.heat_file);
        }
    }
}

TEST_F(MarathonSwitchTest, SwitchingOnPutsTheMarathonWindowsInTheResultsWindowsPlace) {
    write_heat_file();
    results_window.visible = true;
    model().item_marathon_Click();
    EXPECT_TRUE(window.marathon_checked);
    // The heat table is shown first, before the folder and the file are checked, and again after
    // the results window is hidden.
    EXPECT_THAT(companion_calls, ElementsAre("table show", "check folder", "heat file", "results hide", "table show",
                                             "timer off", "settime show", "settime topmost"));
    EXPECT_EQ(window_calls_of("Set_Control_Enabled"), label_calls(false));
    EXPECT_THAT(window_calls_without("Set_Control_Enabled"),
                ElementsAre("Set_Menu_Checked(item_marathon,true)", "Slider_play_Scroll", "SliderPlay_Focus"));
}

TEST_F(MarathonSwitchTest, SwitchingOffBringsTheResultsWindowBack) {
    write_heat_file();
    model().item_marathon_Click();
    // The first click only brings the mode on; its calls are dropped so that the lists below hold
    // the switch-off alone.
    companion_calls.clear();
    window.calls.clear();
    model().item_marathon_Click();
    EXPECT_FALSE(window.marathon_checked);
    EXPECT_THAT(companion_calls, ElementsAre("table show", "settime hide", "table hide", "results show"));
    EXPECT_EQ(window_calls_of("Set_Control_Enabled"), label_calls(true));
    EXPECT_THAT(window_calls_without("Set_Control_Enabled"),
                ElementsAre("Set_Menu_Checked(item_marathon,false)", "Slider_play_Scroll", "SliderPlay_Focus"));
}

TEST_F(MarathonSwitchTest, ASwitchOnThatFailsPutsTheModeBackAsItWas) {
    write_heat_file();
    // The failing step is itself recorded, so "settime show" still appears in the list below,
    // followed by the steps that undo the switch: both marathon windows hidden and the results
    // window shown.
    companions.fail_at = "settime show";
    model().item_marathon_Click();
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("item_Marathon_Click of Form Frm_kanot_2")));
    EXPECT_FALSE(window.marathon_checked);
    EXPECT_THAT(companion_calls, ElementsAre("table show", "check folder", "heat file", "results hide", "table show",
                                             "timer off", "settime show", "settime hide", "table hide", "results show"));
    std::vector<std::string> expected = label_calls(true);
    // There are only enabling calls: the failure came before the labels were disabled, and putting
    // the mode back enables them regardless.
    EXPECT_EQ(window_calls_of("Set_Control_Enabled"), expected);
    EXPECT_THAT(window_calls_without("Set_Control_Enabled"),
                ElementsAre("Set_Menu_Checked(item_marathon,true)", "Set_Menu_Checked(item_marathon,false)"));
}

// Without a selected heat the time entry shows no times, never those of a field shown before; a
// selected heat always gets its own, without an elapsed time where it has no start or the field no
// time of day (no recording is drawn here), never those of the heat shown before.
TEST_F(MarathonSwitchTest, WithoutASelectedHeatTheTimeEntryShowsNoTimesAndAHeatGetsItsOwn) {
    // Starts with texts that no update would give, so that a field left untouched would be
    // noticed.
    companions.shown_times = {"x", "y", "z"};
    model().Update_Marathon_Time();  // no heat selected
    EXPECT_THAT(companions.shown_times, ElementsAre("", "", ""));
    companions.selected_heat = 3;
    for (const std::string start : {"", "10:00:00"}) {
        // Heats are numbered from 1 and the start texts from 0, so heat 3 has its text at index 2.
        companions.start_texts[2] = start;
        model().Update_Marathon_Time();
        // The start text is the middle one of the three; the first and the last stay empty even
        // when the heat has a start.
        EXPECT_THAT(companions.shown_times, ElementsAre("", start, "")) << start;
    }
}

}  // namespace
}  // namespace kv::test

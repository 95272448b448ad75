/*
 * Checks the captions of the finish window at two levels. The first tests call the plain functions
 * Form_Caption and Event_Label_Caption with fixed texts. The others drive the model through a
 * fixture, open a real recording file where one is needed, and then look at the caption the fake
 * window got or at the calls noted in companion_calls. That list grows through a whole test, so
 * the expected entries stand in call order.
 */
#include "finish_window/window_captions.h"

#include "finish_window/Finish_Window_Model.h"
#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "support/globals.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

TEST(WindowCaptionsTest, TheCaptionNamesTheOpenRecording) {
    EXPECT_EQ(Form_Caption("Kelvaron", false, "/heats/final.qd2"), "Kelvaron");
    EXPECT_EQ(Form_Caption("Kelvaron", true, "/heats/final.qd2"), "Kelvaron file = /heats/final.qd2");
}

TEST(WindowCaptionsTest, TheEventLabelShowsTheRecordingsEventOrTheSharedName) {
    EXPECT_EQ(Event_Label_Caption(true, "Nationals 2010", "Spring cup"), "Nationals 2010");
    EXPECT_EQ(Event_Label_Caption(false, "Nationals 2010", "Spring cup"), "Spring cup");
    EXPECT_EQ(Event_Label_Caption(false, "", ""), "");
}

class WindowCaptionsModelTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        Program_Title = "Kelvaron";
    }
    // Opens a recording of a heat of that event in the recording object.
    std::string open_recording(const std::string& name, const std::string& event) {
        // The event name has to be in the header before Write_Heat, as the model later reads it
        // from the opened file.
        tools::Header_Spec header = Heat_Header();
        header.event_name = event;
        const std::string path = temp_path(name);
        Write_Heat(path, 2, header);
        EXPECT_TRUE(recording().Open_File(path));
        return path;
    }
};

TEST_F(WindowCaptionsModelTest, UpdateFormCaptionFollowsTheRecording) {
    model().Update_Form_Caption();
    EXPECT_EQ(window.caption, "Kelvaron");
    const std::string path = open_recording("final A.qd2", "Nationals");
    model().Update_Form_Caption();
    EXPECT_EQ(window.caption, "Kelvaron file = " + path);
}

TEST_F(WindowCaptionsModelTest, SetCaptionsWritesTheResultsWindowsEventLabel) {
    // With no recording open the shared name is shown, even when empty, which leaves "event " with
    // its trailing space. Once a file is open its own event wins, though Current_Event_Name still
    // says "Spring cup".
    model().State.Current_Event_Name = "";
    model().Set_Captions();
    model().State.Current_Event_Name = "Spring cup";
    model().Set_Captions();
    open_recording("final.qd2", "Nationals");
    model().Set_Captions();
    EXPECT_THAT(companion_calls, ElementsAre("event ", "event Spring cup", "event Nationals"));
}

TEST_F(WindowCaptionsModelTest, FailingCaptionsAreReportedUnderTheirLocations) {
    // The failing call is named by its full text, so this must change together with the
    // Program_Title given in SetUp.
    window.fail_at = "Set_Caption(Kelvaron)";
    results_window.fail_at = "event ";
    model().Update_Form_Caption();
    model().Set_Captions();
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("Update_form_caption of Form frm_kanot_2"));
    EXPECT_THAT(reports[1], ::testing::HasSubstr("Set_Captions of Form frm_kanot_2"));
}

TEST_F(WindowCaptionsModelTest, AResultsWindowIsFoundByItsHeatLetter) {
    results_window.heat_letter = "B";
    // A matching heat letter is not enough: the window is found only while it is registered as a
    // loaded form.
    EXPECT_FALSE(model().Result_Form_Exists("B"));
    Loaded_Form_Registration results(&results_window, "Frm_results", [] {});
    EXPECT_TRUE(model().Result_Form_Exists("B"));
    EXPECT_FALSE(model().Result_Form_Exists("A"));
    // No registered window has the letter A, so this call leaves no entry and the single one below
    // comes from B.
    model().Result_Form_Show("A");
    model().Result_Form_Show("B");
    EXPECT_THAT(companion_calls, ElementsAre("results to front"));
}

}  // namespace
}  // namespace kv::test

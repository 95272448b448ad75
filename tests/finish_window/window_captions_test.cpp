#include "finish_window/window_captions.h"

#include "finish_window/Finish_Window_Model.h"
#include "finish_window_test_fixture.h"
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

class WindowCaptionsModelTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        Program_Title = "Kelvaron";
        Window_Links().results.Set_Event_Label = [this](const std::string& text) { event_labels.push_back(text); };
    }
    void open_recording(const std::string& path, const std::string& event) {
        Window_Links().recording.File_open = [] { return true; };
        Window_Links().recording.File_name = [path] { return path; };
        Window_Links().recording.Event_name = [event] { return event; };
    }

    Recording_Shell window;
    Finish_Window_Model model{window};
    std::vector<std::string> event_labels;
};

TEST_F(WindowCaptionsModelTest, UpdateFormCaptionFollowsTheRecording) {
    model.Update_Form_Caption();
    EXPECT_EQ(window.caption, "Kelvaron");
    open_recording("/heats/final A.qd2", "Nationals");
    model.Update_Form_Caption();
    EXPECT_EQ(window.caption, "Kelvaron file = /heats/final A.qd2");
}

TEST_F(WindowCaptionsModelTest, SetCaptionsWritesTheResultsWindowsEventLabel) {
    Current_Event_Name = "";
    model.Set_Captions();
    Current_Event_Name = "Spring cup";
    model.Set_Captions();
    open_recording("/heats/final.qd2", "Nationals");
    model.Set_Captions();
    EXPECT_THAT(event_labels, ElementsAre("", "Spring cup", "Nationals"));
}

TEST_F(WindowCaptionsModelTest, AFailingRecordingIsReportedUnderTheCaptionsLocation) {
    Window_Links().recording.File_open = []() -> bool { throw std::runtime_error("no recording object"); };
    model.Update_Form_Caption();
    model.Set_Captions();
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_THAT(reports[0], ::testing::HasSubstr("Update_form_caption of Form frm_kanot_2"));
    EXPECT_THAT(reports[1], ::testing::HasSubstr("Set_Captions of Form frm_kanot_2"));
}

TEST_F(WindowCaptionsModelTest, AResultsWindowIsFoundByItsHeatLetter) {
    int fronted = 0;
    Window_Links().results.Heat_Letter = [] { return std::string("B"); };
    Window_Links().results.Bring_To_Front = [&] { ++fronted; };
    EXPECT_FALSE(model.Result_Form_Exists("B"));
    Loaded_Form_Registration results(&fronted, "Frm_results", [] {});
    EXPECT_TRUE(model.Result_Form_Exists("B"));
    EXPECT_FALSE(model.Result_Form_Exists("A"));
    model.Result_Form_Show("A");
    model.Result_Form_Show("B");
    EXPECT_EQ(fronted, 1);
}

}  // namespace
}  // namespace kv::test

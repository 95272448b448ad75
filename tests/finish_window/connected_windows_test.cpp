// The photo-finish window and the results window connected as the program connects them, with a
// recording of a heat open: what each asks of the other reaches the other window.
#include "finish_window/Frm_kanot_2.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "support/time_helpers.h"

#include "finish_window_test_fixture.h"
#include "heat_recordings.h"
#include "result_row_print.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QSlider>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// Runs both windows on a real recording file: a test writes a heat with open(), acts on one window
// and reads the effect in the other, in the shared heat or back from the file. Both windows and
// the heat belong to one Program_Windows, which works on the recording handler built before it.
// The two window pointers point into that object and are valid only between SetUp and TearDown.
class ConnectedWindowsTest : public FinishWindowTest {
protected:
    // The base fixture and the settings come before the windows are built, and the recording
    // before the program, which is constructed with it. The slider's range is set by hand, so a
    // jump to a field from 1 to 100 isn't clamped by the slider.
    void SetUp() override {
        FinishWindowTest::SetUp();
        initialise_with_settings_file();
        recording.emplace();
        program.emplace(*recording);
        main_window = &program->finish_window;
        results_window = &program->results_window;
        main_window->Slider_play->setRange(1, 100);
    }
    // Takes things down in reverse. Sending the DeferredDelete events destroys objects queued with
    // deleteLater while the recording still exists; otherwise they could outlive the test that
    // made them.
    void TearDown() override {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        FinishWindowTest::TearDown();
    }

    // Returns the path so that a test can read the file again. The check is an EXPECT because
    // gtest's ASSERT macros can't be used in a function that returns a value.
    std::string open(const Heat_Plan& heat) {
        const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), heat);
        main_window->Open_Recording(path);
        EXPECT_TRUE(recording->File_open());
        program->heat.Complete_Result_Array();
        return path;
    }

    std::vector<Result_Row> shown_rows() const {
        std::vector<Result_Row> rows;
        for (int16_t i = 0; i < results_window->Row_Count(); ++i) rows.push_back(results_window->Row(i));
        return rows;
    }

    std::optional<cls_AVI_handler> recording;
    std::optional<Program_Windows> program;
    Frm_kanot_2* main_window = nullptr;
    Frm_results* results_window = nullptr;
};

// Two lanes tied on time (lane 4 clicked later), a third finisher, and the three status codes.
Heat_Plan Sample_Heat() {
    Heat_Plan heat;
    heat.lanes = {{4, 41230, 900, 20}, {2, 41230, 300, 21}, {6, 42010, 950, 23},
                  {1, Status_DSQ, 400, 0}, {3, Status_DNS, 500, 0}, {5, Status_DNF, 600, 0}};
    heat.correction = 230;
    heat.frames = 30;  // 60 fields, so the finish fields lie inside the slider's range
    return heat;
}

TEST_F(ConnectedWindowsTest, TheResultsWindowShowsTheRankedHeat) {
    open(Sample_Heat());
    std::vector<Result_Row> expected = {
        {"1", "2", Display_Mill_Time(41000, false), "+0,00"},
        {"2", "4", Display_Mill_Time(41000, false), "+0,00"},
        {"3", "6", Display_Mill_Time(41780, false), "+0,78"},
        {"4", "1", "DSQ", ""},
        {"5", "3", "DNS", ""},
        {"6", "5", "DNF", ""},
    };
    // The six added rows are blank, so the comparison also proves that nothing is shown below the
    // last ranked lane.
    expected.resize(12);
    EXPECT_EQ(shown_rows(), expected);
    Frm_results& form = *results_window;
    EXPECT_EQ(form.Lbl_heat->text(), "12");
    EXPECT_EQ(form.Lbl_capture_time->text().toStdString(), recording->Capture_time());
    EXPECT_EQ(program->heat.Compensate_Mill, 230);
    // The three status codes have a place in the rows but don't count as timed.
    EXPECT_EQ(program->heat.Timed_Count, 3);
}

TEST_F(ConnectedWindowsTest, AClickOnAPlaceMovesTheSliderToItsFinishField) {
    open(Sample_Heat());
    Frm_results& form = *results_window;
    // Ranks are indexed from 0, so index 1 is the second place.
    QLabel* second = form.Lbl_result_rank[1];
    const QPointF at(second->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(second, &press);
    EXPECT_EQ(main_window->Slider_play->value(), 20);  // lane 4, second place

    // 50 is no lane's finish field, so a wrong jump would show. Index 3 is the fourth row, whose
    // lane is stored with finish field 0.
    main_window->Slider_play->setValue(50);
    form.Model().Lbl_result_rank_MouseDown(3);  // DSQ: no jump
    EXPECT_EQ(main_window->Slider_play->value(), 50);
    form.Model().GoTo_Field(0);  // the winner
    EXPECT_EQ(main_window->Slider_play->value(), 21);
}

TEST_F(ConnectedWindowsTest, ClearingAllResultsFromTheResultsWindowEmptiesTheHeat) {
    const std::string path = open(Sample_Heat());
    // The answer is set up first because the question is asked while trigger() runs.
    dialogs.answer_message("This will clear all stored results for this heat, are you sure?", platform::vbOK);
    results_window->item_clear_all_results->trigger();
    EXPECT_EQ(shown_rows(), std::vector<Result_Row>(12));
    // A second handler reads the file from disk, which shows that the results were cleared there
    // and not just on the screen.
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    for (int16_t lane = 0; lane < 16; ++lane) EXPECT_EQ(reader.Heat_result(1, lane), 0) << lane;
}

TEST_F(ConnectedWindowsTest, WhatTheMainWindowAsksReachesTheResultsWindow) {
    open(Sample_Heat());
    // The calls go through the Results_Window type, and their effects are read from the form and
    // the shared heat.
    Results_Window& asked = *results_window;
    asked.Set_Event_Label("Spring Regatta");
    EXPECT_EQ(results_window->Lbl_event_name->text(), "Spring Regatta");
    asked.Set_orig_Start_Local_Time(38793000);
    EXPECT_EQ(results_window->Model().orig_Start_Local_Time, 38793000);
    asked.Clear_Heat_Data();
    EXPECT_EQ(results_window->Lbl_heat->text(), "");
    // The correction was 230 after opening, so 0 shows that the clearing reached the heat as well
    // as the labels.
    EXPECT_EQ(program->heat.Compensate_Mill, 0);
}

TEST_F(ConnectedWindowsTest, WhatTheResultsWindowAsksReachesTheMainWindow) {
    open(Sample_Heat());
    const Main_Window& asked = *main_window;
    EXPECT_EQ(asked.Start_Time_Caption(), main_window->Label_start_time->text().toStdString());
    // QRect::right() is left + width - 1: a frame at 100 that is 800 wide gives 899, while its
    // edge is at 900.
    EXPECT_EQ(asked.Right_Edge(), main_window->frameGeometry().right() + 1);
    // The shared event name follows the open recording when the results window exports.
    results_window->Model().Collect_Heat_Export();
    EXPECT_EQ(main_window->State().Current_Event_Name, "Spring Regatta");
}

TEST_F(ConnectedWindowsTest, TheResultMenuGetsItsEntries) {
    EXPECT_EQ(main_window->menu_result->actions().size(), 6);
    EXPECT_EQ(main_window->menu_result->actions().front()->text(), "Set time");
}

// The results window is built once and loads on its first use; unloaded, it hides, and its next
// use makes it anew from its design and loads it again.
TEST_F(ConnectedWindowsTest, AnUnloadedResultsWindowIsMadeAnewOnItsNextUse) {
    EXPECT_FALSE(results_window->Model().Loaded());
    open(Sample_Heat());
    ASSERT_TRUE(results_window->Model().Loaded());
    // Both values are set from outside the heat, so losing them below proves that the window was
    // made anew and not just shown again.
    results_window->Set_Event_Label("Spring Regatta");
    results_window->Set_orig_Start_Local_Time(38793000);
    // Kept only to compare addresses; the label it points to may be gone after the window is
    // remade, so it must not be dereferenced.
    QLabel* old_heat_label = results_window->Lbl_heat;

    results_window->item_hide->trigger();
    EXPECT_FALSE(results_window->Model().Loaded());
    EXPECT_FALSE(results_window->isVisible());

    results_window->Set_Visible(true);
    EXPECT_TRUE(results_window->Model().Loaded());
    EXPECT_NE(results_window->Lbl_heat, old_heat_label);
    EXPECT_EQ(results_window->Lbl_event_name->text(), "");
    EXPECT_EQ(results_window->Model().orig_Start_Local_Time, 0);
    // The load fills the rows from the heat once more.
    EXPECT_EQ(shown_rows()[0].lane, "2");
    EXPECT_EQ(results_window->Lbl_heat->text(), "12");
    // findChildren searches the whole tree, so a count of one shows that no label of the former
    // design is left beside the new one.
    EXPECT_EQ(results_window->findChildren<QLabel*>("Lbl_heat").size(), 1);
}

}  // namespace
}  // namespace kv::test

/*
 * Joins a real Frm_kanot_2 to the real results window and checks the traffic in both directions. A
 * heat is written to a temporary recording and opened in the main window, and its ranking is then
 * read from the rows of the results window. Clicks and commands there are judged by the slider,
 * the global Compensate_Mill or the file itself. The main window has to exist before
 * Connect_Results_Window is called, and the results window is one shared instance, so the teardown
 * unloads it between tests.
 */
#include "finish_window/results_window_wiring.h"

#include "finish_window/Frm_kanot_2.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/main_window_link.h"
#include "results/start_correction_state.h"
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

// The photo-finish window joined to the real results window, with a recording of a heat open.
class ResultsWindowWiringTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        initialise_with_settings_file();
        main_window = std::make_unique<Frm_kanot_2>();
        Connect_Results_Window(*main_window);
        main_window->Slider_play->setRange(1, 100);
    }
    // The results window is unloaded while the main window still exists. Qt holds back objects
    // given to deleteLater until an event loop runs, so their deletion is sent by hand.
    // Compensate_Mill is global and would carry one test's start correction into the next.
    void TearDown() override {
        if (Frm_results::exists()) Frm_results::instance().Model().Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main_window.reset();
        Release_Current_Recording();
        Compensate_Mill = 0;
        FinishWindowTest::TearDown();
    }

    // Returns the path so that a test can read the file with its own reader. The check is an
    // EXPECT because a GoogleTest ASSERT cannot stand in a function that returns a value.
    std::string open(const Heat_Plan& heat) {
        const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), heat);
        main_window->Open_Recording(path);
        EXPECT_TRUE(Current_Recording().File_open());
        main_window->Model().Results.Complete_Result_Array();
        return path;
    }

    std::vector<Result_Row> shown_rows() const {
        std::vector<Result_Row> rows;
        Frm_results& form = Frm_results::instance();
        for (int16_t i = 0; i < form.Row_Count(); ++i) rows.push_back(form.Row(i));
        return rows;
    }

    std::unique_ptr<Frm_kanot_2> main_window;
};

// Two lanes tied on time (lane 4 clicked later), a third finisher, and the three status codes.
Heat_Plan Sample_Heat() {
    Heat_Plan heat;
    // Lanes 2 and 4 have the same time, so the third value decides: 300 puts lane 2 ahead of lane
    // 4 with 900.
    heat.lanes = {{4, 41230, 900, 20}, {2, 41230, 300, 21}, {6, 42010, 950, 23},
                  {1, Status_DSQ, 400, 0}, {3, Status_DNS, 500, 0}, {5, Status_DNF, 600, 0}};
    heat.correction = 230;
    heat.frames = 30;  // 60 fields, so the finish fields lie inside the slider's range
    return heat;
}

TEST_F(ResultsWindowWiringTest, TheResultsWindowShowsTheRankedHeat) {
    open(Sample_Heat());
    // The correction of 230 comes off each time: 41230 gives 41000 and 42010 gives 41780. The gap
    // between them is 780 thousandths, shown as +0,78. Status codes get a place but no gap.
    std::vector<Result_Row> expected = {
        {"1", "2", Display_Mill_Time(41000, false), "+0,00"},
        {"2", "4", Display_Mill_Time(41000, false), "+0,00"},
        {"3", "6", Display_Mill_Time(41780, false), "+0,78"},
        {"4", "1", "DSQ", ""},
        {"5", "3", "DNS", ""},
        {"6", "5", "DNF", ""},
    };
    // The window has twelve rows, and the six unused ones must equal a default Result_Row.
    expected.resize(12);
    EXPECT_EQ(shown_rows(), expected);
    Frm_results& form = Frm_results::instance();
    EXPECT_EQ(form.Lbl_heat->text(), "12");
    EXPECT_EQ(form.Lbl_capture_time->text().toStdString(), Current_Recording().Capture_time());
    EXPECT_EQ(Compensate_Mill, 230);
    EXPECT_EQ(main_window->Model().Results.Timed_Count, 3);
}

TEST_F(ResultsWindowWiringTest, AClickOnAPlaceMovesTheSliderToItsFinishField) {
    open(Sample_Heat());
    Frm_results& form = Frm_results::instance();
    QLabel* second = form.Lbl_result_rank[1];
    const QPointF at(second->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(second, &press);
    EXPECT_EQ(main_window->Slider_play->value(), 20);  // lane 4, second place

    // 50 is neither lane's finish field, so a wrong jump would show. Index 3 is the fourth place,
    // lane 1, whose finish field is 0.
    main_window->Slider_play->setValue(50);
    form.Model().Lbl_result_rank_MouseDown(3);  // DSQ: no jump
    EXPECT_EQ(main_window->Slider_play->value(), 50);
    form.Model().GoTo_Field(0);  // the winner
    EXPECT_EQ(main_window->Slider_play->value(), 21);
}

TEST_F(ResultsWindowWiringTest, ClearingAllResultsFromTheResultsWindowEmptiesTheHeat) {
    const std::string path = open(Sample_Heat());
    dialogs.answer_message("This will clear all stored results for this heat, are you sure?", platform::vbOK);
    Frm_results::instance().item_clear_all_results->trigger();
    EXPECT_EQ(shown_rows(), std::vector<Result_Row>(12));
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    for (int16_t lane = 0; lane < 16; ++lane) EXPECT_EQ(reader.Heat_result(1, lane), 0) << lane;
}

TEST_F(ResultsWindowWiringTest, TheResultsWindowsLinksReachTheWindow) {
    open(Sample_Heat());
    Window_Links().results.Set_Event_Label("Spring Regatta");
    EXPECT_EQ(Frm_results::instance().Lbl_event_name->text(), "Spring Regatta");
    Window_Links().results.Set_orig_Start_Local_Time(38793000);
    EXPECT_EQ(Frm_results::instance().Model().orig_Start_Local_Time, 38793000);
    // Opening the sample heat had set Compensate_Mill to 230, so the 0 below comes from this call.
    Window_Links().results.Clear_Heat_Data();
    EXPECT_EQ(Frm_results::instance().Lbl_heat->text(), "");
    EXPECT_EQ(Compensate_Mill, 0);
    EXPECT_EQ(Main_Window().Start_Time_Caption(), main_window->Label_start_time->text().toStdString());
}

TEST_F(ResultsWindowWiringTest, TheResultMenuGetsItsEntries) {
    EXPECT_EQ(main_window->menu_result->actions().size(), 6);
    EXPECT_EQ(main_window->menu_result->actions().front()->text(), "Set time");
}

TEST_F(ResultsWindowWiringTest, TheMainWindowGoingLeavesTheResultsWindowWithoutIt) {
    // The links must answer 0 once the window is destroyed. The teardown then resets an empty
    // pointer, which does nothing.
    main_window.reset();
    EXPECT_EQ(Main_Window().Right_Edge(), 0);
    EXPECT_EQ(Main_Window().Go_to_Goal_field(1), 0);
}

}  // namespace
}  // namespace kv::test

/*
 * Drives the results window with mouse events, menu triggers and calls from the heat, then checks
 * its labels, the ini file, the exported file and the list of calls that reached the main window.
 * The window loads itself on first use, so tests take it through form() when it should be loaded
 * and through unloaded_form() when the load itself is under test. Window and heat refer to each
 * other: the heat fills the rows, and a click on a place goes through the window to the main
 * window. A second fixture adds a stored start correction and reads it back from the recording.
 */
#include "results/Frm_results.h"

#include "platform/key_state.h"
#include "results/result_csv.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/system_queries.h"
#include "support/text_codec.h"
#include "support/text_helpers.h"
#include "support/time_helpers.h"

#include "heat_of_sixteen.h"
#include "results_window_fixture.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The real results window connected as the program connects it: to the heat, which it answers,
// and to the logging main window.
class FrmResultsTest : public ResultsWindowTest {
protected:
    // The heat takes the window as an argument, so the window has to exist first; Connect then
    // gives the window its way back to the heat, which could not be passed at construction.
    void SetUp() override {
        ResultsWindowTest::SetUp();
        window_.emplace(recording(), print);
        heat_.emplace(recording(), lane_marks, main_window, *window_);
        window_->Connect(*heat_, main_window);
    }
    // The unload runs while window and heat both still exist. The heat goes before the window it
    // was built with, and the base class, which set up before both, ends last.
    void TearDown() override {
        if (window_->Model().Loaded()) window_->Model().Unload();
        heat_.reset();
        window_.reset();
        ResultsWindowTest::TearDown();
    }
    // The window at its first use: loaded.
    Frm_results& form() {
        // Called for its effect only. On a window that is already loaded it keeps the contents, so
        // a test may call form() again after filling the labels.
        window_->Loaded_Model();
        return *window_;
    }
    // Hands out the window without loading it, so a test can ask about the state after an unload;
    // the window may just as well be loaded.
    Frm_results& unloaded_form() { return *window_; }
    Heat_Results& heat() { return *heat_; }

    // A QMenu is itself visible only while it is popped up. Whether its entry stands in the menu
    // bar is told by its menu action.
    static bool menu_shown(QMenu* menu) { return menu->menuAction()->isVisible(); }
    // sendEvent delivers at once, so whatever the click sets off has been done when this returns.
    // The release names the left button as its cause but lists no button as still held.
    static void click(QWidget* widget) {
        const QPointF at(widget->rect().center());
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &release);
    }

private:
    std::optional<Frm_results> window_;
    std::optional<Heat_Results> heat_;
};

// The window holds its controls below its menu bar: the export frame with its button is whole.
TEST_F(FrmResultsTest, TheWindowIsTallEnoughForItsMenuBarAndEveryControl) {
    // The local variable hides the method of the same name, hence the this-> in front of the call.
    Frm_results& form = this->form();
    form.show();
    // mapTo adds up the offsets of the frames in between, so the bottom edge is compared in the
    // window's own coordinates however deep the control is nested.
    const QPoint export_bottom = form.Frm_export->mapTo(&form, QPoint(0, form.Frm_export->height()));
    EXPECT_LE(export_bottom.y(), form.height());
    const QPoint button_bottom = form.Cmd_export->mapTo(&form, QPoint(0, form.Cmd_export->height()));
    EXPECT_LE(button_bottom.y(), form.height());
    EXPECT_GT(form.menuBar()->height(), 0);
    form.hide();
}

TEST_F(FrmResultsTest, EveryControlAndMenuCarriesItsName) {
    Frm_results& form = this->form();
    EXPECT_EQ(form.objectName(), "Frm_results");
    // The search by object name goes through all levels and asks for QObject, because the list
    // mixes widgets with menu actions, which are no widgets.
    for (const char* name :
         {"Lbl_event_name", "LBL_XID", "Lbl_heat", "lbl_result_header", "Lbl_result_rank", "Lbl_result_lane",
          "Lbl_result_time", "Lbl_result_delta_time", "Frm_create_time", "Lbl_capture_time", "Frm_time_select",
          "Lbl_time", "Frm_orig_time", "Lbl_hms", "Frm_correction", "Lbl_hms_correction", "Lbl_Minus", "Cmd_time",
          "Frm_Corrected_time", "Lbl_hms_corrected", "Frm_printer", "Opt_printer", "Frm_export", "Frm_export_format",
          "Opt_exp_format", "Frm_export_folder", "Lbl_export_folder", "Text_remote", "Cmd_export", "Frm_export_mess",
          "Text_export_mess", "Cmd_result_export_OK", "menu_form", "item_print_results", "item_print",
          "item_print_series", "item_export_results", "item_hide", "item_clear_all_results", "item_exit", "menu_debug",
          "item_do_preview", "item_printer_test", "item_maped_drive", "item_test_position", "item_load_results"})
        EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
    // Four labels share this one name, one each for hours, minutes, seconds and the fraction, so a
    // lookup by name alone cannot tell them apart.
    EXPECT_EQ(form.findChildren<QLabel*>("Lbl_hms_correction").size(), 4);
    EXPECT_EQ(form.Lbl_hms[3]->toolTip(), "Seconds/10");
    EXPECT_EQ(form.windowTitle(), "Kelvaron Results");
    EXPECT_EQ(form.LBL_XID->text(), "Heat ID:");
    EXPECT_EQ(form.lbl_result_header->text(), "      Lane           Time        Delta");
    EXPECT_EQ(form.Frm_time_select->title(), "Start correction");
    EXPECT_TRUE(form.Opt_printer[0]->isChecked());
    EXPECT_TRUE(form.Opt_exp_format[1]->isChecked());
    EXPECT_EQ(form.Opt_exp_format[2]->text(), "XML");
    EXPECT_EQ(form.Cmd_export->text(), "Export");
    // The window has not been shown, so isVisible() would be false for every widget in it.
    // isHidden() tells which ones were hidden on their own account.
    EXPECT_TRUE(form.Frm_create_time->isHidden());
    EXPECT_TRUE(form.Frm_export_mess->isHidden());
    EXPECT_TRUE(form.Lbl_Minus->isHidden());
    EXPECT_FALSE(form.item_export_results->isVisible());
    EXPECT_FALSE(form.item_hide->isVisible());
    EXPECT_EQ(form.item_exit->shortcut(), QKeySequence("Ctrl+X"));
}

TEST_F(FrmResultsTest, TheLoadMakesTwelveBlankRowsStackedUnderRowZero) {
    Frm_results& form = this->form();
    ASSERT_EQ(form.Row_Count(), 12);
    EXPECT_EQ(form.findChildren<QLabel*>("Lbl_result_delta_time").size(), 12);
    // Without this the scroll bar check below would prove nothing, as no child of a hidden window
    // is visible.
    form.show();
    // At 15 twips to the pixel, 2400 and 375 become 160 and 25, so the last row stands at 160 + 25
    // * 11 = 435.
    for (int i = 0; i < 12; ++i) {
        // 2400 twips, then 375 apart
        EXPECT_EQ(form.Lbl_result_rank[i]->mapTo(form.centralWidget(), QPoint()).y(), 160 + 25 * i) << i;
        EXPECT_EQ(form.Lbl_result_time[i]->x(), 72);  // 1080 twips
        EXPECT_EQ(form.Lbl_result_rank[i]->text(), "") << i;
        EXPECT_EQ(form.Lbl_result_delta_time[i]->text(), "") << i;
        EXPECT_FALSE(form.Lbl_result_lane[i]->isHidden()) << i;
    }
    EXPECT_EQ(form.Lbl_result_lane[11]->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(form.Lbl_result_delta_time[11]->palette().color(QPalette::WindowText), QColor(192, 0, 0));
    EXPECT_THAT(main_calls, IsEmpty());
    // Docked at the main window's right edge, as wide as the export frame reaches plus 100 twips.
    EXPECT_EQ(form.pos(), QPoint(833, 0));
    EXPECT_EQ(form.width(), 296);
    // The rows run from 0 to 11, and Set_Row does not add one: the first index past the end
    // throws.
    EXPECT_THROW(form.Set_Row(12, {}), RuntimeError);
    EXPECT_FALSE(form.result_rows_area->verticalScrollBar()->isVisible());
    form.hide();
}

TEST_F(FrmResultsTest, CtrlHeldAtTheLoadShowsTheDebugMenu) {
    EXPECT_FALSE(menu_shown(form().menu_debug));
    form().Model().Unload();
    // A deleteLater takes effect only when events are run, and no event loop runs here, so pending
    // deletions are carried out before the next load.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(unloaded_form().Model().Loaded());

    // The key is looked at during the load, so it has to go down between the unload and the next
    // form().
    keys.press(platform::VK_CONTROL);
    EXPECT_TRUE(menu_shown(form().menu_debug));
    EXPECT_TRUE(menu_shown(form().menu_form));
}

TEST_F(FrmResultsTest, AClickOnAPlaceLabelJumpsThroughTheMainWindow) {
    open_recording();
    Frm_results& form = this->form();
    // Places count from 1 and rows from 0: row 1 shows place 2, so a click on it must lead to 27,
    // the last value of the second entry, and not to 20.
    heat().Place_Results(1) = {2, 41230, 0, 20};
    heat().Place_Results(2) = {4, 41500, 0, 27};
    // Drops whatever the opening and the load have logged, so that the lists below hold the
    // click's calls alone.
    main_calls.clear();
    click(form.Lbl_result_lane[1]);  // only the place column reacts
    EXPECT_THAT(main_calls, ::testing::IsEmpty());
    click(form.Lbl_result_rank[1]);
    EXPECT_THAT(main_calls, ElementsAre("Set_Slider_Value(27)", "Slider_play_Scroll", "Set_Focus", "Print_Place_string(2)",
                                        "SliderPlay_Focus"));
}

// A heat that lists more than 12 places gets a row for each, in an area that then scrolls; a
// click on any place jumps to its finish field. Back to fewer places, the area is as designed.
TEST_F(FrmResultsTest, EveryPlaceOfASixteenLaneHeatHasARowThatJumpsToItsField) {
    open_recording(Heat_Of_Sixteen_Plan());
    Frm_results& form = this->form();
    form.show();
    // Completing the results is what makes the window grow from twelve rows to sixteen; nothing
    // here asks the window for more rows.
    heat().Complete_Result_Array();
    ASSERT_EQ(form.Row_Count(), 16);
    for (int16_t i = 0; i < 16; ++i) {
        EXPECT_EQ(form.Row(i).place, Heat_Of_Sixteen[i].place);
        EXPECT_EQ(form.Row(i).lane, std::to_string(Heat_Of_Sixteen[i].lane));
        // This y is relative to the label's own parent inside the scrolling area, so the 160 that
        // precedes the first row in the window does not appear.
        EXPECT_EQ(form.Lbl_result_rank[i]->y(), 25 * i) << i;
    }
    // Row 12 is the first beyond the twelve of the design. One hour less 59:18,77 leaves 41,23 as
    // the time its gap is measured from.
    EXPECT_EQ(form.Row(12), (Result_Row{"13", "9", " 1:00:00,00", "+59:18,77"}));
    QScrollBar* scroll = form.result_rows_area->verticalScrollBar();
    QCoreApplication::processEvents();  // the scroll bar shows once the events have run
    EXPECT_TRUE(scroll->isVisible());
    EXPECT_EQ(scroll->maximum(), 4 * 25);  // four rows below the twelve shown

    main_calls.clear();
    // The event goes straight to the label, so it arrives although the row is scrolled out of
    // view.
    click(form.Lbl_result_rank[12]);
    EXPECT_THAT(main_calls, ElementsAre("Set_Slider_Value(109)", "Slider_play_Scroll", "Set_Focus", "Print_Place_string(13)",
                                        "SliderPlay_Focus"));
    main_calls.clear();
    click(form.Lbl_result_rank[13]);  // DSQ: no jump
    EXPECT_THAT(main_calls, IsEmpty());

    // The answer must be in place before the trigger, which asks its question while it runs.
    dialogs.answer_message("This will clear all stored results for this heat, are you sure?", platform::vbOK);
    form.item_clear_all_results->trigger();
    // Row 12 can still be read after the clearing and comes back blank.
    EXPECT_EQ(form.Row(12), Result_Row{});
    QCoreApplication::processEvents();
    EXPECT_FALSE(scroll->isVisible());
    EXPECT_TRUE(take_error_reports().empty());
}

// The time and the gap show whole, however long: a gap of an hour or more, the longest time.
TEST_F(FrmResultsTest, TheTimeAndTheGapShowWhole) {
    Frm_results& form = this->form();
    for (const Result_Row& row : {Result_Row{"2", "3", " 1:02:21,73", "+1:01:40,50"},
                                  Result_Row{"2", "3", "-23:59:59,99", "+23:59:59,99"}}) {
        form.Set_Row(11, row);
        // A label narrower than its size hint cuts its text without any notice, so the two widths
        // are compared for each text.
        EXPECT_LE(form.Lbl_result_time[11]->sizeHint().width(), form.Lbl_result_time[11]->width()) << row.time;
        EXPECT_LE(form.Lbl_result_delta_time[11]->sizeHint().width(), form.Lbl_result_delta_time[11]->width()) << row.gap;
    }
    // The time ends before the gap begins.
    EXPECT_LE(form.Lbl_result_time[11]->geometry().right(), form.Lbl_result_delta_time[11]->x());
}

TEST_F(FrmResultsTest, AnExportWritesThePlacedBoatsAsTheRowsShowThem) {
    const std::string folder = temp_path("root/export");
    QDir().mkpath(QString::fromStdString(folder));
    // The folder is stored before the window is first used, so that the load finds it and shows it
    // in the label.
    Write_Ini("Canoe", "export_folder", folder, Ini_file_path);
    Heat_Plan plan;
    // Lanes 4 and 2 tie on 41230, and lane 2 is listed first although the plan names it second.
    // Lane 6 is 42010 - 41230 = 780 milliseconds behind, shown as +0,78. Boats without a time
    // follow, still with a place number but with no gap.
    plan.lanes = {{4, 41230}, {2, 41230}, {6, 42010}, {1, Status_DSQ}, {3, Status_DNS}, {5, Status_DNF}};
    open_recording(plan);
    Rank_From_File(heat());
    Frm_results& form = this->form();
    EXPECT_EQ(form.Lbl_export_folder->text().toStdString(), folder);
    const std::vector<Result_Row> rows = {{"1", "2", " 00:41,23", "+0,00"}, {"2", "4", " 00:41,23", "+0,00"},
                                          {"3", "6", " 00:42,01", "+0,78"}, {"4", "1", "DSQ", ""},
                                          {"5", "3", "DNS", ""},            {"6", "5", "DNF", ""}};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(form.Row(static_cast<int16_t>(i)), rows[i]);
    // No format is picked here: option 1 is the one checked after a load, and with it the export
    // writes CSV.
    form.Cmd_export->click();

    const std::string path = folder + "/KV_Result_Heat12.csv";
    const CSV_Header header{"Spring Regatta", "12", recording().Capture_time(), Get_Computer_Name()};
    // The expected text comes from the same Result_CSV_Text, so this checks which header and rows
    // the window hands over and that the file is Latin-1, not the CSV layout itself.
    EXPECT_EQ(Read_File_Bytes(path), Utf8_To_Latin1(Result_CSV_Text(header, rows)));
    EXPECT_FALSE(form.Frm_export_mess->isHidden());
    // The text box shows the message's line break as a new line.
    EXPECT_EQ(form.Text_export_mess->toPlainText().toStdString(), "Exported results to file:\n" + path);
    form.Cmd_result_export_OK->click();
    EXPECT_TRUE(form.Frm_export_mess->isHidden());
}

TEST_F(FrmResultsTest, TheFormatOptionsAreStored) {
    Frm_results& form = this->form();
    form.Opt_exp_format[2]->click();
    // The click alone stores the option's index, with no export needed. The empty default makes a
    // missing entry fail the comparison.
    EXPECT_EQ(Read_Ini("Canoe", "expformat", Ini_file_path, ""), "2");
    EXPECT_EQ(form.Selected_Export_Format(), 2);
}

TEST_F(FrmResultsTest, HideUnloadsAndTheNextUseLoadsAgain) {
    Heat_Plan plan;
    plan.lanes = {{3, 41230, 900, 20}};
    open_recording(plan);
    Rank_From_File(heat());
    Frm_results& form = this->form();
    EXPECT_EQ(form.Row(0).lane, "3");
    form.move(850, 10);
    form.item_hide->trigger();
    // Unloading does not destroy the window object, so the reference form stays usable through the
    // rest of the test.
    EXPECT_FALSE(form.Model().Loaded());
    EXPECT_FALSE(IsLoaded("Frm_results"));
    EXPECT_FALSE(form.isVisible());
    // The position is stored in twips: 850 * 15 = 12750 and 10 * 15 = 150. Width and height are
    // written as 0.
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "12750,150,0,0");
    // Carries out pending deletions, so that the count of rank labels below finds the new twelve
    // without old ones among them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The heat asks the window: it is loaded again, with its rows made anew and filled.
    heat().Clear_Results();
    EXPECT_TRUE(form.Model().Loaded());
    EXPECT_EQ(form.Row_Count(), 12);
    EXPECT_EQ(form.findChildren<QLabel*>("Lbl_result_rank").size(), 12);
    EXPECT_EQ(form.Row(0), Result_Row{});  // the heat's clear came after the load's fill
    // Clearing emptied the row but did not lose the result: filling again brings lane 3 back.
    heat().Fill_Results();
    EXPECT_EQ(form.Row(0).lane, "3");
}

TEST_F(FrmResultsTest, ClosingTheWindowUnloadsIt) {
    form().close();
    // Asked through unloaded_form(), because form() would load the window again and hide the
    // outcome.
    EXPECT_FALSE(unloaded_form().Model().Loaded());
    EXPECT_FALSE(IsLoaded("Frm_results"));
}

TEST_F(FrmResultsTest, TheWindowLoadsOnItsFirstUseAndNotBefore) {
    EXPECT_FALSE(unloaded_form().Model().Loaded());
    EXPECT_EQ(unloaded_form().Row_Count(), 1);  // row 0 as designed
    Results_Window& asked = unloaded_form();
    // The question counts as a use, so it loads the window although the answer is no; reading
    // Row_Count() before it did not.
    EXPECT_FALSE(asked.Visible());
    EXPECT_TRUE(unloaded_form().Model().Loaded());
    EXPECT_EQ(unloaded_form().Row_Count(), 12);
    EXPECT_EQ(unloaded_form().pos(), QPoint(833, 0));
}

// ---- The start-time correction panel: the mouse on its digits and arrow buttons ----

class FrmResultsCorrectionTest : public FrmResultsTest {
protected:
    // The recording opened as the photo-finish window opens it.
    std::string open_heat(int32_t correction) {
        // One boat with a time of 125000 milliseconds, so each change of the correction shows in
        // row 0. The start is set to 36000000 milliseconds, 10:00:00, before it is displayed. The
        // path is returned so that a test can read the file again.
        Heat_Plan plan;
        plan.lanes = {{2, 125000, 300, 2}};
        plan.correction = correction;
        const std::string path = open_recording(plan);
        form().Set_orig_Start_Local_Time(36000000);
        heat().Complete_Result_Array();
        form().Display_Original_Start_Time();
        return path;
    }
    static void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(widget->rect().center());
        QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    // Hides the base fixture's click, which knows the left button only.
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        mouse(widget, QEvent::MouseButtonPress, button);
        mouse(widget, QEvent::MouseButtonRelease, button);
    }
    static QStringList texts(const std::array<QLabel*, 4>& labels) {
        QStringList list;
        for (QLabel* label : labels) list << label->text();
        return list;
    }
    static int32_t Stored_Correction(const std::string& path) {
        // A reader of its own opens the file, so the value is what was written there and not what
        // the window holds in memory. EXPECT is used because ASSERT cannot stand in a function
        // that returns a value.
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        return reader.Heat_Start_Correction(1);
    }
};

TEST_F(FrmResultsCorrectionTest, TheArrowButtonsShowArrowsAndTheDigitsTheTimes) {
    open_heat(-62500);
    Frm_results& form = this->form();
    EXPECT_FALSE(form.Cmd_time[0]->icon().isNull());
    EXPECT_FALSE(form.Cmd_time[1]->icon().isNull());
    EXPECT_EQ(texts(form.Lbl_hms), (QStringList{"10", "00", "00", "00"}));
    // -62500 milliseconds are 1 minute 2,50 seconds. The digits carry no sign, which Lbl_Minus
    // shows instead, and 10:00:00,00 less that gives 09:58:57,50.
    EXPECT_EQ(texts(form.Lbl_hms_correction), (QStringList{"00", "01", "02", "50"}));
    EXPECT_EQ(texts(form.Lbl_hms_corrected), (QStringList{"09", "58", "57", "50"}));
    EXPECT_FALSE(form.Lbl_Minus->isHidden());
    EXPECT_EQ(form.Lbl_hms_correction[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Select the seconds with a click, press the upper arrow and let it go: the release, which
// comes while the hold lets events through, stores the correction and refills the rows.
TEST_F(FrmResultsCorrectionTest, ClickADigitPressAnArrowReleaseAndTheRowsChange) {
    const std::string path = open_heat(0);
    Frm_results& form = this->form();
    click(form.Lbl_hms_correction[2]);
    EXPECT_EQ(form.Model().Correction_Step, 1000);
    EXPECT_EQ(form.Lbl_hms_correction[2]->palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_TRUE(form.Lbl_hms_correction[2]->autoFillBackground());

    QPushButton* up = form.Cmd_time[0];
    const QPointF at(up->rect().center());
    // Queued before the press is sent, because the press holds on and runs events until the button
    // comes up; without a waiting release nothing here would end the hold. postEvent takes
    // ownership, so the event must come from new.
    QCoreApplication::postEvent(up, new QMouseEvent(QEvent::MouseButtonRelease, at, up->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    mouse(up, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(up->isDown());
    EXPECT_EQ(Stored_Correction(path), 1000);
    EXPECT_EQ(texts(form.Lbl_hms_correction), (QStringList{"00", "00", "01", "00"}));
    EXPECT_EQ(texts(form.Lbl_hms_corrected), (QStringList{"10", "00", "01", "00"}));
    // A start moved one second later shortens the boat's time: 125000 - 1000 = 124000.
    EXPECT_EQ(form.Lbl_result_time[0]->text().toStdString(), Display_Mill_Time(124000, false));

    // A right click on a digit resets the correction and stores that.
    click(form.Lbl_hms_correction[0], Qt::RightButton);
    EXPECT_EQ(Stored_Correction(path), 0);
    EXPECT_EQ(form.Model().Correction_Step, 0);
    EXPECT_EQ(form.Lbl_result_time[0]->text().toStdString(), Display_Mill_Time(125000, false));

    // A click on the recorded start clears a selection.
    click(form.Lbl_hms_correction[1]);
    click(form.Lbl_hms[1]);
    EXPECT_EQ(form.Model().Correction_Step, 0);
}

}  // namespace
}  // namespace kv::test

#include "results/Frm_results.h"

#include "platform/key_state.h"
#include "results/result_csv.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/system_queries.h"
#include "support/text_codec.h"
#include "support/text_helpers.h"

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
    void SetUp() override {
        ResultsWindowTest::SetUp();
        window_.emplace(recording(), print);
        heat_.emplace(recording(), lane_marks, main_window, *window_);
        window_->Connect(*heat_, main_window);
    }
    void TearDown() override {
        if (window_->Model().Loaded()) window_->Model().Unload();
        heat_.reset();
        window_.reset();
        ResultsWindowTest::TearDown();
    }
    // The window at its first use: loaded.
    Frm_results& form() {
        window_->Loaded_Model();
        return *window_;
    }
    Frm_results& unloaded_form() { return *window_; }
    Heat_Results& heat() { return *heat_; }

    static bool menu_shown(QMenu* menu) { return menu->menuAction()->isVisible(); }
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
    Frm_results& form = this->form();
    form.show();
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
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(form.Lbl_result_rank[i]->y(), 160 + 25 * i) << i;  // 2400 twips, then 375 apart
        EXPECT_EQ(form.Lbl_result_time[i]->x(), 72);                  // 1080 twips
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
    EXPECT_THROW(form.Set_Row(12, {}), RuntimeError);
}

TEST_F(FrmResultsTest, CtrlHeldAtTheLoadShowsTheDebugMenu) {
    EXPECT_FALSE(menu_shown(form().menu_debug));
    form().Model().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(unloaded_form().Model().Loaded());

    keys.press(platform::VK_CONTROL);
    EXPECT_TRUE(menu_shown(form().menu_debug));
    EXPECT_TRUE(menu_shown(form().menu_form));
}

TEST_F(FrmResultsTest, AClickOnAPlaceLabelJumpsThroughTheMainWindow) {
    open_recording();
    Frm_results& form = this->form();
    heat().Place_Results(1) = {2, 41230, 0, 20};
    heat().Place_Results(2) = {4, 41500, 0, 27};
    main_calls.clear();
    click(form.Lbl_result_lane[1]);  // only the place column reacts
    EXPECT_THAT(main_calls, ::testing::IsEmpty());
    click(form.Lbl_result_rank[1]);
    EXPECT_THAT(main_calls, ElementsAre("Set_Slider_Value(27)", "Slider_play_Scroll", "Set_Focus", "Print_Place_string(2)",
                                        "SliderPlay_Focus"));
}

TEST_F(FrmResultsTest, AnExportWritesWhatTheRowsShow) {
    const std::string folder = temp_path("root/export");
    QDir().mkpath(QString::fromStdString(folder));
    Write_Ini("Canoe", "export_folder", folder, Ini_file_path);
    open_recording();
    Rank_From_File(heat());
    Frm_results& form = this->form();
    EXPECT_EQ(form.Lbl_export_folder->text().toStdString(), folder);
    const std::vector<Result_Row> rows = {{"1", "2", " 00:41,23", "+0,00"}, {"2", "4", " 00:41,23", "+0,00"},
                                          {"3", "6", " 00:42,01", "+0,78"}, {"4", "1", "DSQ", ""},
                                          {"5", "3", "DNS", ""},            {"6", "5", "DNF", ""}};
    for (size_t i = 0; i < rows.size(); ++i) form.Set_Row(static_cast<int16_t>(i), rows[i]);
    form.Set_Text("Lbl_heat", "12");
    form.Cmd_export->click();

    const std::string path = folder + "/KV_Result_Heat12.csv";
    std::vector<Result_Row> shown = rows;
    shown.resize(12);
    const CSV_Header header{"Spring Regatta", "12", recording().Capture_time(), Get_Computer_Name()};
    EXPECT_EQ(Read_File_Bytes(path), Utf8_To_Latin1(Result_CSV_Text(header, shown)));
    EXPECT_FALSE(form.Frm_export_mess->isHidden());
    // The text box shows the message's line break as a new line.
    EXPECT_EQ(form.Text_export_mess->toPlainText().toStdString(), "Exported results to file:\n" + path);
    form.Cmd_result_export_OK->click();
    EXPECT_TRUE(form.Frm_export_mess->isHidden());
}

TEST_F(FrmResultsTest, TheFormatOptionsAreStored) {
    Frm_results& form = this->form();
    form.Opt_exp_format[2]->click();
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
    EXPECT_FALSE(form.Model().Loaded());
    EXPECT_FALSE(IsLoaded("Frm_results"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Read_Ini("windowpos", "Frm_results", Ini_file_path, ""), "12750,150,0,0");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The heat asks the window: it is loaded again, with its rows made anew and filled.
    heat().Clear_Results();
    EXPECT_TRUE(form.Model().Loaded());
    EXPECT_EQ(form.Row_Count(), 12);
    EXPECT_EQ(form.findChildren<QLabel*>("Lbl_result_rank").size(), 12);
    EXPECT_EQ(form.Row(0), Result_Row{});  // the heat's clear came after the load's fill
    heat().Fill_Results();
    EXPECT_EQ(form.Row(0).lane, "3");
}

TEST_F(FrmResultsTest, ClosingTheWindowUnloadsIt) {
    form().close();
    EXPECT_FALSE(unloaded_form().Model().Loaded());
    EXPECT_FALSE(IsLoaded("Frm_results"));
}

TEST_F(FrmResultsTest, TheWindowLoadsOnItsFirstUseAndNotBefore) {
    EXPECT_FALSE(unloaded_form().Model().Loaded());
    EXPECT_EQ(unloaded_form().Row_Count(), 1);  // row 0 as designed
    Results_Window& asked = unloaded_form();
    EXPECT_FALSE(asked.Visible());
    EXPECT_TRUE(unloaded_form().Model().Loaded());
    EXPECT_EQ(unloaded_form().Row_Count(), 12);
    EXPECT_EQ(unloaded_form().pos(), QPoint(833, 0));
}

}  // namespace
}  // namespace kv::test

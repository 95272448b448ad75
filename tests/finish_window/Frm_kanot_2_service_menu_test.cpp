// The Specials menu, the Debug menu and the file properties window in the real photo-finish
// window.
#include "finish_window/Form_properties.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/Picture_Box.h"
#include "finish_window_test_fixture.h"
#include "marked_heat_recordings.h"
#include "recording/cls_AVI_handler.h"
#include "support/Form_LCS_preview.h"
#include "support/globals.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// Each test starts with a window that is loaded, without a call to show(), and with no recording
// open; a test that needs one calls open_heat(). The window works on the fixture's recording, so
// the recording has to exist first and be released last.
class FrmKanot2SpecialsTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        recording.emplace();
        create_settings_file();
        windows = std::make_unique<Finish_Window_With_Logs>(*recording);
        // A fatal failure in SetUp keeps googletest from running the test body, so no test goes on
        // with a window that failed to load.
        ASSERT_TRUE(windows->form.Form_Load(""));
    }
    void TearDown() override {
        windows.reset();
        // No event loop runs here, so windows discarded with a deferred delete are still waiting.
        // They are sent off now, while the recording exists, and do not reach into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        FinishWindowTest::TearDown();
    }
    Frm_kanot_2& form() { return windows->form; }
    std::string open_heat() {
        const std::string path = temp_path("root/final A.qd2");
        Write_Heat(path, 4);
        form().Open_Recording(path);
        // Only a non-fatal check is possible, because a function that returns a value cannot use
        // ASSERT. Tests that depend on the open file show a failure here and still run on.
        EXPECT_TRUE(recording->File_open());
        return path;
    }
    // The captions of a menu's entries that show, separators as "-".
    static std::vector<std::string> shown_entries(QMenu* menu) {
        std::vector<std::string> captions;
        // Hidden entries are left out, so a command that is no longer offered makes the lists
        // below differ. Separators are kept, so the grouping is compared too.
        for (QAction* action : menu->actions())
            if (action->isVisible()) captions.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return captions;
    }
    // The entry in the menu bar is the menu's action; QMenu::isVisible() would only tell whether
    // the menu is popped up at the moment.
    static bool menu_shown(QMenu* menu) { return menu->menuAction()->isVisible(); }

    std::optional<cls_AVI_handler> recording;
    std::unique_ptr<Finish_Window_With_Logs> windows;
};

// The comparison is exact: an added, missing, renamed or moved entry fails, and so does a shifted
// separator.
TEST_F(FrmKanot2SpecialsTest, TheSpecialsMenuOffersEveryCommand) {
    EXPECT_THAT(shown_entries(form().menu_specials),
                ElementsAreArray({"Toggle Showgoalline", "Toggle rotated", "Toggle Flip Lanemarks", "Toggle Lanes locked",
                                  "Set Local heat start", "-", "Set heat ID", "Set event", "Set event name",
                                  "Set lanenums", "Set Heat start", "-", "File properties", "Convert file", "Delete file",
                                  "-", "Associate_qd2", "Rename ini file", "printer test", "Misbehave"}));
    EXPECT_EQ(form().item_convert->objectName(), "item_convert");
    // "Save lanes" has nothing to do and is not offered.
    EXPECT_FALSE(form().item_save_lanes->isVisible());
}

TEST_F(FrmKanot2SpecialsTest, TheDebugMenuCarriesTheDevelopmentAids) {
    EXPECT_THAT(shown_entries(form().menu_debug),
                ElementsAreArray({"Run intro", "Rotated", "Set rotated", "Play deinterlaced", "Show frame",
                                  "Hide large_picture", "Refresh", "Display X,Y", "Display positions", "DV_extra_len",
                                  "Export form", "Rename File", "Fullscreen", "Clear ranks", "Browse for folder",
                                  "Test Copy", "Debug_Stop", "Assert False", "Step forward", "Taskbar", "Test_lane",
                                  "Test tracing", "Update event name"}));
    EXPECT_THAT(shown_entries(form().item_set_rotated), ElementsAreArray({"True", "False"}));
}

// The signal is emitted by hand in place of opening the menu. Ctrl counts at the moment of
// opening, and the third opening, without Ctrl, shows that the menu is not hidden again.
TEST_F(FrmKanot2SpecialsTest, OpeningHelpWithCtrlHeldShowsTheSpecialsMenuForGood) {
    emit form().menu_help->aboutToShow();
    EXPECT_FALSE(menu_shown(form().menu_specials));
    keys.press(platform::VK_CONTROL);
    emit form().menu_help->aboutToShow();
    keys.release(platform::VK_CONTROL);
    EXPECT_TRUE(menu_shown(form().menu_specials));
    emit form().menu_help->aboutToShow();
    EXPECT_TRUE(menu_shown(form().menu_specials));
}

TEST_F(FrmKanot2SpecialsTest, TheAboutBoxsSwitchShowsTheSpecialsMenu) {
    form().Show_Specials_Menu();
    EXPECT_TRUE(menu_shown(form().menu_specials));
}

TEST_F(FrmKanot2SpecialsTest, ToggleLanesLockedChangesTheFileAndItsCheckMarkShowsTheFile) {
    const std::string path = open_heat();  // locked
    ASSERT_TRUE(form().item_Toggle_lanes_locked->isChecked());
    form().item_Toggle_lanes_locked->trigger();
    EXPECT_FALSE(form().item_Toggle_lanes_locked->isChecked());
    // A second handler reads the recording from disk, so the change has to be in the file and not
    // just in the memory of the handler the window uses.
    cls_AVI_handler fresh;
    ASSERT_TRUE(fresh.Open_File(path));
    EXPECT_FALSE(fresh.Lanes_locked());
}

TEST_F(FrmKanot2SpecialsTest, WithNoRecordingOpenToggleLanesLockedKeepsItsCheckMark) {
    // Triggering a checkable action flips its tick before any handler runs, so the tick has to be
    // put back. Both starting states are needed: a handler that just cleared the tick would pass
    // with false and fail with true.
    for (const bool checked : {false, true}) {
        form().item_Toggle_lanes_locked->setChecked(checked);
        form().item_Toggle_lanes_locked->trigger();
        EXPECT_EQ(form().item_Toggle_lanes_locked->isChecked(), checked);
    }
}

TEST_F(FrmKanot2SpecialsTest, FilePropertiesShowsTheReportWithTheFocusOnOk) {
    const std::string path = open_heat();
    form().item_file_properties->trigger();
    Form_properties* window = form().Properties_Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Kelvaron File properties");
    EXPECT_THAT(window->Text(), HasSubstr("File name = " + path + "\nNumber of DV frames = 4\n"));
    EXPECT_EQ(window->focusWidget(), window->Command_OK);
    EXPECT_EQ(window->Text_properties->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(window->Text_properties->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

TEST_F(FrmKanot2SpecialsTest, OkDiscardsTheWindowAndTheNextReportComesInAFreshOne) {
    open_heat();
    form().item_file_properties->trigger();
    // The QPointer turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<Form_properties> first = form().Properties_Window();
    // Text left over from a reused window would give itself away in the second report.
    first->Text_properties->setPlainText("typed over");
    first->Command_OK->click();
    // The click only schedules the deletion; it happens when the posted event is sent here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(form().Properties_Window(), nullptr);

    // The answer has to be ready before the trigger, because the command asks for its input while
    // it runs. The changed event name then has to turn up in the new report.
    dialogs.answer_input("Event", "Autumn Cup");
    form().item_set_event->trigger();
    form().item_file_properties->trigger();
    ASSERT_NE(form().Properties_Window(), nullptr);
    EXPECT_THAT(form().Properties_Window()->Text(), HasSubstr("Event name: Autumn Cup\n"));
}

TEST_F(FrmKanot2SpecialsTest, PrintPutsTheTextOnThePrintTargetAndTheFocusOnOk) {
    open_heat();
    form().item_file_properties->trigger();
    Form_properties* window = form().Properties_Window();
    window->Command_Print->click();
    // No print target was chosen in this test, so the text goes to the preview window.
    EXPECT_TRUE(windows->print.Print_Preview_Window().isVisible());
    EXPECT_EQ(window->focusWidget(), window->Command_OK);
}

TEST_F(FrmKanot2SpecialsTest, PrintWithoutAPrinterSaysSoAndTheWindowStays) {
    open_heat();
    form().item_file_properties->trigger();
    windows->print.Opt_printer_Click(1);  // the printer, with none installed
    dialogs.answer_message("No printer availible", platform::vbOK);
    form().Properties_Window()->Command_Print->click();
    EXPECT_TRUE(form().Properties_Window()->isVisible());
}

TEST_F(FrmKanot2SpecialsTest, ACtrlClickOnTheShutterLabelReportsADivisionByZero) {
    // The events go straight to the label and carry no modifier. Ctrl comes from the fixture's
    // simulated keys instead, so the same click serves for both cases.
    const auto click_shutter = [&] {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, form().Label3->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, form().Label3->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(form().Label3, &press);
        QCoreApplication::sendEvent(form().Label3, &release);
    };
    click_shutter();
    EXPECT_TRUE(take_error_reports().empty());
    keys.press(platform::VK_CONTROL);
    click_shutter();
    keys.release(platform::VK_CONTROL);
    const std::vector<std::string> reports = take_error_reports();
    // The count is asserted fatally, since the next line indexes the first report.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("item_misbehave_Click of Form frm_kanot_2"));
}

TEST_F(FrmKanot2SpecialsTest, HideLargePictureHidesAndShowsTheFieldPicture) {
    // isHidden() looks at the picture's own state, whereas isVisible() would also be false for as
    // long as the window is not shown. If the picture starts unhidden, shown is true: the first
    // trigger has to give isHidden() true, the second false.
    const bool shown = !form().Picture_large->isHidden();
    form().item_hide_large_picture->trigger();
    EXPECT_EQ(form().Picture_large->isHidden(), shown);
    form().item_hide_large_picture->trigger();
    EXPECT_EQ(form().Picture_large->isHidden(), !shown);
}

TEST_F(FrmKanot2SpecialsTest, ShowFrameDrawsTheFrameOfHalfTheSlidersField) {
    open_heat();
    // Field 5 tells the rounding apart: 5 / 2 = 2.5 goes to the even 2, while rounding up would
    // give frame 3, the frame that field 5 belongs to at two fields a frame.
    form().Set_Slider_Value(5);  // frame 2 (2.5 rounded half to even)
    form().item_show_frame->trigger();
    EXPECT_EQ(recording->Frame_in_store(), 2);
}

TEST_F(FrmKanot2SpecialsTest, FullscreenTicksAndUnticks) {
    form().item_fullscreen->trigger();
    EXPECT_TRUE(form().item_fullscreen->isChecked());
    // The tick alone would not prove anything about the window, so the frameless flag is checked
    // along with it in both directions.
    EXPECT_TRUE(form().windowFlags() & Qt::FramelessWindowHint);
    form().item_fullscreen->trigger();
    EXPECT_FALSE(form().item_fullscreen->isChecked());
    EXPECT_FALSE(form().windowFlags() & Qt::FramelessWindowHint);
    // Back in its frame, still without a Close command.
    EXPECT_FALSE(form().windowFlags() & Qt::WindowCloseButtonHint);
}

}  // namespace
}  // namespace kv::test

/*
 * Checks the main window from its construction through loading, layout, focus and menus to the
 * exit. Tests of names, captions and nested frames build a bare form, while the others write a
 * settings file first and then call load(), which puts the window between logging companions.
 * Results are read from the widgets, from the log of calls to the companion windows and from
 * global drawing state such as the overlay and the option switches. Where focus or activation
 * matters, the window is shown and events are pumped by hand, since no event loop runs.
 */
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Option_Check_Box.h"
#include "finish_window/close_command.h"
#include "finish_window/Picture_Box.h"
#include "finish_window_test_fixture.h"
#include "support/globals.h"
#include "support/loaded_forms.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// Unlike a fixture that loads in SetUp, this one leaves loading to the test, because the settings
// have to be on disk before Form_Load runs. The recording is made for every test, as both the bare
// form and the loaded window are built on it.
class FrmKanot2Test : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        recording.emplace();
    }
    void TearDown() override {
        // The windows were built on the recording, so they go before it.
        windows.reset();
        recording.reset();
        FinishWindowTest::TearDown();
    }
    // The window connected, with the results window and the companion windows as logs, and loaded.
    Frm_kanot_2& load(const std::string& command_line = "") {
        // The returned form belongs to windows and is valid until TearDown or a further load().
        // The logo test depends on the settings being written before this point.
        windows = std::make_unique<Finish_Window_With_Logs>(*recording);
        EXPECT_TRUE(windows->form.Form_Load(command_line));
        return windows->form;
    }
    // Returns the live log rather than a copy, so a test can clear it just before the action it
    // wants to observe.
    std::vector<std::string>& results_calls() { return windows->companion_calls; }
    static bool menu_shown(QMenu* menu) { return menu->menuAction()->isVisible(); }

    std::optional<cls_AVI_handler> recording;
    // Serves only the forms that tests build directly; a loaded window uses the print state inside
    // windows.
    Print_State print;
    std::unique_ptr<Finish_Window_With_Logs> windows;
};

TEST_F(FrmKanot2Test, EveryControlAndMenuCarriesItsName) {
    // The form is not loaded here, so names, captions, ticks and the timer interval have to be in
    // place after construction alone.
    Frm_kanot_2 form(*recording, print);
    EXPECT_EQ(form.objectName(), "Frm_kanot_2");
    for (const char* name :
         {"Picture_large", "Pict_lane_result", "Pict_temp", "Picture_logo", "frm_DV_AUX", "Label3", "Lbl_exp_time",
          "Lbl_cam_time", "Lbl_capture_time", "Lbl_filesize", "Frm_options", "Chk_Show_lanemarks", "Chk_Flip_Lanemarks",
          "Chk_reverse_lanes", "Chk_Show_Goalline", "Chk_invert_goalline", "Frm_time", "Label_heatID", "lbl_starttime",
          "Label_start_time", "Label5", "Lbl_elapsed_time", "Label6", "Lbl_delta_time", "Lbl_frameno", "Pict_heat_time",
          "Frm_play", "Slider_play", "Cmd_play", "Timer_keyb_event", "menu_form", "item_open", "item_Open_Newest_Root",
          "item_Open_Newest", "item_open_last", "item_close", "item_zoom", "item_play", "item_marathon",
          "item_video_capture", "item_exit", "menu_settings", "item_ange_match", "item_select_logo_file", "menu_debug",
          "menu_help", "item_about", "menu_specials", "menu_result"})
        EXPECT_NE(form.findChild<QObject*>(name), nullptr) << name;
    // The entries share one object name, so findChild above would be satisfied by a single one;
    // the number needs its own check.
    EXPECT_EQ(form.findChildren<QAction*>("item_Open_Newest").size(), 4);
    EXPECT_EQ(form.Chk_Show_lanemarks->text(), "Show lane markers");
    EXPECT_TRUE(form.Chk_Show_lanemarks->isChecked());
    EXPECT_TRUE(form.Chk_Show_Goalline->isChecked());
    EXPECT_FALSE(form.Chk_Flip_Lanemarks->isChecked());
    EXPECT_EQ(form.Slider_play->toolTip(), "Scrolls the video file");
    EXPECT_EQ(form.item_exit->shortcut(), QKeySequence("Ctrl+X"));
    // In milliseconds: one tick a minute.
    EXPECT_EQ(form.Timer_keyb_event->interval(), 60000);
}

// The turned layout is the one used with no recording open. The expected width starts from 816 *
// 15 + 250 = 12490 twips, which at 15 twips a pixel is 832.7, rounded to 833; to it comes whatever
// frm_DV_AUX has grown beyond 230 pixels.
TEST_F(FrmKanot2Test, TheStartUpLaysOutTheTurnedPictureAndHidesTheMenus) {
    create_settings_file();
    Frm_kanot_2& form = load();
    EXPECT_EQ(form.windowTitle(), "Kelvaron");
    EXPECT_EQ(form.Picture_large->geometry(), QRect(0, 0, 576, 720));
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge. The
    // play frame ends level with the picture at 720.
    EXPECT_EQ(form.Frm_play->geometry().bottom() + 1, 720);
    // Ten pixels to the right of the 576 wide picture.
    EXPECT_EQ(form.frm_DV_AUX->x(), 586);
    EXPECT_EQ(form.height(), 720 + 65);
    // (816 * 15 + 250) twips, and wider by what the panels need to show their values whole.
    EXPECT_EQ(form.width(), 833 + form.frm_DV_AUX->width() - 230);
    // The overlay has to match the picture's size in both directions, as it is drawn over it.
    EXPECT_EQ(Overlay_DIB().Width(), 576);
    EXPECT_EQ(Overlay_DIB().Height(), 720);
    EXPECT_FALSE(form.Chk_reverse_lanes->isEnabled());
    EXPECT_FALSE(form.item_video_capture->isVisible());
    EXPECT_FALSE(form.item_ange_match->isVisible());
    EXPECT_FALSE(form.item_open_last->isVisible());
    EXPECT_TRUE(form.item_select_logo_file->isVisible());
    EXPECT_TRUE(menu_shown(form.menu_form));
    EXPECT_TRUE(menu_shown(form.menu_help));
    EXPECT_FALSE(menu_shown(form.menu_debug));
    EXPECT_FALSE(menu_shown(form.menu_specials));
    EXPECT_FALSE(menu_shown(form.menu_result));
    // The box is exactly as wide as this sample text in its own font, so the expected value is
    // measured, not fixed, and holds with other fonts.
    EXPECT_EQ(form.Pict_heat_time->width(), QFontMetrics(form.Pict_heat_time->font()).horizontalAdvance("-11.22.33"));
    EXPECT_TRUE(form.Timer_keyb_event->isActive());
    // No Close command of its own: File > Exit ends the program.
    EXPECT_FALSE(Has_Window_Close_Command(&form));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowCloseButtonHint);
    // No event logo: the logo box is hidden.
    EXPECT_EQ(windows->print.Event_Logo_Path, "N/A");
    EXPECT_FALSE(windows->print.Event_Logo_Loaded);
    EXPECT_TRUE(form.Picture_logo->isHidden());
}

// Going from turned to upright makes the picture lower, 576 instead of 720, yet the height stays
// at 720 + 65 = 785. The expected width starts from 960 * 15 + 250 = 14650 twips, or 976.7 pixels,
// rounded to 977.
TEST_F(FrmKanot2Test, TheUprightLayoutAfterTheTurnedOneKeepsTheWindowsHeight) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.State().Rotated_View = false;
    form.Arrange_layout(false);
    EXPECT_EQ(form.Picture_large->geometry(), QRect(0, 0, 720, 576));
    EXPECT_EQ(form.height(), 785);
    // (960 * 15 + 250) twips, and wider by what the panels need to show their values whole.
    EXPECT_EQ(form.width(), 977 + form.frm_DV_AUX->width() - 230);
    // A gap of five pixels below the frame above; the one added first makes up for bottom() being
    // the last row inside.
    EXPECT_EQ(form.Picture_logo->y(), form.Frm_options->geometry().bottom() + 1 + 5);
    EXPECT_EQ(form.Frm_play->y(), form.Frm_time->geometry().bottom() + 1 + 5);
    EXPECT_EQ(Overlay_DIB().Width(), 720);
}

TEST_F(FrmKanot2Test, ShownTheWindowDocksTheResultsWindowAndTakesTheFirstActivation) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    form.activateWindow();
    // Activation arrives through events, so they are pumped until it is seen. The limit of 20
    // rounds lets a failing test end instead of hanging.
    for (int i = 0; i < 20 && !Main_Window_Activated; ++i) QApplication::processEvents();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.pos(), QPoint(0, 0));
    // Fatal, because the next two lines index the log.
    ASSERT_GE(results_calls().size(), 2u);
    EXPECT_EQ(results_calls()[0], "results show");
    // The results window starts at the first column past the frame, window border included. It is
    // shown first and placed second.
    EXPECT_EQ(results_calls()[1], "results left " + std::to_string(form.frameGeometry().right() + 1));
    EXPECT_TRUE(Main_Window_Activated);
    EXPECT_TRUE(form.State().Intro_Shown);
    EXPECT_EQ(QApplication::focusWidget(), form.Slider_play);
}

TEST_F(FrmKanot2Test, TheOverlayTextsScratchBoxStaysHiddenInTheShownWindow) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    QApplication::processEvents();
    // Children of an unshown window all report false, so this check proves that the next one says
    // something about the scratch box itself.
    EXPECT_TRUE(form.Frm_time->isVisible());
    EXPECT_FALSE(form.Pict_heat_time->isVisible());
    // The "Time" frame holds its labels whole and nothing under the last one.
    EXPECT_LE(form.Lbl_frameno->geometry().bottom(), form.Frm_time->height());
    // With the check before it this bounds the frame from both sides: the last label fits inside,
    // and fewer than 20 pixels are left below it.
    EXPECT_LT(form.Frm_time->height() - form.Lbl_frameno->geometry().bottom(), 20);
}

TEST_F(FrmKanot2Test, MinimisingHidesTheResultsWindow) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    // The companion is only a log, so its visible state is set by hand to give minimising
    // something to hide.
    windows->results_window.visible = true;
    // Drops the calls made while loading and showing, so that a match below can only come from
    // minimising.
    results_calls().clear();
    form.showMinimized();
    QApplication::processEvents();
    EXPECT_THAT(results_calls(), ::testing::Contains("results hide"));
}

TEST_F(FrmKanot2Test, TheOptionBoxesSetTheDrawingSwitches) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.Chk_Show_lanemarks->click();
    EXPECT_FALSE(Show_Lane_Marks);
    form.Chk_Show_lanemarks->click();
    EXPECT_TRUE(Show_Lane_Marks);
    form.Chk_invert_goalline->click();
    EXPECT_TRUE(Invert_Goal_Line);

    // A mouse click on "Flip lane markers" ticks it before the redraw that its release runs.
    form.show();
    // click() would not show the order of tick and release, so this part sends a press and a
    // release of its own to the middle of the box.
    const QPointF centre(form.Chk_Flip_Lanemarks->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, centre, form.Chk_Flip_Lanemarks->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, form.Chk_Flip_Lanemarks->mapToGlobal(centre),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    bool ticked_at_release = false;
    // The tick is sampled inside the mouse_up handler. Reading it after the release had returned
    // would pass even if the tick came too late for the redraw.
    QObject::connect(form.Chk_Flip_Lanemarks, &Option_Check_Box::mouse_up, &form,
                     [&] { ticked_at_release = form.Chk_Flip_Lanemarks->isChecked(); });
    QApplication::sendEvent(form.Chk_Flip_Lanemarks, &press);
    QApplication::sendEvent(form.Chk_Flip_Lanemarks, &release);
    EXPECT_TRUE(ticked_at_release);
}

TEST_F(FrmKanot2Test, TheNewestFilesSubmenuRefreshesWhenItOpens) {
    create_settings_file();
    Frm_kanot_2& form = load();
    emit form.item_Open_Newest_Root->aboutToShow();
    // Children are found in the order in which they were added, so index 0 is the top entry of the
    // list.
    const auto items = form.findChildren<QAction*>("item_Open_Newest");
    EXPECT_EQ(items[0]->text(), "[no files]");
    EXPECT_EQ(items[1]->text(), "");
    EXPECT_TRUE(items[0]->isVisible());
    // The entries without a file are hidden: they would do nothing.
    EXPECT_FALSE(items[1]->isVisible());
    EXPECT_FALSE(items[3]->isVisible());
}

TEST_F(FrmKanot2Test, TheCameraTimeIsShownWhole) {
    create_settings_file();
    Frm_kanot_2& form = load();
    // A full date and time is set by hand, since no recording is open to supply one.
    form.Lbl_cam_time->setText("2010-06-12 10:31:43");
    const QFontMetrics metrics(form.Lbl_cam_time->font());
    // The text has to fit in the label and, in the next check, the label in its panel; either one
    // alone could still leave the time cut off.
    EXPECT_LE(metrics.horizontalAdvance(form.Lbl_cam_time->text()), form.Lbl_cam_time->width());
    EXPECT_LE(form.Lbl_cam_time->geometry().right(), form.frm_DV_AUX->contentsRect().right());
}

TEST_F(FrmKanot2Test, ANewestFileNameShowsItsAmpersandAsItself) {
    Frm_kanot_2 form(*recording, print);
    Newest_Items items;
    items[0].caption = "K1 Men & Women.qd2";
    form.Show_Newest_Menu_Items(items);
    // Qt reads a single ampersand in a menu text as the mark of a shortcut letter, so it is
    // doubled for display. Reading the entries back has to undo this, because the caption is the
    // plain file name.
    EXPECT_EQ(form.item_Open_Newest[0]->text(), "K1 Men && Women.qd2");
    EXPECT_EQ(form.Newest_Menu_Items()[0].caption, "K1 Men & Women.qd2");
}

TEST_F(FrmKanot2Test, AClickOnTheBackgroundGivesTheSliderTheFocus) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    form.activateWindow();
    // QApplication::focusWidget() is null unless a window of the program is active, so activation
    // is awaited first.
    for (int i = 0; i < 20 && !form.isActiveWindow(); ++i) QApplication::processEvents();
    const auto click = [&](QPoint at) {
        QWidget* client = form.centralWidget();
        // The click goes to the child under the point, or to the client area itself where there is
        // none, and the point is converted to that widget's coordinates.
        QWidget* target = client->childAt(at) ? client->childAt(at) : client;
        const QPointF local = target->mapFrom(client, at);
        QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    };
    // The focus is moved away before each click; otherwise the slider might have it already and
    // the check would pass without the click.
    form.Cmd_play->setFocus();
    click(QPoint(100, 100));  // on the field picture: its release keeps the focus on the slider
    EXPECT_EQ(QApplication::focusWidget(), form.Slider_play);
    form.Cmd_play->setFocus();
    // The picture ends at x 576 and the panels begin at 586, so 580 lies in the strip between
    // them.
    click(QPoint(580, 300));  // between the picture and the side panels
    EXPECT_EQ(QApplication::focusWidget(), form.Slider_play);
}

TEST_F(FrmKanot2Test, EnableFrameReachesNestedFrames) {
    Frm_kanot_2 form(*recording, print);
    // Frm_play owns the nested group and, through it, the button, so both are destroyed with the
    // form.
    auto* nested = new QGroupBox("Nested", form.Frm_play);
    nested->setObjectName("Frm_nested");
    auto* button = new QPushButton("Go", nested);
    button->setObjectName("Cmd_nested");
    form.EnableFrame(form.Frm_play, false);
    EXPECT_TRUE(form.Frm_play->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(form.Slider_play->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(nested->testAttribute(Qt::WA_Disabled));
    EXPECT_TRUE(button->testAttribute(Qt::WA_Disabled));
    // A neighbouring frame must not be affected.
    EXPECT_FALSE(form.Frm_options->testAttribute(Qt::WA_Disabled));
    form.EnableFrame(form.Frm_play, true);
    // In Qt a widget that was disabled by a call of its own stays disabled when its parent is
    // enabled again, so the way back has to reach the innermost button too.
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(FrmKanot2Test, TheSliderTakesTheFocusOnlyWhileItIsVisible) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    form.activateWindow();
    for (int i = 0; i < 20 && !form.isActiveWindow(); ++i) QApplication::processEvents();
    form.Cmd_play->setFocus();
    // Hidden, the slider must be passed over without an error. Which widget has the focus instead
    // is left open, hence the comparison for inequality.
    form.Slider_play->hide();
    form.SliderPlay_Focus();
    EXPECT_NE(QApplication::focusWidget(), form.Slider_play);
    form.Slider_play->show();
    form.SliderPlay_Focus();
    EXPECT_EQ(QApplication::focusWidget(), form.Slider_play);
}

TEST_F(FrmKanot2Test, TheEventLogoIsScaledIntoTheLogoBox) {
    const std::string logo = temp_path("root/logo.png");
    // At 242 by 50 the logo is twice as wide for its height as the box. Fitted to the box's width
    // it covers the top half, so row 10 falls on it and row 40 below it.
    QImage picture(242, 50, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(QString::fromStdString(logo)));
    create_settings_file("[Canoe]\r\nevent_logo=" + logo + "\r\n");
    Frm_kanot_2& form = load();
    EXPECT_TRUE(windows->print.Event_Logo_Loaded);
    EXPECT_FALSE(form.Picture_logo->isHidden());
    const QImage drawn = form.Picture_logo->Drawing();
    EXPECT_EQ(QColor(drawn.pixel(60, 10)), QColor(Qt::red));
    // Alpha is compared, not colour, because the part that was never drawn on is transparent.
    EXPECT_EQ(qAlpha(drawn.pixel(60, 40)), 0);  // half the box's height stays empty
}

TEST_F(FrmKanot2Test, FileExitAsksAndClosesTheWindow) {
    create_settings_file();
    Frm_kanot_2& form = load();
    form.show();
    // The question is answered with OK in advance, as the exit command waits for the reply before
    // it closes anything.
    dialogs.answer_message("Exiting Kelvaron, are you sure?", platform::vbOK);
    form.item_exit->trigger();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(form.Model().Loaded());
    // Closing has to unload the window as well as hide it, so the model and the list of loaded
    // forms are checked besides the visibility.
    EXPECT_EQ(Loaded_Forms::Count(), 0u);
    // The windows that live on hidden (the results window, the preview, the error report) do
    // not keep the program running: its event loop is ended.
    EXPECT_EQ(program_end.event_loop_codes(), std::vector<int>{0});
}

}  // namespace
}  // namespace kv::test

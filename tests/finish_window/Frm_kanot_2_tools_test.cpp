// Playback and the operator's tools in the real window, offscreen: playing a generated heat, the
// magnifier drawn into the picture with its pointer, a marker dragged by the mouse, the logo
// chosen from the Settings menu, the intro's steps and timings on a clock that records them,
// the keep-awake timer, and the window's small members.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/Module_canoe.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/press_dispatch.h"
#include "finish_window_test_fixture.h"
#include "generator/test_pattern.h"
#include "marked_heat_recordings.h"
#include "platform/picture_view.h"
#include "support/globals.h"
#include "support/settings.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

const QColor Zoom_Yellow(255, 255, 16);
const QColor Marker_Outline(120, 120, 120);

class FrmKanot2ToolsTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        create_settings_file();
    }
    void TearDown() override {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        windows.reset();
        recording.reset();
        FinishWindowTest::TearDown();
    }
    // The window loaded and shown, with a heat of `frames` frames open when the header is given.
    Frm_kanot_2& load(std::optional<tools::Header_Spec> header = Heat_Header(), int64_t frames = 25) {
        std::string command_line;
        if (header) {
            const std::string path = temp_path("root/heat.qd2");
            Write_Heat(path, frames, *header);
            command_line = "\"" + path + "\"";
        }
        recording.emplace();
        windows = std::make_unique<Finish_Window_With_Logs>(*recording);
        form = &windows->form;
        EXPECT_TRUE(form->Form_Load(command_line));
        form->show();
        QApplication::processEvents();
        return *form;
    }
    QImage picture() const { return form->Picture_large->Shown_Image(); }
    void mouse(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, QPointF at) {
        QMouseEvent event(type, at, form->Picture_large->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(form->Picture_large, &event);
    }

    std::optional<cls_AVI_handler> recording;
    std::unique_ptr<Finish_Window_With_Logs> windows;
    Frm_kanot_2* form = nullptr;
};

TEST_F(FrmKanot2ToolsTest, PlayShowsEveryFrameAndEndsOnTheLastFieldWithPlayEnabled) {
    Frm_kanot_2& window = load();
    const uint32_t start = clock.tick_ms();
    window.Cmd_play->click();
    EXPECT_EQ(clock.tick_ms() - start, 1000u);
    EXPECT_EQ(window.Slider_play->value(), 50);
    EXPECT_EQ(window.Lbl_frameno->text(), "0050");
    EXPECT_TRUE(window.Cmd_play->isEnabled());
    // The last field is shown under the overlay.
    EXPECT_EQ(recording->Current_Frame(), 25);
    EXPECT_TRUE(Near(picture().pixel(650, 20), tools::test_pattern::Field_2_Colour));
    EXPECT_EQ(Colour_At(picture(), 88, 140), Marker_Outline);
}

TEST_F(FrmKanot2ToolsTest, FilePlayRunsThePlayButtonsPlayback) {
    Frm_kanot_2& window = load(Heat_Header(), 5);
    window.item_play->trigger();
    EXPECT_EQ(window.Slider_play->value(), 10);
}

TEST_F(FrmKanot2ToolsTest, TheMagnifierEnlargesThePartAroundThePressFramedInYellow) {
    Frm_kanot_2& window = load();
    const QImage plain = picture();
    window.item_zoom->trigger();
    ASSERT_TRUE(window.State().Zoom_On);
    EXPECT_TRUE(window.item_zoom->isChecked());
    // Switched on before any press: at the top-left corner, three quarters outside.
    EXPECT_EQ(Colour_At(picture(), 149, 50), Zoom_Yellow);

    // A left press off the markers (lanes locked) moves it to 100, 80: -50, -20 to 250, 180.
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(300, 80));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(300, 80));
    window.Model().Picture_large_MouseDown(vbLeftButton, 0, 100, 80);
    EXPECT_EQ(window.State().Zoom_Left, -50);
    EXPECT_EQ(window.State().Zoom_Top, -20);
    const QImage zoomed = picture();
    EXPECT_EQ(Colour_At(zoomed, 249, 100), Zoom_Yellow);
    EXPECT_EQ(Colour_At(zoomed, 100, 179), Zoom_Yellow);
    // Inside, the part 25, 30 to 175, 130 twice enlarged: the goal-line-free field around the
    // press and, at the window's right, lane 1's marker from (100, 140) shown at (100, 200)...
    // which lies outside the window; so the marker's outline at (88, 140) shows at (76, 200),
    // also outside. Within the window a pixel shows its source's colour.
    for (const QPoint at : {QPoint(0, 0), QPoint(120, 60), QPoint(240, 170)}) {
        const QPoint source(25 + (at.x() + 50) / 2, 30 + (at.y() + 20) / 2);
        EXPECT_TRUE(Near(zoomed.pixel(at), plain.pixel(source), 60)) << at.x() << "," << at.y();
    }
    // Stepping on keeps it in place.
    window.Slider_play->setValue(2);
    EXPECT_EQ(Colour_At(picture(), 249, 100), Zoom_Yellow);
    // Off: the next field is drawn without it.
    window.item_zoom->trigger();
    EXPECT_FALSE(window.State().Zoom_On);
    EXPECT_FALSE(window.item_zoom->isChecked());
    EXPECT_NE(Colour_At(picture(), 249, 100), Zoom_Yellow);
}

TEST_F(FrmKanot2ToolsTest, NearTheRightAndBottomEdgesThePartReadStaysInThePicture) {
    Frm_kanot_2& window = load();
    window.item_zoom->trigger();
    const QImage plain = [&] {
        window.item_zoom->trigger();
        QImage shown = picture();
        window.item_zoom->trigger();
        return shown;
    }();
    window.Model().Picture_large_MouseDown(vbLeftButton, 0, 715, 570);
    // The window reaches over the edges; what it shows comes from 570, 476 to 720, 576.
    const QImage zoomed = picture();
    const QPoint at(600, 500);
    EXPECT_TRUE(Near(zoomed.pixel(at), plain.pixel(570 + (600 - 565) / 2, 476 + (500 - 470) / 2), 60));
}

TEST_F(FrmKanot2ToolsTest, WithoutARecordingZoomDoesNothing) {
    Frm_kanot_2& window = load(std::nullopt);
    window.item_zoom->trigger();
    EXPECT_FALSE(window.State().Zoom_On);
    EXPECT_FALSE(window.item_zoom->isChecked());
}

TEST_F(FrmKanot2ToolsTest, TheMagnifiersPointerOverItAndTheDefaultOneWhenItGoesOff) {
    Frm_kanot_2& window = load();
    window.item_zoom->trigger();
    window.Model().Picture_large_MouseDown(vbLeftButton, 0, 300, 300);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPointF(310, 310));
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::BitmapCursor);
    EXPECT_EQ(QApplication::overrideCursor()->pixmap().size(), QSize(32, 32));
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPointF(700, 50));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::RightButton, QPointF(310, 310));
    window.item_zoom->trigger();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FrmKanot2ToolsTest, AnUnlockedMarkerIsDraggedByTheMouse) {
    tools::Header_Spec header = Heat_Header();
    header.lanes_locked = "False";
    Frm_kanot_2& window = load(header);
    mouse(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, QPointF(102, 141));
    mouse(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, QPointF(302, 301));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, QPointF(302, 301));
    EXPECT_EQ(Lane_Marks().Item(1).X(), 300);
    EXPECT_EQ(Lane_Marks().Item(1).Y(), 300);
    EXPECT_EQ(Colour_At(picture(), 288, 300), Marker_Outline);
    EXPECT_NE(Colour_At(picture(), 88, 140), Marker_Outline);
    EXPECT_EQ(QApplication::focusWidget(), window.Slider_play);
}

TEST_F(FrmKanot2ToolsTest, TheChosenLogoIsShownAtOnce) {
    Frm_kanot_2& window = load(std::nullopt);
    EXPECT_TRUE(window.Picture_logo->isHidden());
    std::filesystem::create_directories(temp_path("logos"));
    const std::string logo = temp_path("logos/club.bmp");
    QImage blue(242, 50, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    blue.save(QString::fromStdString(logo), "BMP");
    dialogs.answer_open_file(logo);
    window.item_select_logo_file->trigger();
    EXPECT_FALSE(window.Picture_logo->isHidden());
    EXPECT_TRUE(windows->print.Event_Logo_Loaded);
    // Twice the box's proportions: its whole width, half its height, at the top.
    const QImage shown = window.Picture_logo->Shown_Image();
    EXPECT_EQ(Colour_At(shown, 100, 10), QColor(Qt::blue));
    EXPECT_NE(Colour_At(shown, 100, 40), QColor(Qt::blue));

    dialogs.answer_open_file("");
    window.item_select_logo_file->trigger();
    EXPECT_TRUE(window.Picture_logo->isHidden());
    EXPECT_FALSE(windows->print.Event_Logo_Loaded);
}

TEST_F(FrmKanot2ToolsTest, TheOverlayIsRebuiltOnlyWhenWhatItWouldShowChanges) {
    Frm_kanot_2& window = load();
    bool refresh = true;
    window.Draw_Graphics(refresh, false);
    // A pixel put straight into the overlay's memory, past its drawing context: a rebuild would
    // clear it.
    cDIBSection& overlay = Overlay_DIB();
    uint8_t* mark = platform::dib_view(overlay.DIBSectionBitsPtr(), overlay.Width(), overlay.Height()).pixel(600, 300);
    mark[0] = 0;
    mark[1] = 255;
    mark[2] = 0;
    window.Draw_Graphics(refresh, false);
    EXPECT_EQ(mark[1], 255);

    // A marker's result changes what the overlay shows: rebuilt.
    Lane_Marks().Item(1).time(5000);
    window.Draw_Graphics(refresh, false);
    EXPECT_EQ(mark[1], 128);
    EXPECT_EQ(Colour_At(picture(), 88, 140), QColor(0, 0, 255));

    // Something drawn into the overlay through its context: the next rebuild is not left out.
    Clear_Graphics();
    window.Draw_Graphics(refresh, false);
    EXPECT_EQ(Colour_At(picture(), 88, 140), QColor(0, 0, 255));
}

// A clock that moves only when slept on and notes the intro's stage at each pause.
class Intro_Clock final : public platform::Clock {
public:
    struct Pause {
        uint32_t at;
        QRect stage;
        bool shown;
    };
    explicit Intro_Clock(const Picture_Box*& stage) : stage_(stage) {}
    uint32_t tick_ms() override { return tick_; }
    void sleep_ms(uint32_t ms) override {
        if (stage_ && (pauses.empty() || pauses.back().at + ms <= tick_ || pauses.back().stage != stage_->geometry() ||
                       pauses.back().shown != stage_->isVisible()))
            pauses.push_back({tick_, stage_->geometry(), stage_->isVisible()});
        tick_ += ms;
        if (on_sleep) on_sleep();
    }
    QDateTime now() override { return {}; }

    std::vector<Pause> pauses;
    std::function<void()> on_sleep;

private:
    const Picture_Box*& stage_;
    uint32_t tick_ = 0;
};

TEST_F(FrmKanot2ToolsTest, TheIntroGrowsIn30StepsTypesTheSubtitleAndGoesAfterFourAndAHalfSeconds) {
    Frm_kanot_2& window = load(std::nullopt);
    const Picture_Box* stage = window.Picture_intro;
    Intro_Clock intro_clock(stage);
    const platform::ScopedSeam<platform::Clock> seam(&intro_clock);
    window.Run_Intro();

    EXPECT_EQ(intro_clock.tick_ms(), 30u * 60 + 28u * 60 + 1000);
    // The stage at each of the 30 steps: shown, growing, centred on the client area.
    std::vector<QRect> steps;
    for (const auto& pause : intro_clock.pauses)
        if (pause.shown && (steps.empty() || steps.back() != pause.stage)) steps.push_back(pause.stage);
    ASSERT_EQ(steps.size(), 30u);
    const QPoint centre(CLng(window.centralWidget()->width() / 2.0), CLng(window.centralWidget()->height() / 2.0));
    EXPECT_EQ(steps.front().size(), QSize(23, 15));
    EXPECT_EQ(steps.back().size(), QSize(686, 446));
    EXPECT_EQ(steps.back().topLeft(), centre - QPoint(343, 223));
    EXPECT_EQ(window.Picture_intro_2->size(), QSize(800, 520));
    // Then it is gone, with the subtitle typed on it in blue at 60 % of the full picture's height.
    EXPECT_TRUE(window.Picture_intro->isHidden());
    const QImage typed = window.Picture_intro->Drawing();
    bool blue_text = false;
    for (int x = 40; x < 400 && !blue_text; ++x)
        for (int y = 312; y < 360 && !blue_text; ++y) blue_text = Colour_At(typed, x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue_text);
}

TEST_F(FrmKanot2ToolsTest, InputDuringTheIntroTakesEffectAfterIt) {
    Frm_kanot_2& window = load();
    const Picture_Box* stage = window.Picture_intro;
    Intro_Clock intro_clock(stage);
    intro_clock.on_sleep = [&] {
        if (intro_clock.tick_ms() != 60) return;
        QApplication::postEvent(window.Slider_play, new QKeyEvent(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier));
    };
    const platform::ScopedSeam<platform::Clock> seam(&intro_clock);
    window.Run_Intro();
    EXPECT_EQ(window.Slider_play->value(), 1);
    QApplication::processEvents();
    EXPECT_EQ(window.Slider_play->value(), 2);
}

TEST_F(FrmKanot2ToolsTest, AClickOnTheIntrosStageHidesIt) {
    Frm_kanot_2& window = load(std::nullopt);
    window.Picture_intro->show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(window.Picture_intro, &press);
    QApplication::sendEvent(window.Picture_intro, &release);
    EXPECT_TRUE(window.Picture_intro->isHidden());
}

TEST_F(FrmKanot2ToolsTest, TenIdleMinutesKeepTheScreenAwakeTenTimes) {
    Frm_kanot_2& window = load(std::nullopt);
    ASSERT_TRUE(window.Timer_keyb_event->isActive());
    for (int minute = 0; minute < 10; ++minute) QMetaObject::invokeMethod(window.Timer_keyb_event, "timeout");
    EXPECT_EQ(keep_awake.pokes(), 10);
}

TEST_F(FrmKanot2ToolsTest, FlagRecordWritesTheMessageOverAnEmptyPicture) {
    Frm_kanot_2& window = load();
    window.Flag_Record("REC", RGB(255, 0, 0));
    const QImage shown = picture();
    int red = 0;
    for (int x = 5; x < 300; ++x)
        for (int y = 20; y < 140; ++y) red += Colour_At(shown, x, y) == QColor(255, 0, 0);
    EXPECT_GT(red, 200);
    EXPECT_EQ(Colour_At(shown, 650, 400), QColor(Qt::black));
    window.Clear_DV_Data();
    EXPECT_EQ(window.Lbl_cam_time->text(), "");
    EXPECT_EQ(window.Lbl_exp_time->text(), "");
}

TEST_F(FrmKanot2ToolsTest, TheWaitingArmTurnsADegreeACallAndDrawsInBlue) {
    Frm_kanot_2& window = load(std::nullopt);
    for (int call = 0; call < 361; ++call) window.Draw_waiting_arm(window.Pict_temp);
    EXPECT_EQ(window.State().Waiting_Arm_Angle, 0);
    window.Pict_temp->resize(100, 60);
    window.Draw_waiting_arm(window.Pict_temp);
    EXPECT_EQ(Colour_At(window.Pict_temp->Drawing(), 51, 30), QColor(0, 0, 255));
}

TEST_F(FrmKanot2ToolsTest, TheDebugMenuCarriesDisplayXYAndTheDVEventsLabelIsHidden) {
    Frm_kanot_2& window = load(std::nullopt);
    EXPECT_EQ(window.item_disp_xy->text(), "Display X,Y");
    EXPECT_TRUE(window.item_disp_xy->isCheckable());
    EXPECT_FALSE(window.item_disp_xy->isChecked());
    EXPECT_TRUE(window.Lbl_DVevents->isHidden());
    window.State().DV_Event_Count = 4;
    window.wait_timer_Timer();
    EXPECT_EQ(window.Lbl_DVevents->text(), "4");
}

}  // namespace
}  // namespace kv::test

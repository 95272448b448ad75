// The real window, offscreen: a generated recording opened from the command line, the menu and
// the newest-files list shows its first field with the lane markers and the goal line at their
// pixels; closing and unloading let go of it.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/lane_marks.h"
#include "finish_window_test_fixture.h"
#include "generator/test_pattern.h"
#include "marked_heat_recordings.h"
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"
#include "support/settings.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

const QColor Key_Grey(128, 128, 128);
const QColor Marker_Outline(120, 120, 120);
const QColor Marker_Fill(200, 200, 200);

class FrmKanot2OpenTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        create_settings_file();
    }
    void TearDown() override {
        windows.reset();
        recording.reset();
        FinishWindowTest::TearDown();
    }
    // The window connected, with the results window and the companion windows as logs, loaded
    // and shown.
    Frm_kanot_2& load(const std::string& command_line) {
        recording.emplace();
        windows = std::make_unique<Finish_Window_With_Logs>(*recording);
        window = &windows->form;
        EXPECT_TRUE(window->Form_Load(command_line));
        window->show();
        QApplication::processEvents();
        return *window;
    }
    // The field picture as the screen shows it: grabbed from the window.
    QImage Shown_Picture() const {
        const QImage whole = window->grab().toImage();
        const QPoint at = window->Picture_large->mapTo(window, QPoint(0, 0));
        return whole.copy(QRect(at, window->Picture_large->size()));
    }

    std::optional<cls_AVI_handler> recording;
    std::unique_ptr<Finish_Window_With_Logs> windows;
    Frm_kanot_2* window = nullptr;
};

TEST_F(FrmKanot2OpenTest, TheCommandLineOpensTheRecordingWithItsFirstFieldMarkersAndGoalLine) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 5);
    Frm_kanot_2& form = load("\"" + path + "\"");

    ASSERT_TRUE(recording->File_open());
    EXPECT_EQ(form.State().Open_File_Path, path);
    EXPECT_EQ(form.windowTitle().toStdString(), "Kelvaron file = " + path);
    EXPECT_EQ(form.Slider_play->minimum(), 1);
    EXPECT_EQ(form.Slider_play->maximum(), 10);
    EXPECT_EQ(form.Slider_play->value(), 1);
    EXPECT_EQ(form.Label_heatID->text(), "Final A");
    EXPECT_EQ(form.Lbl_capture_time->text(), "10-06-12 10:31:40");
    EXPECT_EQ(form.Picture_large->size(), QSize(720, 576));  // the header's view is upright
    EXPECT_TRUE(form.item_Toggle_lanes_locked->isChecked());

    const QImage shown = Shown_Picture();
    ASSERT_EQ(shown.size(), QSize(720, 576));
    // The field: the first field's background of the test pattern, away from the overlay.
    EXPECT_TRUE(Near(shown.pixel(650, 20), tools::test_pattern::Field_1_Colour)) << Colour_At(shown, 650, 20).name().toStdString();
    EXPECT_TRUE(Near(shown.pixel(20, 20), tools::test_pattern::Field_1_Colour));
    // Lane 1's marker at (100, 140): grey outline and fill, its dotted red lane line on row 153.
    EXPECT_EQ(Colour_At(shown, 88, 140), Marker_Outline);
    EXPECT_EQ(Colour_At(shown, 90, 140), Marker_Fill);
    EXPECT_EQ(Colour_At(shown, 400, 153), QColor(Qt::red));
    EXPECT_EQ(Colour_At(shown, 88, 460), Marker_Outline);  // lane 5 at (100, 460)
    // The goal line at x 500, two pixels wide; its transparent edge shows the field.
    EXPECT_EQ(Colour_At(shown, 500, 100), QColor(Qt::white));
    EXPECT_EQ(Colour_At(shown, 499, 100), QColor(Qt::white));
    EXPECT_TRUE(Near(shown.pixel(502, 100), tools::test_pattern::Field_1_Colour));
    // Nothing of the key colour shows.
    EXPECT_NE(Colour_At(shown, 397, 153), Key_Grey);
    EXPECT_NE(Colour_At(shown, 501, 100), Key_Grey);
}

TEST_F(FrmKanot2OpenTest, ATurnedRecordingShowsItsTurnedFieldUnderTheOverlay) {
    tools::Header_Spec header = Heat_Header();
    header.streams[0].rotated = true;
    const std::string path = temp_path("root/turned.qd2");
    Write_Heat(path, 3, header);
    Frm_kanot_2& form = load("\"" + path + "\"");

    ASSERT_TRUE(recording->File_open());
    EXPECT_EQ(form.Picture_large->size(), QSize(576, 720));
    const QImage shown = Shown_Picture();
    EXPECT_TRUE(Near(shown.pixel(20, 650), tools::test_pattern::Field_1_Colour));
    EXPECT_EQ(Colour_At(shown, 88, 140), Marker_Outline);
    EXPECT_EQ(Colour_At(shown, 500, 100), QColor(Qt::white));
}

TEST_F(FrmKanot2OpenTest, MovingTheSliderDrawsThatFieldWithTheOverlay) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 5);
    Frm_kanot_2& form = load("\"" + path + "\"");
    form.Slider_play->setValue(2);  // field 2 of frame 1
    const QImage shown = Shown_Picture();
    EXPECT_TRUE(Near(shown.pixel(650, 20), tools::test_pattern::Field_2_Colour));
    EXPECT_EQ(Colour_At(shown, 88, 140), Marker_Outline);
    EXPECT_EQ(recording->Field_To_Show(), 2);
}

TEST_F(FrmKanot2OpenTest, TheFileMenuOpensClosesAndTheUnloadLetsGo) {
    const std::string path = temp_path("root/final A.qd2");
    Write_Heat(path, 10);  // above 1 Mb, so that the newest-files list names it
    Frm_kanot_2& form = load("");
    EXPECT_FALSE(recording->File_open());

    dialogs.answer_open_file(path);
    form.item_open->trigger();
    ASSERT_TRUE(recording->File_open());
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), temp_path("root"));
    EXPECT_EQ(Colour_At(Shown_Picture(), 88, 140), Marker_Outline);

    form.item_close->trigger();
    EXPECT_FALSE(recording->File_open());
    EXPECT_EQ(form.windowTitle(), "Kelvaron");
    EXPECT_EQ(form.Lbl_capture_time->text(), "");
    EXPECT_EQ(form.Lbl_filesize->text(), "");
    EXPECT_EQ(Lane_Marks().Count(), 16);
    const QImage blank = Shown_Picture();
    EXPECT_EQ(Colour_At(blank, 650, 20), QColor(Qt::black));
    EXPECT_EQ(Colour_At(blank, 88, 140), QColor(Qt::black));

    // The newest-files list names the recording of the folder used last.
    emit form.item_Open_Newest_Root->aboutToShow();
    ASSERT_EQ(form.item_Open_Newest[0]->text().toStdString(), "final A.qd2");
    form.item_Open_Newest[0]->trigger();
    ASSERT_TRUE(recording->File_open());

    form.Model().Unload();
    EXPECT_FALSE(recording->File_open());
}

}  // namespace
}  // namespace kv::test

// The start-time correction panel of the real results window: the mouse on its digits and
// arrow buttons, as the operator uses them.
#include "results/Frm_results.h"

#include "support/mouse_buttons.h"
#include "support/time_helpers.h"

#include "results_window_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

// Joins a real Frm_results to a real Heat_Results over a recording on disk. The two need each
// other, so the window is built first, handed to the heat, and then connected back to it.
class FrmResultsCorrectionTest : public ResultsWindowTest {
protected:
    void SetUp() override {
        ResultsWindowTest::SetUp();
        window_.emplace(recording(), print);
        heat_.emplace(recording(), lane_marks, main_window, *window_);
        window_->Connect(*heat_, main_window);
    }
    void TearDown() override {
        // Unloading comes first, while the heat connected to the window still exists. The model is
        // asked through window_, because form() would call Loaded_Model.
        if (window_->Model().Loaded()) window_->Model().Unload();
        // The heat was given the window, so it goes before the window does.
        heat_.reset();
        window_.reset();
        ResultsWindowTest::TearDown();
    }
    // Calls Loaded_Model before handing out the window, so the tests reach its labels and buttons
    // through here.
    Frm_results& form() {
        window_->Loaded_Model();
        return *window_;
    }
    // The recording opened as the photo-finish window opens it.
    std::string open_heat(int32_t correction) {
        Heat_Plan plan;
        plan.lanes = {{2, 125000, 300, 2}};
        plan.correction = correction;
        const std::string path = open_recording(plan);
        // 36000000 ms is 10:00:00,00, the recorded start from which the expected rows are worked
        // out.
        form().Set_orig_Start_Local_Time(36000000);
        heat_->Complete_Result_Array();
        form().Display_Original_Start_Time();
        return path;
    }
    static void mouse(QWidget* widget, QEvent::Type type, Qt::MouseButton button) {
        const QPointF at(widget->rect().center());
        // Qt's fifth argument is the set of buttons down after the event, so a release carries
        // none while a press carries its own.
        QMouseEvent event(type, at, widget->mapToGlobal(at), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
    static void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
        mouse(widget, QEvent::MouseButtonPress, button);
        mouse(widget, QEvent::MouseButtonRelease, button);
    }
    static QStringList texts(const std::array<QLabel*, 4>& labels) {
        QStringList list;
        for (QLabel* label : labels) list << label->text();
        return list;
    }
    // Reads through a second handler, so the value comes from the file and not from the window's
    // memory. EXPECT is used because ASSERT cannot return from a function with a result.
    static int32_t Stored_Correction(const std::string& path) {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        return reader.Heat_Start_Correction(1);
    }

private:
    std::optional<Frm_results> window_;
    std::optional<Heat_Results> heat_;
};

TEST_F(FrmResultsCorrectionTest, TheArrowButtonsShowArrowsAndTheDigitsTheTimes) {
    // 62500 ms are 1 min, 2 s and 50 hundredths; taken from 10:00:00,00 they leave 09:58:57,50.
    // The digits carry no sign, so the minus label and the red colour show it.
    open_heat(-62500);
    Frm_results& form = this->form();
    EXPECT_FALSE(form.Cmd_time[0]->icon().isNull());
    EXPECT_FALSE(form.Cmd_time[1]->icon().isNull());
    EXPECT_EQ(texts(form.Lbl_hms), (QStringList{"10", "00", "00", "00"}));
    EXPECT_EQ(texts(form.Lbl_hms_correction), (QStringList{"00", "01", "02", "50"}));
    EXPECT_EQ(texts(form.Lbl_hms_corrected), (QStringList{"09", "58", "57", "50"}));
    // isHidden asks whether the label itself was hidden, so it works even if the window is not on
    // screen.
    EXPECT_FALSE(form.Lbl_Minus->isHidden());
    EXPECT_EQ(form.Lbl_hms_correction[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

// Select the seconds with a click, press the upper arrow and let it go: the release, which
// comes while the hold lets events through, stores the correction and refills the rows.
TEST_F(FrmResultsCorrectionTest, ClickADigitPressAnArrowReleaseAndTheRowsChange) {
    const std::string path = open_heat(0);
    Frm_results& form = this->form();
    click(form.Lbl_hms_correction[2]);
    // Index 2 is the seconds, hence a step of 1000 ms.
    EXPECT_EQ(form.Model().Correction_Step, 1000);
    EXPECT_EQ(form.Lbl_hms_correction[2]->palette().color(QPalette::Window), QColor(255, 128, 0));
    // Without this a label does not paint the Window colour of its palette, and the selection
    // would stay invisible.
    EXPECT_TRUE(form.Lbl_hms_correction[2]->autoFillBackground());

    QPushButton* up = form.Cmd_time[0];
    const QPointF at(up->rect().center());
    // Posted before the press is sent, because the press does not return until its hold is over;
    // the release must already wait in the queue. Qt's queue owns and deletes the event.
    QCoreApplication::postEvent(up, new QMouseEvent(QEvent::MouseButtonRelease, at, up->mapToGlobal(at),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    mouse(up, QEvent::MouseButtonPress, Qt::LeftButton);
    EXPECT_FALSE(up->isDown());
    EXPECT_EQ(Stored_Correction(path), 1000);
    EXPECT_EQ(texts(form.Lbl_hms_correction), (QStringList{"00", "00", "01", "00"}));
    EXPECT_EQ(texts(form.Lbl_hms_corrected), (QStringList{"10", "00", "01", "00"}));
    // A start 1000 ms later shortens the result from 125000 to 124000 ms.
    EXPECT_EQ(form.Lbl_result_time[0]->text().toStdString(), Display_Mill_Time(124000, false));

    // A right click on a digit resets the correction and stores that.
    click(form.Lbl_hms_correction[0], Qt::RightButton);
    EXPECT_EQ(Stored_Correction(path), 0);
    // The right click also drops the selected step, so an arrow no longer has a digit to change.
    EXPECT_EQ(form.Model().Correction_Step, 0);
    EXPECT_EQ(form.Lbl_result_time[0]->text().toStdString(), Display_Mill_Time(125000, false));

    // A click on the recorded start clears a selection.
    click(form.Lbl_hms_correction[1]);
    click(form.Lbl_hms[1]);
    EXPECT_EQ(form.Model().Correction_Step, 0);
}

}  // namespace
}  // namespace kv::test

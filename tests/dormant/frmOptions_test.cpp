// The options dialog template: centred at its load, the selected tab's page in view, Ctrl+Tab
// round the tabs, and the three buttons.
#include "dormant/frmOptions.h"

#include "kv_test.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

class FrmOptionsTest : public KvTest {
protected:
    // The dialog is built only once the base fixture is ready, and TearDown destroys it before the
    // fixture goes.
    void SetUp() override {
        KvTest::SetUp();
        dialog.emplace();
    }
    void TearDown() override {
        dialog.reset();
        KvTest::TearDown();
    }
    // The pages' left edges in pixels and whether each takes input.
    std::vector<std::pair<int, bool>> pages() const {
        std::vector<std::pair<int, bool>> state;
        for (QFrame* page : dialog->picOptions) state.emplace_back(page->x(), page->isEnabled());
        return state;
    }
    // The key goes to the OK button and not to the dialog itself, so the dialog must act on a key
    // given to one of its controls. sendEvent delivers it at once, which allows an event on the
    // stack.
    void press_ctrl_tab() {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier);
        QApplication::sendEvent(dialog->cmdOK, &press);
    }

    std::optional<frmOptions> dialog;
};

// Positions are given in units of 15 to a pixel: 210 becomes 14.
constexpr int In_View = 210 / 15;
// Integer division drops the fraction: -1333 pixels, far to the left of the dialog.
constexpr int Out_Of_Sight = -20000 / 15;

TEST_F(FrmOptionsTest, TheDialogIsCentredOnTheScreenWithTheFirstPageInView) {
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(dialog->windowTitle(), "Options");
    EXPECT_EQ(dialog->x(), (screen.width() - dialog->width()) / 2);
    EXPECT_EQ(dialog->y(), (screen.height() - dialog->height()) / 2);
    EXPECT_EQ(dialog->tbsOptions->count(), 4);
    EXPECT_EQ(dialog->picOptions[0]->x(), In_View);
    // Pages that are not selected are moved aside and not hidden, so their position tells which
    // one is in view.
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(dialog->picOptions[i]->x(), Out_Of_Sight);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(dialog->fraSample[i]->title().toStdString(), "Sample " + std::to_string(i + 1));
}

TEST_F(FrmOptionsTest, ATabPutsOnlyItsPageInViewAndEnabled) {
    dialog->tbsOptions->setCurrentIndex(2);
    EXPECT_THAT(pages(), ::testing::ElementsAre(std::pair{Out_Of_Sight, false}, std::pair{Out_Of_Sight, false},
                                                std::pair{In_View, true}, std::pair{Out_Of_Sight, false}));
}

TEST_F(FrmOptionsTest, CtrlTabSelectsTheNextTabAndAfterTheLastTheFirst) {
    // Starting from tab 0, the fourth press passes the last of the four tabs and returns to 0; the
    // fifth shows that the round goes on.
    const std::vector<int> expected = {1, 2, 3, 0, 1};
    std::vector<int> selected;
    for (size_t i = 0; i < expected.size(); ++i) {
        press_ctrl_tab();
        selected.push_back(dialog->tbsOptions->currentIndex());
    }
    EXPECT_EQ(selected, expected);
    EXPECT_EQ(dialog->picOptions[1]->x(), In_View);
    // Tab alone is no page key.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(dialog->cmdOK, &tab);
    EXPECT_EQ(dialog->tbsOptions->currentIndex(), 1);
}

TEST_F(FrmOptionsTest, ApplyOnlySaysWhereTheOptionsWouldBeSet) {
    dialog->show();
    // The answer must be prepared before the click, because the message appears while the click is
    // being handled.
    dialogs.answer_message("Place code here to set options w/o closing dialog!", platform::vbOK);
    dialog->cmdApply->click();
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(FrmOptionsTest, OkSaysSoAndClosesTheDialog) {
    dialog->show();
    // The same order as for Apply, but here the dialog closes once the message is answered.
    dialogs.answer_message("Place code here to set options and close dialog!", platform::vbOK);
    dialog->cmdOK->click();
    EXPECT_FALSE(dialog->isVisible());
}

// No answer is prepared, since Cancel closes the dialog without showing a message.
TEST_F(FrmOptionsTest, CancelClosesTheDialogWithoutAWord) {
    dialog->show();
    dialog->cmdCancel->click();
    EXPECT_FALSE(dialog->isVisible());
}

}  // namespace
}  // namespace kv::test

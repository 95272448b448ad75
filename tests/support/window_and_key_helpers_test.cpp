#include "support/globals.h"
#include "support/key_helpers.h"
#include "support/waiting.h"
#include "support/widget_helpers.h"

#include "kv_test.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QWidget>

namespace kv::test {
namespace {

class WindowHelpersTest : public KvTest {};

TEST_F(WindowHelpersTest, KeysFollowTheKeyState) {
    EXPECT_FALSE(Ctrl_Down());
    EXPECT_EQ(First_Key_Down(), 0);
    keys.press(platform::VK_LBUTTON);
    keys.press(platform::VK_CONTROL);
    // Of the keys held the lowest code is returned, and the left mouse button, code 1, comes
    // before Ctrl.
    EXPECT_EQ(First_Key_Down(), 1);
    EXPECT_TRUE(Ctrl_Down());
    EXPECT_TRUE(Key_Down(platform::VK_CONTROL));
    keys.release_all();
    keys.press(200);  // beyond 128 is not looked at
    EXPECT_EQ(First_Key_Down(), 0);
    Tap_Shift_Key();
    // The tap shows up as a poke that keeps the computer awake, which is what is counted here.
    EXPECT_EQ(keep_awake.pokes(), 1);
}

TEST_F(WindowHelpersTest, TopMostAndCloseCommand) {
    QWidget window;
    window.show();
    Set_TopMost(&window);
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a window whose flags change, so it must have been shown again.
    EXPECT_TRUE(window.isVisible());

    Disable_Close_Menu(&window);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    QCloseEvent from_outside;
    from_outside.setAccepted(true);
    // A close request from the window manager is refused...
    QApplication::sendEvent(&window, &from_outside);
    EXPECT_TRUE(window.isVisible());
    // ...but the program can still close the window itself.
    window.close();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(WindowHelpersTest, EdgesAndFontFitting) {
    QWidget parent;
    QLabel picture(&parent);
    picture.setGeometry(10, 20, 300, 40);
    // The right edge is left plus width, 10 + 300, and the bottom edge is top plus height, 20 +
    // 40.
    EXPECT_EQ(Right_Edge(&picture), 310.0f);
    EXPECT_EQ(Bottom_Edge(&picture), 60.0f);

    // An empty text fits at any size and so gets the largest.
    EXPECT_EQ(Fit_Font_Size(&picture, ""), 110);
    const int16_t size = Fit_Font_Size(&picture, "Kelvaron K1 200 m Final A");
    EXPECT_GT(size, 10);
    EXPECT_LT(size, 110);
    // Sizes between 10 and 110 are even numbers, so a fitted size is even as well.
    EXPECT_EQ(size % 2, 0);
    // A text too wide even at 10 points is drawn at 10 and clipped, never at size 0.
    EXPECT_EQ(Fit_Font_Size(&picture, std::string(400, 'W')), 10);
    EXPECT_EQ(picture.font().pointSize(), 10);
}

TEST_F(WindowHelpersTest, HidingTheTaskbarSetsAFlagThatShowingLeaves) {
    Show_Taskbar(false);
    EXPECT_TRUE(Taskbar_Hidden);
    Show_Taskbar(true);
    // Showing the taskbar does not clear the flag, so it tells that the bar was hidden at some
    // time and not that it is hidden now.
    EXPECT_TRUE(Taskbar_Hidden);
}

TEST_F(WindowHelpersTest, DoSleepWaitsOnTheClock) {
    Do_Sleep(100, false);
    EXPECT_GE(clock.slept(), 100u);
    // The margin of 20 ms leaves room for a wait made in steps that overshoots a little.
    EXPECT_LT(clock.slept(), 120u);
    const uint64_t before = clock.slept();
    Do_Sleep(30, true);
    EXPECT_GE(clock.slept() - before, 30u);
    Flush_DV_events();
    // The flush sleeps a further 1000 ms on top of the 30 from before.
    EXPECT_GE(clock.slept() - before, 1030u);
}

TEST_F(WindowHelpersTest, SetErrorFlagAndFlushMarksAndWaitsASecond) {
    ASSERT_FALSE(Error_Flag);
    No_Operation();
    EXPECT_FALSE(Error_Flag);
    const uint64_t before = clock.slept();
    Set_Error_Flag_And_Flush();
    EXPECT_TRUE(Error_Flag);
    EXPECT_EQ(clock.slept() - before, 1000u) << "ten sleeps of 100 ms";
}

}  // namespace
}  // namespace kv::test

/*
 * Checks a tracker that works out which keys and mouse buttons are held from the Qt events passing
 * through the application. Each test installs its tracker first and then sends made-up events to a
 * widget that is never shown. sendEvent delivers at once, so the state can be read on the next
 * line. State is asked for by Windows virtual key code, and activating a window brings it back in
 * line with what is really held.
 */
#include "platform/key_state.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace kv::platform {
namespace {

TEST(KeyStateTracker, FollowsKeyAndMouseEvents) {
    KeyStateTracker tracker;
    tracker.install();
    QWidget target;

    QKeyEvent ctrl_down(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(&target, &ctrl_down);
    // As with the Windows call of this kind, the high bit of the 16-bit result means that the key
    // is down.
    EXPECT_TRUE(tracker.get_key_state(VK_CONTROL) & 0x8000);

    QKeyEvent s_down(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
    QApplication::sendEvent(&target, &s_down);
    EXPECT_TRUE(tracker.get_key_state('S') & 0x8000);

    QKeyEvent ctrl_up(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(&target, &ctrl_up);
    EXPECT_EQ(tracker.get_key_state(VK_CONTROL), 0);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    EXPECT_TRUE(tracker.get_key_state(VK_LBUTTON) & 0x8000);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    EXPECT_EQ(tracker.get_key_state(VK_LBUTTON), 0);
}

TEST(KeyStateTracker, MapsKeypadAndFunctionKeys) {
    EXPECT_EQ(KeyStateTracker::virtual_key_of(Qt::Key_F4), VK_F4);
    EXPECT_EQ(KeyStateTracker::virtual_key_of(Qt::Key_A), 'A');
    EXPECT_EQ(KeyStateTracker::virtual_key_of(Qt::Key_7), '7');
    KeyStateTracker tracker;
    tracker.install();
    QWidget target;
    // Qt uses the same Key_6 for both sixes. Only the keypad modifier tells them apart, so it must
    // pick VK_NUMPAD6 and leave the '6' of the main row up.
    QKeyEvent pad6(QEvent::KeyPress, Qt::Key_6, Qt::KeypadModifier);
    QApplication::sendEvent(&target, &pad6);
    EXPECT_TRUE(tracker.get_key_state(VK_NUMPAD6) & 0x8000);
    EXPECT_EQ(tracker.get_key_state('6'), 0);
}

TEST(KeyStateTracker, ANewlyActiveWindowForgetsKeysWhoseReleaseWentElsewhere) {
    KeyStateTracker tracker;
    tracker.install();
    QWidget target;
    // Enter pressed on a dialog that closed with it: its release never came.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    ASSERT_TRUE(tracker.get_key_state(VK_RETURN) & 0x8000);
    // The made-up presses never reached the platform, so a tracker that checks again on activation
    // finds nothing held and has to drop both.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&target, &activate);
    EXPECT_EQ(tracker.get_key_state(VK_RETURN), 0);
    // No button and no modifier is held as far as the platform knows.
    EXPECT_EQ(tracker.get_key_state(VK_LBUTTON), 0);
    // Control was not pressed in this test, so this checks that the refresh does not invent a
    // modifier.
    EXPECT_EQ(tracker.get_key_state(VK_CONTROL), 0);
}

}  // namespace
}  // namespace kv::platform

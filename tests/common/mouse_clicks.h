#pragma once
// A click on a control as the operator gives it: the button pressed and let go over it.
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace kv::test {

inline void Send_Mouse(QWidget* control, QEvent::Type type, Qt::MouseButton button, const QPointF& at) {
    QMouseEvent event(type, at, control->mapToGlobal(at), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QApplication::sendEvent(control, &event);
}

// Pressed and let go at `at` (a point inside the control, its top left corner by default).
inline void Click_Control(QWidget* control, Qt::MouseButton button = Qt::LeftButton, const QPointF& at = {3, 3}) {
    Send_Mouse(control, QEvent::MouseButtonPress, button, at);
    Send_Mouse(control, QEvent::MouseButtonRelease, button, at);
}

}  // namespace kv::test

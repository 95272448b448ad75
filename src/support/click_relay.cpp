/*
 * Turns a left-button release inside a widget into a signal by filtering the widget's events,
 * which still reach it. The relay is the widget's direct child, so later requests find and share
 * it.
 */
#include "support/click_relay.h"

#include <QMouseEvent>
#include <QWidget>

namespace kv {

Click_Relay::Click_Relay(QWidget* control) : QObject(control), control_(control) { control->installEventFilter(this); }

Click_Relay* Click_Relay::On(QWidget* control) {
    if (auto* relay = control->findChild<Click_Relay*>(QString(), Qt::FindDirectChildrenOnly)) return relay;
    return new Click_Relay(control);
}

bool Click_Relay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        // Qt sends the release to the widget that was pressed even when the pointer has left it,
        // so the position is tested.
        if (mouse->button() == Qt::LeftButton && control_->rect().contains(mouse->position().toPoint())) emit clicked();
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace kv

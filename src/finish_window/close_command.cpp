/*
 * Removes a window's Close command with a child filter object that also serves as the mark that it
 * is gone.
 */
#include "finish_window/close_command.h"

#include <QEvent>
#include <QWidget>

namespace kv {

bool Outside_Close_Refusal::eventFilter(QObject* watched, QEvent* event) {
    // Only events from the window system are spontaneous, so the program's own close() passes.
    if (event->type() == QEvent::Close && event->spontaneous()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Remove_Window_Close_Command(QWidget* window) {
    if (!window || window->findChild<Outside_Close_Refusal*>(QString(), Qt::FindDirectChildrenOnly)) return;
    // Changing window flags hides a visible window, so its state is noted here and restored at the
    // end.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::CustomizeWindowHint, true);
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    window->installEventFilter(new Outside_Close_Refusal(window));
    if (visible) window->show();
}

bool Has_Window_Close_Command(const QWidget* window) {
    return window && !window->findChild<Outside_Close_Refusal*>(QString(), Qt::FindDirectChildrenOnly);
}

}  // namespace kv

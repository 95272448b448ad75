/*
 * Lets QCheckBox handle the release first, then emits mouse_up, whichever button it was.
 */
#include "finish_window/Option_Check_Box.h"

#include <QMouseEvent>

namespace kv {

void Option_Check_Box::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    emit mouse_up();
}

}  // namespace kv

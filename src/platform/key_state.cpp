/*
 * Keeps a table of held keys and mouse buttons, indexed by virtual-key code, and answers queries
 * from it. GetKeyState asks the object that Seam supplies; KeyState::real hands out the tracker.
 * The tracker fills its table from the application's events: eventFilter translates the Qt code,
 * records the press or release, then corrects the modifiers from the flags the event carries. It
 * sees events only once install has found an application object.
 */
#include "platform/key_state.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kv::platform {

KeyState& key_state() { return Seam<KeyState>::get(); }

int16_t GetKeyState(int virtual_key) { return key_state().get_key_state(virtual_key); }

KeyState& KeyState::real() {
    static KeyStateTracker* instance = new KeyStateTracker;  // lives as long as the program
    // Repeated on every call because install does nothing before the application object exists; a
    // first call that comes too early is made good by a later one.
    instance->install();
    return *instance;
}

namespace {
// As a signed 16-bit value this is negative, so a caller may test either the high bit or the sign.
constexpr int16_t kDown = static_cast<int16_t>(0x8000);

// Code 0 is refused because the two translations below return it for "no such key"; the upper
// bound keeps the index inside the 256 entries.
bool valid(int vk) { return vk > 0 && vk < 256; }

int mouse_vk(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton: return VK_LBUTTON;
        case Qt::RightButton: return VK_RBUTTON;
        case Qt::MiddleButton: return VK_MBUTTON;
        default: return 0;
    }
}
}  // namespace

int16_t FakeKeyState::get_key_state(int vk) { return valid(vk) && down_[vk] ? kDown : 0; }
void FakeKeyState::press(int vk) {
    if (valid(vk)) down_[vk] = true;
}
void FakeKeyState::release(int vk) {
    if (valid(vk)) down_[vk] = false;
}

int16_t KeyStateTracker::get_key_state(int vk) { return valid(vk) && down_[vk] ? kDown : 0; }

void KeyStateTracker::install() {
    if (installed_ || !QCoreApplication::instance()) return;
    QCoreApplication::instance()->installEventFilter(this);
    installed_ = true;
}

int KeyStateTracker::virtual_key_of(int qt_key) {
    // Letters and digits have their ASCII codes as virtual keys, so an offset is enough: Key_C
    // gives 'A' + 2 = 'C', and Key_F4 gives 0x70 + 3 = 0x73.
    if (qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) return 'A' + (qt_key - Qt::Key_A);
    if (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9) return '0' + (qt_key - Qt::Key_0);
    if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24) return VK_F1 + (qt_key - Qt::Key_F1);
    switch (qt_key) {
        case Qt::Key_Shift: return VK_SHIFT;
        case Qt::Key_Control: return VK_CONTROL;
        case Qt::Key_Alt: return VK_MENU;
        case Qt::Key_Backspace: return VK_BACK;
        case Qt::Key_Tab: return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter: return VK_RETURN;
        case Qt::Key_Escape: return VK_ESCAPE;
        case Qt::Key_Space: return VK_SPACE;
        case Qt::Key_PageUp: return VK_PRIOR;
        case Qt::Key_PageDown: return VK_NEXT;
        case Qt::Key_End: return VK_END;
        case Qt::Key_Home: return VK_HOME;
        case Qt::Key_Left: return VK_LEFT;
        case Qt::Key_Up: return VK_UP;
        case Qt::Key_Right: return VK_RIGHT;
        case Qt::Key_Down: return VK_DOWN;
        case Qt::Key_Delete: return VK_DELETE;
        default: return 0;
    }
}

// A modifier pressed or released while another program had the focus is known from the
// modifiers that the next event carries.
void KeyStateTracker::sync_modifiers(Qt::KeyboardModifiers modifiers, int qt_key) {
    // The event's own key was recorded just before, and the flags it carries may not show that
    // change yet, so its entry is left alone. A qt_key of 0 matches none of the three and
    // refreshes them all.
    if (qt_key != Qt::Key_Control) down_[VK_CONTROL] = modifiers & Qt::ControlModifier;
    if (qt_key != Qt::Key_Shift) down_[VK_SHIFT] = modifiers & Qt::ShiftModifier;
    if (qt_key != Qt::Key_Alt) down_[VK_MENU] = modifiers & Qt::AltModifier;
}

void KeyStateTracker::sync_buttons(Qt::MouseButtons buttons) {
    down_[VK_LBUTTON] = buttons & Qt::LeftButton;
    down_[VK_RBUTTON] = buttons & Qt::RightButton;
    down_[VK_MBUTTON] = buttons & Qt::MiddleButton;
}

bool KeyStateTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            auto* key = static_cast<QKeyEvent*>(event);
            int vk = virtual_key_of(key->key());
            // The keypad digits have codes of their own.
            if ((key->modifiers() & Qt::KeypadModifier) && key->key() >= Qt::Key_0 && key->key() <= Qt::Key_9)
                vk = VK_NUMPAD0 + (key->key() - Qt::Key_0);
            // Auto-repeat can arrive as pairs of release and press; taking those would make a held
            // key flicker to released.
            if (valid(vk) && !key->isAutoRepeat()) down_[vk] = event->type() == QEvent::KeyPress;
            sync_modifiers(key->modifiers(), key->key());
            break;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            const int vk = mouse_vk(mouse->button());
            if (valid(vk)) down_[vk] = event->type() == QEvent::MouseButtonPress;
            sync_modifiers(mouse->modifiers(), 0);
            break;
        }
        // Releases that follow go to another program, so a key still marked here would stay held.
        case QEvent::ApplicationDeactivate: down_.fill(false); break;
        case QEvent::WindowActivate:
            // The release of a key that closed a window (Enter on a dialog's button) is not
            // always delivered: from a newly active window on, keys count as released until they
            // are pressed again, and the buttons and modifiers are what the platform reports.
            down_.fill(false);
            // Must follow the fill, which also wiped the buttons and modifiers that are really
            // held.
            sync_buttons(QGuiApplication::mouseButtons());
            sync_modifiers(QGuiApplication::keyboardModifiers(), 0);
            break;
        default: break;
    }
    // The base class answers false, so the event still reaches its receiver; the tracker only
    // listens.
    return QObject::eventFilter(watched, event);
}

}  // namespace kv::platform

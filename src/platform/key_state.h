#pragma once
// The key state of the classic virtual keys: the high bit (0x8000) is set while a key or
// mouse button is held. The real one follows the input events the application has seen.
#include <QObject>
#include <array>
#include <cstdint>

namespace kv::platform {

enum VirtualKey : int {
    VK_LBUTTON = 0x01,
    VK_RBUTTON = 0x02,
    VK_MBUTTON = 0x04,
    VK_BACK = 0x08,
    VK_TAB = 0x09,
    VK_RETURN = 0x0D,
    VK_SHIFT = 0x10,
    VK_CONTROL = 0x11,
    VK_MENU = 0x12,
    VK_ESCAPE = 0x1B,
    VK_SPACE = 0x20,
    VK_PRIOR = 0x21,
    VK_NEXT = 0x22,
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_DELETE = 0x2E,
    VK_NUMPAD0 = 0x60,
    VK_NUMPAD6 = 0x66,
    VK_F1 = 0x70,
    VK_F4 = 0x73,
};

class KeyState {
public:
    virtual ~KeyState() = default;
    virtual int16_t get_key_state(int virtual_key) = 0;

    static KeyState& real();
};

KeyState& key_state();
int16_t GetKeyState(int virtual_key);

// Test stand-in: keys are held and released by the test.
class FakeKeyState final : public KeyState {
public:
    int16_t get_key_state(int virtual_key) override;
    void press(int virtual_key);
    void release(int virtual_key);
    void release_all() { down_.fill(false); }

private:
    std::array<bool, 256> down_{};
};

// The real key state: an application event filter that records key and mouse-button
// presses and releases by their virtual-key code.
class KeyStateTracker final : public QObject, public KeyState {
    Q_OBJECT
public:
    int16_t get_key_state(int virtual_key) override;
    void install();  // on the application object, once one exists
    static int virtual_key_of(int qt_key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sync_modifiers(Qt::KeyboardModifiers modifiers, int qt_key);
    void sync_buttons(Qt::MouseButtons buttons);
    std::array<bool, 256> down_{};
    bool installed_ = false;
};

}  // namespace kv::platform

#pragma once
// Takes a window's Close command away: no close box, and a close request from outside the
// program (the window manager's close, Alt+F4) is refused; the program itself can still close
// the window. Unlike the general helper it also works on a window that has child objects (a
// main window always has them), since its filter is found by its own type.
#include <QObject>

class QWidget;

namespace kv {

class Outside_Close_Refusal final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void Remove_Window_Close_Command(QWidget* window);
// The window still offers a Close command of its own.
bool Has_Window_Close_Command(const QWidget* window);

}  // namespace kv

#pragma once
// A check box that also tells when the mouse button is released over it, after the box has
// taken its new state (so a redraw on mouse-up sees the box as the operator left it).
#include <QCheckBox>

namespace kv {

class Option_Check_Box final : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouse_up();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace kv

#pragma once
// A click on a control that has no click event of its own (a label, a picture): the relay
// watches the control and says when the left button was pressed and let go over it.
#include <QObject>

class QWidget;

namespace kv {

class Click_Relay final : public QObject {
    Q_OBJECT
public:
    // The relay of `control`, made on first use; it lives as long as the control.
    static Click_Relay* On(QWidget* control);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Click_Relay(QWidget* control);
    QWidget* control_;
};

}  // namespace kv

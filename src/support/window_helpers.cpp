#include "support/window_helpers.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/loaded_forms.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QObject>
#include <QString>
#include <QWidget>
#include <cmath>

namespace kv {

namespace {
// Refuses close requests that come from outside the program (close box, Alt+F4).
class Close_Command_Filter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void Set_TopMost(QWidget* window) {
    if (!window) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) window->show();
}

void MakeTopMost(QWidget* window) { Set_TopMost(window); }

void Disable_Close_Menu(QWidget* window) {
    // Found by name: without a meta-object of its own the filter cannot be found by its type.
    if (!window || window->findChild<QObject*>("kv_close_command_filter", Qt::FindDirectChildrenOnly)) return;
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::CustomizeWindowHint, true);
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    auto* filter = new Close_Command_Filter(window);
    filter->setObjectName("kv_close_command_filter");
    window->installEventFilter(filter);
    if (visible) window->show();
}

void Enable_Close_Menu(QWidget* window) {
    if (!window) return;
    const bool visible = window->isVisible();
    delete window->findChild<QObject*>("kv_close_command_filter", Qt::FindDirectChildrenOnly);
    window->setWindowFlag(Qt::WindowCloseButtonHint, true);
    window->setWindowFlag(Qt::CustomizeWindowHint, false);  // the default frame, as before
    if (visible) window->show();
}

bool IsLoaded(const std::string& name) {
    try {
        for (const auto& form : Loaded_Forms::List())
            if (QString::fromStdString(form.name).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0)
                return true;
        return false;
    } catch (const std::exception&) {
        const RuntimeError e = As_Runtime_Error(std::current_exception());
        MsgBox(e.description() + " " + std::to_string(e.number()) + " " + std::to_string(e.line()) + "IsLoaded error");
        return false;
    }
}

bool Form_Loaded(const std::string& name) {
    for (const auto& form : Loaded_Forms::List())
        if (form.name == name) return true;
    return false;
}

float Right_Edge(const QWidget* control) { return static_cast<float>(control->x() + control->width()); }
float Bottom_Edge(const QWidget* control) { return static_cast<float>(control->y() + control->height()); }

int16_t Fit_Font_Size(QWidget* picture, const std::string& text) {
    const int32_t width = picture->contentsRect().width();
    const QString qtext = QString::fromStdString(text);
    QFont font = picture->font();
    for (int size = 110; size >= 10; size -= 2) {
        font.setPointSize(size);
        font.setFamily("Liberation Sans");  // metric-compatible with Arial
        picture->setFont(font);
        const int32_t text_width = QFontMetrics(font).horizontalAdvance(qtext);
        if (text_width < width) return static_cast<int16_t>(size);
    }
    return 0;
}

void Show_Taskbar(bool show) {
    if (!show) Taskbar_Hidden = true;
}

bool In_IDE() { return false; }

}  // namespace kv

/*
 * Changes window flags, geometry and fonts of Qt widgets. Changing a window flag hides a visible
 * window, so the functions that do it note the visibility first and show the window again
 * afterwards. The Close command is blocked in two ways together, a window hint for the frame and
 * an event filter for requests that still arrive; the filter, found by its object name, also marks
 * that a window is already blocked.
 */
#include "support/widget_helpers.h"

#include "support/errors.h"
#include "support/font_fitting.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QString>
#include <QWidget>

namespace kv {

namespace {
// Refuses close requests that come from outside the program (close box, Alt+F4).
class Close_Command_Filter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Spontaneous events come from the window system; a close() call in the program is not
        // spontaneous and passes through.
        if (event->type() == QEvent::Close && event->spontaneous()) {
            event->ignore();
            // Returning true keeps the event from the window, and the ignored event leaves it
            // open.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

void Set_TopMost(QWidget* window) {
    if (!window) return;
    // Read before the flag changes, since afterwards the window counts as hidden. A window not yet
    // shown stays hidden.
    const bool visible = window->isVisible();
    window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (visible) window->show();
}

void MakeTopMost(QWidget* window) { Set_TopMost(window); }

// A second call returns early, so a window never gets two filters from here.
void Disable_Close_Menu(QWidget* window) {
    // Found by name: without a meta-object of its own the filter cannot be found by its type.
    if (!window || window->findChild<QObject*>("kv_close_command_filter", Qt::FindDirectChildrenOnly)) return;
    const bool visible = window->isVisible();
    // Qt honours single title-bar hints such as the close button only together with this one.
    window->setWindowFlag(Qt::CustomizeWindowHint, true);
    window->setWindowFlag(Qt::WindowCloseButtonHint, false);
    // The window owns the filter and deletes it with itself; being a direct child is also what
    // lets the lookup find it.
    auto* filter = new Close_Command_Filter(window);
    filter->setObjectName("kv_close_command_filter");
    window->installEventFilter(filter);
    if (visible) window->show();
}

void Enable_Close_Menu(QWidget* window) {
    if (!window) return;
    const bool visible = window->isVisible();
    // Deleting a QObject also removes it as an event filter, and deleting null does nothing, so a
    // window that was never blocked passes through here too.
    delete window->findChild<QObject*>("kv_close_command_filter", Qt::FindDirectChildrenOnly);
    window->setWindowFlag(Qt::WindowCloseButtonHint, true);
    window->setWindowFlag(Qt::CustomizeWindowHint, false);  // the default frame, as before
    if (visible) window->show();
}

void Remove_Close_Button(QWidget* window, bool revert) {
    if (revert) Enable_Close_Menu(window);
    else Disable_Close_Menu(window);
}

void SetFormFullScreen(QWidget* window) {
    guarded("SetFormFullScreen of Module Module_canoe", [&] {
        if (!window) return;
        const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
        if (screen) window->setGeometry(screen->geometry());
        // The new flag is the opposite of the current one, which makes repeated calls alternate
        // between framed and frameless.
        const bool framed = !(window->windowFlags() & Qt::FramelessWindowHint);
        const bool visible = window->isVisible();
        window->setWindowFlag(Qt::FramelessWindowHint, framed);
        if (visible) window->show();  // a frame change hides a top-level window until shown again
    });
}

// One past the last pixel, in the parent's coordinates: x 10 and width 5 give 15, where
// QRect::right() would give 14. The control must not be null.
float Right_Edge(const QWidget* control) { return static_cast<float>(control->x() + control->width()); }
float Bottom_Edge(const QWidget* control) { return static_cast<float>(control->y() + control->height()); }

int16_t Fit_Font_Size(QWidget* picture, const std::string& text) {
    const int32_t width = picture->contentsRect().width();
    const QString qtext = QString::fromStdString(text);
    QFont font = picture->font();
    font.setFamily("Liberation Sans");  // metric-compatible with Arial
    // Measures with the picture's own weight and style, as only family and size are replaced. The
    // callback changes the shared `font`, so the chosen size has to be set again after the search.
    const int16_t fitted = Fitting_Font_Size(width, [&](int16_t size) {
        font.setPointSize(size);
        return QFontMetrics(font).horizontalAdvance(qtext);
    });
    font.setPointSize(fitted);
    picture->setFont(font);
    return fitted;
}

}  // namespace kv

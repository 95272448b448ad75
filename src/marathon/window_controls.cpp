/*
 * Finds a window's controls by object name, at any depth below it, and reads or changes their text
 * and text colour. A text box is tried before a label, and a missing control or one of another
 * kind raises an error.
 */
#include "marathon/window_controls.h"

#include "support/errors.h"

#include <QLabel>
#include <QLineEdit>

namespace kv {

QWidget* Named_Control(const QWidget* window, const std::string& name) {
    auto* control = window->findChild<QWidget*>(QString::fromStdString(name));
    if (!control) Raise(errObjectNotSet, "No control " + name);
    return control;
}

std::string Control_Text(const QWidget* window, const std::string& name) {
    QWidget* control = Named_Control(window, name);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text().toStdString();
    if (auto* text = qobject_cast<QLabel*>(control)) return text->text().toStdString();
    Raise(errObjectNotSet, "No text in " + name);
}

void Set_Control_Text(const QWidget* window, const std::string& name, const std::string& text) {
    QWidget* control = Named_Control(window, name);
    const QString value = QString::fromStdString(text);
    // QLineEdit emits textChanged here but not textEdited, so only handlers bound to textEdited
    // stay quiet.
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(value);
    else if (auto* label = qobject_cast<QLabel*>(control)) label->setText(value);
    else Raise(errObjectNotSet, "No text in " + name);
}

void Set_Text_Colour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    // The disabled group is left out, which keeps the usual grey of a disabled control.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) palette.setColor(group, QPalette::WindowText, colour);
    control->setPalette(palette);
}

}  // namespace kv

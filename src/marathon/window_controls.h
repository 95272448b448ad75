#pragma once
// The controls of the marathon windows by their names (named_controls.h names new ones): finding
// one, the text of a text box or label and the colour of a control's text.
#include "support/named_controls.h"

#include <QColor>
#include <string>

class QWidget;

namespace kv {

// The window's control of this name (error 91 when there is none).
QWidget* Named_Control(const QWidget* window, const std::string& name);
// The text of a window's text box or label (error 91 when the control shows no text).
std::string Control_Text(const QWidget* window, const std::string& name);
// Setting a text box's text is no edit: it runs no change handler of the logic.
void Set_Control_Text(const QWidget* window, const std::string& name, const std::string& text);
// The colour of an enabled control's text; a disabled one shows the usual grey.
void Set_Text_Colour(QWidget* control, const QColor& colour);

}  // namespace kv

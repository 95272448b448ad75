#pragma once
// The text of a window's text box or label found by its name (error 91 when the window has no
// such control, or the control shows no text).
#include <string>

class QWidget;

namespace kv {

QWidget* Named_Control(const QWidget* window, const std::string& name);
std::string Control_Text(const QWidget* window, const std::string& name);
// Setting a text box's text is no edit: it runs no change handler of the logic.
void Set_Control_Text(const QWidget* window, const std::string& name, const std::string& text);

}  // namespace kv

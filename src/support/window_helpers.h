#pragma once
// Window services without widgets: the list of loaded windows looked up by name, the taskbar flag
// and the development-environment test. The services that take a window are in the widget part
// (widget_helpers.h).
#include <string>

namespace kv {

// A loaded window of this name (letter case ignored).
bool IsLoaded(const std::string& name);
// A loaded window of exactly this name.
bool Form_Loaded(const std::string& name);
// Shows or hides the desktop's taskbar; this desktop offers no way to, so only the flag moves.
void Show_Taskbar(bool show);
// True only when run from a development environment.
bool In_IDE();

}  // namespace kv

#pragma once
// Window services: topmost, no Close command, the list of loaded windows, edges, font fitting.
#include <cstdint>
#include <string>

class QWidget;

namespace kv {

void Set_TopMost(QWidget* window);
void MakeTopMost(QWidget* window);
// Removes the window's Close command: no close box, and Alt+F4 or the window manager's close
// request does nothing. The program itself can still close it.
void Disable_Close_Menu(QWidget* window);
// Gives the window its Close command back after Disable_Close_Menu.
void Enable_Close_Menu(QWidget* window);
// A loaded window of this name (letter case ignored).
bool IsLoaded(const std::string& name);
// A loaded window of exactly this name.
bool Form_Loaded(const std::string& name);
float Right_Edge(const QWidget* control);
float Bottom_Edge(const QWidget* control);
// The largest of the sizes 110, 108, ... 10 at which `text` in Arial is narrower than the
// picture; 0 when none is (the picture keeps size 10).
int16_t Fit_Font_Size(QWidget* picture, const std::string& text);
// Shows or hides the desktop's taskbar; this desktop offers no way to, so only the flag moves.
void Show_Taskbar(bool show);
// True only when run from a development environment.
bool In_IDE();

}  // namespace kv

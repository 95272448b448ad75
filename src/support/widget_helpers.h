#pragma once
// Window services that take a window (widget part of the support library): topmost, no Close
// command, full screen, edges and font fitting.
#include "support/window_helpers.h"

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
// Takes the window's Close command away (Disable_Close_Menu); with `revert` the window gets it
// back instead (Enable_Close_Menu).
void Remove_Close_Button(QWidget* window, bool revert);
// Toggles a window between its normal frame and a caption-less window over the whole screen.
void SetFormFullScreen(QWidget* window);
float Right_Edge(const QWidget* control);
float Bottom_Edge(const QWidget* control);
// The largest of the sizes 110, 108, ... 10 at which `text` in Arial is narrower than the
// picture; 10 when none is (the text is clipped). The picture keeps that size.
int16_t Fit_Font_Size(QWidget* picture, const std::string& text);

}  // namespace kv

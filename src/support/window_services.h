#pragma once
// The windowed program's own services (widget part of the support library). The libraries below
// the windows reach dialogs and the error report through seams whose real forms work without
// windows; the program installs the windowed forms once, after it has made its application
// object and before it makes any window.
namespace kv {

// Installs Qt's dialogs in the dialog seam and the report window (QDX_error_form) as the view of
// QDX_error_handler. Tests do not call it: they install their own stand-ins.
void Install_Window_Services();

}  // namespace kv

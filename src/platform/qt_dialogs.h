#pragma once
// The dialogs of the windowed program (widget part of the platform): Qt's message box, input
// dialog, file dialog and folder picker. The program installs them in the dialog seam when it
// starts; a program without windows keeps the seam's console form.
#include "platform/dialogs.h"

namespace kv::platform {

Dialogs& Qt_Dialogs();

}  // namespace kv::platform

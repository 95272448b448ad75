#pragma once
// The application title: the name a job on the printer takes. A print job replaces it with its
// own title while it runs; the captions of the program's boxes never show it (a box that gives no
// caption shows the program's title).
//
// It is the program's own value, not Qt's application display name: Qt appends a display name to
// every window caption it hands the window system, and the captions are the windows' own texts.
#include <string>

namespace kv::platform {

// The title last set; the application's name until one is set.
std::string application_title();
void set_application_title(const std::string& title);
// Back to the application's name, as the program starts (tests start every case from here).
void reset_application_title();

// The program's own title, whatever a print job set: the caption of a message box or input box
// that gives none.
std::string program_title();

}  // namespace kv::platform

#pragma once
// The application title: the program's own title where a window does not give one (the caption
// of a message box or input box without a title) and the name of a job on the printer. A print
// job replaces it while it runs.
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

}  // namespace kv::platform

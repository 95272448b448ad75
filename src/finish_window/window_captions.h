#pragma once
// The texts of the window caption and of the results window's event label.
#include <string>

namespace kv {

// The program title, followed by " file = " and the recording's path while one is open.
std::string Form_Caption(const std::string& program_title, bool file_open, const std::string& file_name);
// The recording's event name while one is open, else the shared event name.
std::string Event_Label_Caption(bool file_open, const std::string& recording_event_name,
                                const std::string& current_event_name);

}  // namespace kv

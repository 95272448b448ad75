#include "finish_window/window_captions.h"

namespace kv {

std::string Form_Caption(const std::string& program_title, bool file_open, const std::string& file_name) {
    return file_open ? program_title + " file = " + file_name : program_title;
}

std::string Event_Label_Caption(bool file_open, const std::string& recording_event_name,
                                const std::string& current_event_name) {
    return file_open ? recording_event_name : current_event_name;
}

}  // namespace kv

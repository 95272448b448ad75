#pragma once
// The texts of the window caption and of the results window's event label.
#include <cstdint>
#include <string>

namespace kv {

// The program title, followed by " file = " and the recording's path while one is open.
std::string Form_Caption(const std::string& program_title, bool file_open, const std::string& file_name);
// The recording's event name while one is open, else the shared event name.
std::string Event_Label_Caption(bool file_open, const std::string& recording_event_name,
                                const std::string& current_event_name);
// The file size label: the size in megabytes (1048576 bytes) rounded to one decimal, halves to
// even, written with the given decimal separator and without a trailing ".0", then " Mb".
std::string File_Size_Caption(int64_t bytes, char decimal_separator);
// The decimal separator of the user's number format.
char User_Decimal_Separator();

}  // namespace kv

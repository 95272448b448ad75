/*
 * Builds caption texts from values passed in; only the decimal separator is read from the system,
 * for the caller to hand to the file size text.
 */
#include "finish_window/window_captions.h"

#include "support/errors.h"

#include <QLocale>

namespace kv {

std::string Form_Caption(const std::string& program_title, bool file_open, const std::string& file_name) {
    return file_open ? program_title + " file = " + file_name : program_title;
}

std::string Event_Label_Caption(bool file_open, const std::string& recording_event_name,
                                const std::string& current_event_name) {
    return file_open ? recording_event_name : current_event_name;
}

std::string File_Size_Caption(int64_t bytes, char decimal_separator) {
    constexpr double Bytes_Per_Mb = 1048576.0;
    // Counting whole tenths lets integer division split the digits: 1572864 bytes give 15, hence
    // "1.5 Mb", and 1048576 give "1 Mb".
    const int64_t tenths = round_half_even(static_cast<double>(bytes) / Bytes_Per_Mb * 10.0);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) text += decimal_separator + std::to_string(tenths % 10);
    return text + " Mb";
}

char User_Decimal_Separator() {
    const QString point = QLocale::system().decimalPoint();
    // A separator that is not one ASCII character cannot fit in a char, so a point replaces it.
    return point.size() == 1 && point.at(0).unicode() < 0x80 ? static_cast<char>(point.at(0).unicode()) : '.';
}

}  // namespace kv

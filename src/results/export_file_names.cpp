#include "results/export_file_names.h"

#include "support/errors.h"
#include "support/paths.h"
#include "support/text_codec.h"
#include "support/text_helpers.h"

#include <QChar>

namespace kv {

namespace {

constexpr size_t Word_Length = 4;  // "Heat" and "heat"

std::string File_Part(const std::string& path) {
    const size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// Path separators, and the characters that are not shown but change what is shown: controls,
// format characters (right-to-left overrides and marks, zero-width characters, ...) and line
// and paragraph separators. With them a name could pretend to end in another suffix.
bool Replaced_In_File_Names(char32_t code) {
    if (code == '/' || code == '\\') return true;
    switch (QChar::category(code)) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph: return true;
        default: return false;
    }
}

}  // namespace

std::string Heat_number_from_Filename(const std::string& File_name) {
    return guarded("Heat_number_from_Filename of Module Module_canoe", [&]() -> std::string {
        // Folder names may hold the word too (".../heats_2010/..."): they are no part of the
        // heat number, and a separator must never reach the result file's name.
        const std::string name = File_Part(File_name);
        size_t word = name.rfind("Heat");
        if (word == std::string::npos) word = name.rfind("heat");
        if (word == std::string::npos) return {};
        const size_t underscore = name.find('_', word);
        if (underscore == std::string::npos) return {};
        return name.substr(word + Word_Length, underscore - word - Word_Length);
    });
}

std::string Contained_File_Name(const std::string& name) {
    std::string contained;
    contained.reserve(name.size());
    for (size_t i = 0; i < name.size();) {
        const size_t at = i;
        const char32_t code = Next_Code_Point(name, i);
        if (code == Replacement_Character && i == at + 1) {
            contained += name[at];  // a byte of no UTF-8 sequence stays as it is
        } else if (Replaced_In_File_Names(code)) {
            contained += '_';
        } else {
            contained.append(name, at, i - at);
        }
    }
    return contained;
}

std::string CSV_Export_File_Name(const std::string& heat_id) {
    std::string name = std::string(Result_File_Prefix) + heat_id + ".csv";
    Safe_File_Name(name);
    return Contained_File_Name(name);
}

std::string XML_Export_File_Name(const std::string& heat_number) {
    return Contained_File_Name(std::string(Result_File_Prefix) + heat_number + ".xml");
}

std::string CSV_Export_Path(const std::string& folder, const std::string& heat_id) {
    return Join_Path(folder, CSV_Export_File_Name(heat_id));
}

std::string XML_Export_Path(const std::string& folder, const std::string& recording_path) {
    return Join_Path(folder, XML_Export_File_Name(Heat_number_from_Filename(recording_path)));
}

}  // namespace kv

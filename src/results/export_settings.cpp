/*
 * Keeps the export folder and format in the settings file and the folder in the shared
 * Export_Folder. Only loading fills Export_Folder: picking a folder writes the setting and returns
 * the path, but leaves the shared value as it was.
 */
#include "results/export_settings.h"

#include "platform/dialogs.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/trace.h"

namespace kv {

namespace {

constexpr const char* Section = "Canoe";
constexpr const char* Folder_Key = "export_folder";
constexpr const char* Format_Key = "expformat";
constexpr int32_t errNoSuchControl = 340;

}  // namespace

std::string Load_Export_Folder_Setting() {
    const std::string folder = Read_Ini(Section, Folder_Key, Ini_file_path, Root_Folder());
    Trace_Line("*Temp_folder = " + folder);
    Export_Folder = folder;
    return folder;
}

int16_t Read_Export_Format_Setting() {
    const int16_t format = CInt(Read_Ini(Section, Format_Key, Ini_file_path, "1"));
    // A stored "3" converts without trouble and is stopped here, so callers only ever get 1 or 2.
    if (format != Export_Format_CSV && format != Export_Format_XML)
        Raise(errNoSuchControl, "Control array element '" + std::to_string(format) + "' doesn't exist");
    return format;
}

// The number is not checked here; anything but 1 or 2 makes the next read raise an error.
void Store_Export_Format_Setting(int16_t format) {
    Write_Ini(Section, Format_Key, std::to_string(format), Ini_file_path);
}

std::string Pick_Export_Folder(const std::string& start_folder) {
    const std::string chosen = platform::dialogs().pick_folder({"Result export folder", start_folder});
    // Without this test a cancelled dialog would overwrite the stored folder with an empty text.
    if (!chosen.empty()) Write_Ini(Section, Folder_Key, chosen, Ini_file_path);
    return chosen;
}

void Reset_Export_State() {
    Export_Folder.clear();
    Export_File_Path.clear();
}

}  // namespace kv

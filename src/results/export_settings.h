#pragma once
// The export's state and settings: the export folder and the last file written, and the
// folder and format stored under [Canoe] in the settings file (export_folder, expformat).
#include <cstdint>
#include <string>

namespace kv {

// The export folder, loaded from the settings when the results window loads.
inline std::string Export_Folder;
// The full path of the last result file, shown in the export message.
inline std::string Export_File_Path;

enum Export_Format : int16_t { Export_Format_CSV = 1, Export_Format_XML = 2 };

// Reads export_folder (default: the root folder that stands for drive C:), traces it and makes
// it the Export_Folder. Returns the folder.
std::string Load_Export_Folder_Setting();
// Reads expformat (default "1"): 1 CSV, 2 XML. A text that is no number is error 13; another
// number has no format option and is error 340.
int16_t Read_Export_Format_Setting();
// Writes the selected format's number.
void Store_Export_Format_Setting(int16_t format);
// Asks the operator for an export folder, starting at `start_folder`. A chosen folder is
// written to export_folder and returned; cancelling returns the empty text and changes nothing.
std::string Pick_Export_Folder(const std::string& start_folder);

// Back to the start-up state (tests).
void Reset_Export_State();

}  // namespace kv

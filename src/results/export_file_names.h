#pragma once
// The names of result files in the export folder: "KV_Result_Heat", the heat and ".csv" or
// ".xml". Only the file name is made safe, never the folder; nothing a heat id or a recording's
// path holds can put the file anywhere but in the export folder.
#include <string>

namespace kv {

inline constexpr const char* Result_File_Prefix = "KV_Result_Heat";

// The heat number in a recording's file name: the text between the last "Heat" (else the last
// "heat") and the first "_" after it; empty without either. Only the file name is searched,
// not the folders above it. "K1_heat12_2010.qd2" gives "12".
std::string Heat_number_from_Filename(const std::string& File_name);

// A file name that stays one name and shows what it is: path separators ("/" and "\"),
// control characters and the invisible characters that change how a name is shown (format
// characters such as right-to-left overrides, line and paragraph separators) become "_".
std::string Contained_File_Name(const std::string& name);

// "KV_Result_Heat" + heat id + ".csv", where from the third character on every ":", "-" and ","
// becomes "_" ("12-A" gives KV_Result_Heat12_A.csv).
std::string CSV_Export_File_Name(const std::string& heat_id);
// "KV_Result_Heat" + heat number + ".xml".
std::string XML_Export_File_Name(const std::string& heat_number);

std::string CSV_Export_Path(const std::string& folder, const std::string& heat_id);
// The heat number comes from the recording's file name, not from the heat id.
std::string XML_Export_Path(const std::string& folder, const std::string& recording_path);

}  // namespace kv

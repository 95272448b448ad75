#pragma once
// The export of a heat's results into the export folder, as a CSV file or as the race result
// document, from the heat's placed boats, the results window's heat caption and what the open
// recording holds. The window collects the values into a Heat_Export and calls these; they show
// their own messages and write the file whole or not at all.
#include "heat/result_rows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

struct Heat_Export {
    std::vector<Result_Row> rows;    // the placed boats' rows, from place 1
    std::string heat_caption;        // the window's heat caption: the CSV file name and header
    std::string event_name;          // the recording's event name (the shared one without a recording)
    std::string capture_time;        // the recording's capture time
    std::string capture_host;        // the name of the computer that captured the recording
    std::string heat_id;             // heat 1's heat id in the recording
    std::string heat_comment;        // heat 1's comment
    std::string start_time_caption;  // the main window's heat start caption
    std::string recording_path;      // the open recording's path: the XML file's heat number
};

// True when the folder exists; otherwise "Result export folder not found!" and false.
bool Check_Export_Folder(const std::string& folder);

// Writes the CSV file of the heat and sets Export_File_Path. Refuses (with its message) a
// missing folder, a heat without a placed boat and a write-protected file of that name; a
// writable one is replaced. True when the file was written.
bool Export_CSV_file(const std::string& folder, const Heat_Export& heat);

// Writes the race result document of the heat (race type "course") and sets Export_File_Path.
// True when the file was written; a failed save has been reported by the document. Failures
// before the save pass to the caller.
bool Export_New_XML_File(const std::string& folder, const Heat_Export& heat);

// The export button: checks the folder and that the result arrays exist ("Nothing to export!"
// otherwise), then writes the file of the chosen format. True when a file was written, and
// only then is the export message shown.
bool Export_Results(const std::string& folder, int16_t format, bool results_dimensioned, const Heat_Export& heat);

// "Exported results to file:", a line break and the path.
std::string Export_Message(const std::string& path);

// The comment of a course race's result document.
std::string Course_Result_Comment();

// A file without a heat in its name ("KV_Result_Heat.csv") is shared by every heat without
// one: before it is replaced, the operator confirms. True when it may be written.
bool Confirm_Unnumbered_Replace(const std::string& path, const std::string& heat_part);

}  // namespace kv

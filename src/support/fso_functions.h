#pragma once
// The newest recordings of a folder, for the File menu's "Open Newest File".
#include <string>
#include <vector>

namespace kv {

// Length of the time text in front of the file name of an entry.
inline constexpr size_t Youngest_File_Time_Length = 19;

// One entry per recording of `folder` (suffix exactly "qd2", more than 1048576 bytes): its
// last-modified local time as "yyyy-MM-dd HH:mm:ss" followed directly by the file name,
// newest first. Empty when the folder text is empty, the folder does not exist or holds no
// recording; a failure is reported and gives the empty list too.
std::vector<std::string> fso_Youngest_files(const std::string& folder);

// Sorts texts in descending order, compared byte by byte.
void Bubble_Sort(std::vector<std::string>& texts);

}  // namespace kv

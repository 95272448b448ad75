#pragma once
// What the export frame shows about the drive of the export folder.
#include <string>

namespace kv {

// The text after a refresh: "Removable", "Local" or, on a network drive, the share it comes
// from; a drive of another kind (CD-ROM, RAM disk, unknown) leaves `shown_text` as it is. A
// failure gives its description instead: a folder that is not an absolute path (5), a path no
// drive holds (68).
std::string Drive_Kind_Text(const std::string& folder, const std::string& shown_text);

}  // namespace kv

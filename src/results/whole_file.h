#pragma once
// Writing a result file whole or not at all: the bytes go into a temporary file beside the
// target, which then takes the target's place in one step. A reader (or a failure half way)
// never sees a truncated or half-written file, and a failed write leaves the old file as it was.
#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` as the file `path`, replacing an existing file (a symbolic link keeps pointing
// at the file it names, which is the one replaced). A file without write permission is not
// replaced (error 70), nor is a folder of that name (error 75); a missing folder is error 76,
// an empty path error 52; any other failure to write is error 75 with the system's reason.
void Write_File_Whole(const std::string& path, std::string_view bytes);

}  // namespace kv

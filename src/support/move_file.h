#pragma once
// Renaming or moving a file the way the platform's MoveFile did: never over an existing file.
// A plain rename here would silently replace the target, destroying what it held. The move itself
// goes through the platform's file-moves seam, so a drive that refuses it can be tested.
#include <string>

namespace kv {

// Moves `source` to `target` in one step, refusing a target that exists (error 58, "File already
// exists"), also when it appears at the last moment. A source that is not there is error 53, an
// empty target error 52; any other failure is the run-time error of its cause (70 permission
// denied, 76 path not found, ...). Nothing changes when it fails.
void Move_File(const std::string& source, const std::string& target);

}  // namespace kv

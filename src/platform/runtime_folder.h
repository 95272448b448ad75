#pragma once
// The user's private runtime folder, for what other local users must neither read nor put in
// place first (the instance lock, the trace socket).
#include <string>

namespace kv::platform {

// $XDG_RUNTIME_DIR when it is a folder of this user's that only this user can use; otherwise the
// folder "runtime-<user>" in the temporary folder, made with access for this user alone when
// missing. Empty when neither is such a folder (for example when another user made the second
// one first, or opened it to others).
std::string Private_Runtime_Folder();

}  // namespace kv::platform

#pragma once
// Where the program's folders lie on this platform.
#include <string>

namespace kv {

// The folder that stands where the original used drive C: ($KELVARON_ROOT, else the home folder).
std::string Root_Folder();
// `folder` + "/" + `name`, the way the original appended "\" + name.
std::string Join_Path(const std::string& folder, const std::string& name);
// The user's data folder: $XDG_DATA_HOME, else ~/.local/share (not created here).
std::string Xdg_Data_Home();

}  // namespace kv

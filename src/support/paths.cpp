/*
 * Finds base folders from environment variables, falling back on the home folder; an empty
 * variable counts as unset.
 */
#include "support/paths.h"

#include <QDir>
#include <cstdlib>

namespace kv {

std::string Root_Folder() {
    const char* root = std::getenv("KELVARON_ROOT");
    if (root && *root) return root;
    return QDir::homePath().toStdString();
}

std::string Join_Path(const std::string& folder, const std::string& name) {
    // Without a folder the name stays relative, where a leading slash would make it absolute.
    if (folder.empty()) return name;
    if (folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string Xdg_Data_Home() {
    const char* data = std::getenv("XDG_DATA_HOME");
    if (data && *data) return data;
    return Join_Path(QDir::homePath().toStdString(), ".local/share");
}

}  // namespace kv

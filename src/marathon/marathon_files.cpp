/*
 * Builds the paths a marathon result file goes by and moves it from one to another. The open file
 * has one fixed path; the two names it can leave under carry a stamp that counts only to the
 * second, so a stamped name can already be taken. Free_File_Name finds a name beside a taken one,
 * and the move itself still refuses an existing target.
 */
#include "marathon/marathon_files.h"

#include "platform/file_moves.h"
#include "support/errors.h"
#include "support/paths.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace kv {

namespace {

std::string Stamp(const QDateTime& when) { return when.toString("yyMMddHHmmss").toStdString(); }

// Looks at the link itself, so a link whose target is gone still counts as a taken name.
bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

}  // namespace

std::string Result_Temp_File() { return Join_Path(Root_Folder(), "KelvaronMarathon_Temp.xml"); }

std::string Marathon_Archive_File(const QDateTime& when) {
    return Join_Path(Root_Folder(), "MarathonResults" + Stamp(when) + " .xml");
}

std::string Unreadable_Result_File(const QDateTime& when) {
    return Join_Path(Root_Folder(), "KelvaronMarathon_Temp unreadable " + Stamp(when) + ".xml");
}

std::string Free_File_Name(const std::string& path) {
    if (!Exists(path)) return path;
    const size_t folder_end = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
    size_t suffix = path.rfind('.');
    // A dot in a folder's name is no suffix: "/a.b/run" becomes "/a.b/run-2".
    if (suffix == std::string::npos || suffix < folder_end) suffix = path.size();
    // The blank before the dot stays with the suffix: "run .xml" becomes "run-2 .xml".
    if (suffix > folder_end && path[suffix - 1] == ' ') --suffix;
    for (int number = 2;; ++number) {
        const std::string candidate = path.substr(0, suffix) + "-" + std::to_string(number) + path.substr(suffix);
        if (!Exists(candidate)) return candidate;
    }
}

void Move_File_Without_Replacing(const std::string& from, const std::string& to) {
    const int failure = platform::file_moves().move_without_replacing(from, to);
    if (failure == 0) return;
    if (failure == ENOENT) Raise(errFileNotFound, Error_Description(errFileNotFound) + ": " + from);
    if (failure == EEXIST) Raise(errFileExists, Error_Description(errFileExists) + ": " + to);
    Raise(errPathFileAccess, Error_Description(errPathFileAccess) + ": " + to + ": " + std::strerror(failure));
}

}  // namespace kv

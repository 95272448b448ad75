/*
 * Tests files and folders, reads a file's size and deletes files. Kill_File builds on FileExists
 * and Is_Read_Only before it touches the disk. The std::filesystem tests pass an error_code, so a
 * path that cannot be examined gives false, while Large_File_Size raises an error to its caller
 * instead.
 */
#include "support/file_helpers.h"

#include "platform/dialogs.h"
#include "support/errors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace kv {

namespace fs = std::filesystem;

bool FileExists(const std::string& path) {
    return boxed(
        [](const RuntimeError& e) {
            return "FileExists error! " + std::to_string(e.number()) + " " + e.description();
        },
        [&] {
            std::error_code error;
            return !path.empty() && fs::is_regular_file(path, error);
        });
}

bool Folder_Exists(const std::string& path) {
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool Same_File(const std::string& a, const std::string& b) {
    // Equal texts count as one file without a look at the disk, even when nothing exists there.
    if (a == b) return true;
    std::error_code error;
    return fs::equivalent(a, b, error);
}

bool Is_Read_Only(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return false;
    // The mode bits catch a file with mode 0444 even for root, whom access() would let write;
    // access() catches a file that others may write but this user may not.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0;
}

bool Kill_File(const std::string& path, bool quiet) {
    // A missing file gives false without a message, even when quiet is false.
    if (!FileExists(path)) return false;
    int32_t number = 0;
    std::string description;
    // A file without write permission is treated as read-only: never deleted behind its back.
    if (Is_Read_Only(path)) {
        number = errPathFileAccess;
    } else if (std::remove(path.c_str()) != 0) {
        number = (errno == EACCES || errno == EPERM || errno == EROFS || errno == EBUSY) ? errPathFileAccess
                                                                                          : errPermissionDenied;
        // The text is taken before another library call can change errno.
        description = std::strerror(errno);
    } else {
        return true;
    }
    if (description.empty()) description = Error_Description(number);
    if (!quiet) {
        if (number == errPathFileAccess)
            MsgBox("Could not delete file: " + path + ", the file is probably read-only!");
        else
            MsgBox("Could not delete file: " + path + " error number: " + std::to_string(number) + " " + description);
    }
    return false;
}

int64_t Large_File_Size(const std::string& path) {
    if (path.empty()) return 0;
    struct stat st {};
    // A folder raises the same error as a missing file.
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) Raise(errFileNotFound);
    return static_cast<int64_t>(st.st_size);
}

}  // namespace kv

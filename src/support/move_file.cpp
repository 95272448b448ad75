#include "support/move_file.h"

#include "support/errors.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kv {

namespace {

[[noreturn]] void fail_with(int code, const std::string& source, const std::string& target) {
    if (code == EEXIST) Raise(errFileExists, "File already exists: " + target);
    // A missing target folder is a path error, not a missing source.
    if (code == ENOENT) Raise(errPathNotFound, "Path not found: " + target);
    throw std::system_error(code, std::generic_category(), "Cannot move " + source + " to " + target);
}

// The file system offers no rename that refuses a target: a hard link does (it fails on an
// existing name), after which the old name goes.
int link_then_unlink(const std::string& source, const std::string& target) {
    if (::link(source.c_str(), target.c_str()) != 0) return errno;
    if (::unlink(source.c_str()) != 0) {
        const int code = errno;
        ::unlink(target.c_str());
        return code;
    }
    return 0;
}

}  // namespace

void Move_File(const std::string& source, const std::string& target) {
    std::error_code error;
    if (source.empty() || !std::filesystem::exists(std::filesystem::symlink_status(source, error)))
        Raise(errFileNotFound, "File not found: " + source);
    if (target.empty()) Raise(errBadFileName);
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return;
    const int code = errno;
    if (code != EINVAL && code != ENOSYS && code != ENOTSUP) fail_with(code, source, target);
    const int linked = link_then_unlink(source, target);
    if (linked == 0) return;
    // Neither refusing form works here (a file system without hard links): look, then rename.
    if (linked != EPERM && linked != ENOTSUP) fail_with(linked, source, target);
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) fail_with(EEXIST, source, target);
    if (std::rename(source.c_str(), target.c_str()) != 0) fail_with(errno, source, target);
}

}  // namespace kv

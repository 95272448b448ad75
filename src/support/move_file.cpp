/*
 * Checks both names, leaves the move to the platform layer and turns its error code into a
 * run-time error.
 */
#include "support/move_file.h"

#include "support/errors.h"

#include "platform/file_moves.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace kv {

namespace {

[[noreturn]] void fail_with(int code, const std::string& source, const std::string& target) {
    if (code == EEXIST) Raise(errFileExists, "File already exists: " + target);
    // A missing target folder is a path error, not a missing source.
    if (code == ENOENT) Raise(errPathNotFound, "Path not found: " + target);
    throw std::system_error(code, std::generic_category(), "Cannot move " + source + " to " + target);
}

}  // namespace

void Move_File(const std::string& source, const std::string& target) {
    std::error_code error;
    // symlink_status looks at the link itself, so a link whose target is gone still counts as
    // present and can be moved.
    if (source.empty() || !std::filesystem::exists(std::filesystem::symlink_status(source, error)))
        Raise(errFileNotFound, "File not found: " + source);
    if (target.empty()) Raise(errBadFileName);
    // The refusal of an existing target belongs to the move itself; a separate check beforehand
    // could be out of date by then.
    const int failure = platform::file_moves().move_without_replacing(source, target);
    if (failure != 0) fail_with(failure, source, target);
}

}  // namespace kv

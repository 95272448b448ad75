/*
 * Turns error codes into text in two independent steps: one function maps an errno value to a
 * classic code, the other looks up the message of a classic code. Every code the errno mapping can
 * return has a row in the message table, so chaining the two always gives a text; a new code in
 * the mapping needs a row as well.
 */
#include "platform/system_error_text.h"

#include <array>
#include <cerrno>
#include <utility>

namespace kv::platform {

std::optional<std::string> System_Error_Message(int32_t code) {
    // The size has to follow the number of rows: too small does not compile, too large adds rows
    // with a null text.
    static constexpr std::array<std::pair<int32_t, const char*>, 24> messages{{
        {0, "The operation completed successfully."},
        {1, "Incorrect function."},
        {2, "The system cannot find the file specified."},
        {3, "The system cannot find the path specified."},
        {4, "The system cannot open the file."},
        {5, "Access is denied."},
        {6, "The handle is invalid."},
        {8, "Not enough memory resources are available to process this command."},
        {13, "The data is invalid."},
        {14, "Not enough memory resources are available to complete this operation."},
        {32, "The process cannot access the file because it is being used by another process."},
        {53, "The network path was not found."},
        {87, "The parameter is incorrect."},
        {112, "There is not enough space on the disk."},
        {161, "The specified path is invalid."},
        {234, "More data is available."},
        {259, "No more data is available."},
        {1009, "The configuration registry database is corrupt."},
        {1010, "The configuration registry key is invalid."},
        {1011, "The configuration registry key could not be opened."},
        {1012, "The configuration registry key could not be read."},
        {1013, "The configuration registry key could not be written."},
        {1018, "Illegal operation attempted on a registry key that has been marked for deletion."},
        {1021, "Cannot create a symbolic link in a registry key that already has subkeys or values."},
    }};
    for (const auto& [number, text] : messages)
        if (number == code) return std::string(text);
    return std::nullopt;
}

int32_t System_Error_Code_Of_Errno(int errno_value) {
    switch (errno_value) {
        case 0: return 0;
        case ENOENT:
        // A missing file also ends here, as ENOENT does not tell whether the last name or a folder
        // above it is missing; the answer is 3, not 2.
        case ENOTDIR: return 3;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return 5;
        case EBADF: return 6;
        case ENOMEM: return 8;
        case EBUSY:
        case ETXTBSY: return 32;
        case EINVAL: return 87;
        case ENOSPC: return 112;
        case ENAMETOOLONG: return 161;
        // Any errno without a case of its own becomes 1, "Incorrect function.", so an unknown
        // failure is never mistaken for success.
        default: return 1;
    }
}

}  // namespace kv::platform

/*
 * Writes and reads files in one piece. The writer checks the target before touching it and raises
 * a separate error for each obstacle, then hands the bytes to the platform writer and turns its
 * error code into one of the program's numbers. The reader reports its outcome as a return value
 * instead, and empties the caller's buffer at the start and again when it gives up half way.
 */
#include "results/whole_file.h"

#include "support/errors.h"
#include "support/file_helpers.h"

#include "platform/whole_file_write.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace kv {

void Write_File_Whole(const std::string& path, std::string_view bytes) {
    if (path.empty()) Raise(errBadFileName);
    const QFileInfo target(QString::fromStdString(path));
    if (!target.dir().exists()) Raise(errPathNotFound);
    if (target.exists() && !target.isFile()) Raise(errPathFileAccess);
    if (target.exists() && Is_Read_Only(path)) Raise(errPermissionDenied);

    const int error = platform::Write_Whole_File(path, bytes);
    if (error == 0) return;
    // A file beyond the size limit is reported like a full disk: no more bytes fit.
    const int32_t number = error == ENOSPC || error == EDQUOT || error == EFBIG ? 61 : errPathFileAccess;
    Raise(number, Error_Description(number) + ": " + path + ": " + std::strerror(error));
}

Whole_File_Reading Read_File_Whole(const std::string& path, std::uintmax_t largest, std::string& bytes) {
    bytes.clear();
    std::error_code error;
    // Only a file has a size to go by; a pipe or a device would be read without end.
    if (!std::filesystem::is_regular_file(path, error)) return Whole_File_Reading::Not_Read;
    // The file can vanish after the check above, so the size query has its own error test.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return Whole_File_Reading::Not_Read;
    if (size > largest) return Whole_File_Reading::Too_Large;

    std::ifstream in(path, std::ios::binary);
    if (!in) return Whole_File_Reading::Not_Read;
    bytes.reserve(static_cast<size_t>(size));
    std::array<char, 65536> block{};
    // The last block is usually short and makes read() fail, so gcount() is what keeps the tail:
    // 70000 bytes arrive as 65536 and then 4464. An empty file never enters the loop and counts as
    // Read.
    while (in.read(block.data(), block.size()) || in.gcount() > 0) {
        bytes.append(block.data(), static_cast<size_t>(in.gcount()));
        if (bytes.size() > largest) {
            bytes.clear();
            return Whole_File_Reading::Too_Large;
        }
    }
    // Reaching the end also sets the fail bit, so only bad() tells a real read error from a normal
    // finish.
    if (in.bad()) {
        bytes.clear();
        return Whole_File_Reading::Not_Read;
    }
    return Whole_File_Reading::Read;
}

std::string Too_Large_Text(const std::string& what, const std::string& path, std::uintmax_t largest) {
    return what + " is larger than " + std::to_string(largest / (1024 * 1024)) + " MB, more than any such file holds, " +
           "and was not read: " + path;
}

}  // namespace kv

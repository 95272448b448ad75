#pragma once
// Files taken whole. Writing a result file whole or not at all, through the one whole-file
// writer (platform/whole_file_write.h): a reader (or a failure half way, a full disk included)
// never sees a truncated or half-written file, and a failed write leaves the old file as it was. Reading a file that comes from outside (a heat file, a result file) whole,
// but never one larger than any real file of its kind: such a file is refused on its size alone,
// before a byte of it is read, so that a huge file can neither fill the memory nor keep the
// program busy for minutes.
#include <cstdint>
#include <string>
#include <string_view>

namespace kv {

// Writes `bytes` as the file `path`, replacing an existing file (a symbolic link keeps pointing
// at the file it names, which is the one replaced). A file without write permission is not
// replaced (error 70), nor is a folder of that name (error 75); a missing folder is error 76,
// an empty path error 52; a full disk (or a file beyond the size limit) is error 61 and any other
// failure to write error 75, each with the path and the system's reason.
void Write_File_Whole(const std::string& path, std::string_view bytes);

enum class Whole_File_Reading { Read, Not_Read, Too_Large };

// Reads the file `path` whole into `bytes` when it holds at most `largest` bytes. Not_Read
// (nothing read) for a missing or unreadable file and for anything that is not a file (a folder,
// a pipe, a device); Too_Large, with nothing read, for a larger one, also when it grows past
// `largest` while it is read. The file is never changed.
Whole_File_Reading Read_File_Whole(const std::string& path, std::uintmax_t largest, std::string& bytes);

// What the operator is told about a file refused for its size: `what` ("The marathon file")
// names the kind of file, `largest` its bound.
std::string Too_Large_Text(const std::string& what, const std::string& path, std::uintmax_t largest);

}  // namespace kv

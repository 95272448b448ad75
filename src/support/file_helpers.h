#pragma once
// File and folder tests and deletion.
#include <cstdint>
#include <string>

namespace kv {

bool FileExists(const std::string& path);
bool Folder_Exists(const std::string& path);
// The file carries no write permission (the read-only attribute of this platform) or this
// user may not write it. Root's override of permissions does not count: a write-protected
// recording stays protected for everyone.
bool Is_Read_Only(const std::string& path);
// Deletes a file; false when there is none or it cannot be deleted (with a message unless quiet).
// A write-protected file counts as read-only and is not deleted.
bool Kill_File(const std::string& path, bool quiet);
// The two paths name one file (the same path, or links and other names of it); false when
// either does not exist and the paths differ.
bool Same_File(const std::string& a, const std::string& b);
// The size in bytes (0 for an empty path); a missing file is error 53 to the caller.
int64_t Large_File_Size(const std::string& path);

}  // namespace kv

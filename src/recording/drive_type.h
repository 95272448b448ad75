#pragma once
// The kind of drive a file lies on, with the numbers the platform's drive-type query gives:
// 0 unknown, 1 no such drive, 2 removable, 3 fixed, 4 network, 5 optical, 6 RAM disk.
#include <cstdint>
#include <string>

namespace kv {

inline constexpr int32_t DRIVE_UNKNOWN = 0;
inline constexpr int32_t DRIVE_NO_ROOT_DIR = 1;
inline constexpr int32_t DRIVE_REMOVABLE = 2;
inline constexpr int32_t DRIVE_FIXED = 3;
inline constexpr int32_t DRIVE_REMOTE = 4;
inline constexpr int32_t DRIVE_CDROM = 5;
inline constexpr int32_t DRIVE_RAMDISK = 6;

// The kind of the drive that holds `path` (a file or folder), from the drive seam.
int32_t Drive_Type_Of(const std::string& path);

}  // namespace kv

/*
 * Looks up the drive that holds a path and translates its type into the platform's drive-type
 * numbers: a path with no drive gives 1, a drive whose type is not known gives 0.
 */
#include "recording/drive_type.h"

#include "platform/drives.h"

namespace kv {

int32_t Drive_Type_Of(const std::string& path) {
    const platform::Drive_Info drive = platform::drives().drive_of(path);
    if (!drive.found) return DRIVE_NO_ROOT_DIR;
    switch (drive.type) {
        case platform::Drive_Type::Removable: return DRIVE_REMOVABLE;
        case platform::Drive_Type::Fixed: return DRIVE_FIXED;
        case platform::Drive_Type::Network: return DRIVE_REMOTE;
        case platform::Drive_Type::CD_ROM: return DRIVE_CDROM;
        case platform::Drive_Type::RAM_Disk: return DRIVE_RAMDISK;
        case platform::Drive_Type::Unknown: break;
    }
    return DRIVE_UNKNOWN;
}

}  // namespace kv

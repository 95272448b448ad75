#include "recording/drive_type.h"

#include <QStorageInfo>
#include <QString>

namespace kv {

int32_t Drive_Type_Of(const std::string& path) {
    const QStorageInfo storage(QString::fromStdString(path));
    if (!storage.isValid()) return DRIVE_NO_ROOT_DIR;
    const QByteArray type = storage.fileSystemType().toLower();
    if (type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "smbfs" || type.startsWith("fuse.sshfs"))
        return DRIVE_REMOTE;
    if (type == "iso9660" || type == "udf") return DRIVE_CDROM;
    if (type == "tmpfs" || type == "ramfs") return DRIVE_RAMDISK;
    if (type == "vfat" || type == "exfat" || type == "msdos") return DRIVE_REMOVABLE;
    return DRIVE_FIXED;
}

}  // namespace kv

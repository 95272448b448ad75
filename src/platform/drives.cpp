/*
 * Finds the mounted drive under a path and sorts it into one of the classic drive types. The real
 * lookup climbs to an existing folder, asks QStorageInfo for its mount, then combines the file
 * system type with the disk's removable flag from sysfs. Failures on the way are not thrown: they
 * end in a Drive_Info with found still false, or in a disk counted as not removable. The test
 * table answers the same question by the longest matching mount point.
 */
#include "platform/drives.h"

#include "platform/seam.h"

#include <QStorageInfo>
#include <QString>

#include <filesystem>
#include <fstream>

namespace kv::platform {

namespace fs = std::filesystem;

namespace {

bool Is_One_Of(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* candidate : names)
        if (name == candidate) return true;
    return false;
}

// The block device's own "removable" flag in sysfs; a partition asks the disk it belongs to.
bool Is_Removable_Disk(const std::string& device) {
    std::error_code error;
    // Network shares and memory file systems have no node under /dev, so they stop here.
    if (device.rfind("/dev/", 0) != 0) return false;
    // Links are resolved first because sysfs lists a device by its kernel name: a /dev/mapper link
    // leads to a node such as /dev/dm-0.
    const fs::path node = fs::canonical(device, error);
    if (error) return false;
    fs::path block = fs::canonical(fs::path("/sys/class/block") / node.filename(), error);
    if (error) return false;
    // In sysfs a partition's folder lies inside its disk's folder, and only the disk has the flag:
    // for /dev/sdb1 the path .../sdb/sdb1 becomes .../sdb.
    if (fs::exists(block / "partition", error)) block = block.parent_path();
    std::ifstream flag(block / "removable");
    char value = '0';
    return flag.get(value) && value == '1';
}

// The path itself when it exists, else its nearest existing parent.
fs::path Nearest_Existing(const std::string& path) {
    std::error_code error;
    fs::path current = fs::absolute(path, error);
    if (error) return {};
    // Removes "." and ".." by text alone, so that each parent_path() step below really goes up one
    // level.
    current = current.lexically_normal();
    while (!fs::exists(current, error)) {
        const fs::path parent = current.parent_path();
        // The root is its own parent; without this test the loop would not end when even the root
        // cannot be examined.
        if (parent == current || parent.empty()) return {};
        current = parent;
    }
    return current;
}

class Mounted_Drives final : public Drives {
public:
    Drive_Info drive_of(const std::string& path) override {
        Drive_Info info;
        if (path.empty()) return info;
        const fs::path existing = Nearest_Existing(path);
        if (existing.empty()) return info;
        const QStorageInfo storage(QString::fromStdString(existing.string()));
        if (!storage.isValid()) return info;
        info.found = true;
        info.ready = storage.isReady();
        info.drive_name = storage.rootPath().toStdString();
        const std::string device = storage.device().toStdString();
        info.type = Drive_Type_Of(storage.fileSystemType().toStdString(), Is_Removable_Disk(device));
        if (info.type == Drive_Type::Network) info.share_name = device;
        return info;
    }
};

}  // namespace

bool Is_Network_File_System_Type(const std::string& file_system) {
    return Is_One_Of(file_system, {"cifs", "smb3", "smbfs", "nfs", "nfs4", "ncpfs", "afs", "ceph", "glusterfs",
                                   "fuse.glusterfs", "fuse.sshfs", "davfs", "lustre"});
}

// The file system type is checked before the flag, so a udf disc in a removable drive is CD_ROM,
// not Removable. An unlisted type such as ext4 is decided by the flag alone, and Unknown is not
// returned.
Drive_Type Drive_Type_Of(const std::string& file_system, bool removable_disk) {
    if (Is_Network_File_System_Type(file_system)) return Drive_Type::Network;
    if (Is_One_Of(file_system, {"iso9660", "udf"})) return Drive_Type::CD_ROM;
    if (Is_One_Of(file_system, {"tmpfs", "ramfs"})) return Drive_Type::RAM_Disk;
    if (removable_disk) return Drive_Type::Removable;
    return Drive_Type::Fixed;
}

Drives& Drives::real() {
    static Mounted_Drives instance;
    return instance;
}

Drives& drives() { return Seam<Drives>::get(); }

void FakeDrives::mount(const std::string& mount_point, Drive_Type type, const std::string& share_name, bool ready) {
    // Mounting the same point again overwrites all fields of its entry.
    Drive_Info& info = drives_[mount_point];
    info.found = true;
    info.ready = ready;
    info.type = type;
    info.drive_name = mount_point;
    info.share_name = share_name;
}

Drive_Info FakeDrives::drive_of(const std::string& path) {
    ++queries_;
    const Drive_Info* holding = nullptr;
    for (const auto& [point, info] : drives_) {
        if (point.empty()) continue;
        // The match must end at a folder boundary: "/media/usb" holds "/media/usb/a" but not
        // "/media/usb2". A point ending in "/", such as the root, already ends at one.
        const bool above = path.compare(0, point.size(), point) == 0 &&
                           (point.back() == '/' || path.size() == point.size() || path[point.size()] == '/');
        if (above && (!holding || point.size() > holding->drive_name.size())) holding = &info;
    }
    return holding ? *holding : Drive_Info{};
}

}  // namespace kv::platform

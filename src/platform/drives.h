#pragma once
// The drive a folder lies on: its kind (removable, fixed, network, CD-ROM, RAM disk), where it
// is mounted, the share a network drive comes from and whether it can be read. The real one
// asks the mount table (through QStorageInfo) and the block devices' removable flag; tests
// install a table of mounts.
#include <map>
#include <string>

namespace kv::platform {

// The classic drive type numbers.
enum class Drive_Type : int { Unknown = 0, Removable = 1, Fixed = 2, Network = 3, CD_ROM = 4, RAM_Disk = 5 };

struct Drive_Info {
    bool found = false;  // a mounted drive holds the path
    bool ready = false;  // its file system can be read
    Drive_Type type = Drive_Type::Unknown;
    std::string drive_name;  // where the drive is mounted
    std::string share_name;  // a network drive's share ("//server/share", "server:/export"); else empty
};

class Drives {
public:
    virtual ~Drives() = default;
    // The drive that holds a path. A folder that does not exist (yet) lies on the drive of its
    // nearest existing parent, as a missing folder still lies on its drive letter.
    virtual Drive_Info drive_of(const std::string& path) = 0;

    static Drives& real();
};

Drives& drives();

// The kind of a mount from its file system type and whether its disk is a removable one.
Drive_Type Drive_Type_Of(const std::string& file_system, bool removable_disk);
bool Is_Network_File_System_Type(const std::string& file_system);

// Test stand-in: drives by mount point; a path lies on the longest mount point above it, and
// on no drive when none is above it.
class FakeDrives final : public Drives {
public:
    void mount(const std::string& mount_point, Drive_Type type, const std::string& share_name = {},
               bool ready = true);
    void clear() { drives_.clear(); }
    Drive_Info drive_of(const std::string& path) override;

    int queries() const { return queries_; }

private:
    std::map<std::string, Drive_Info> drives_;
    int queries_ = 0;
};

}  // namespace kv::platform

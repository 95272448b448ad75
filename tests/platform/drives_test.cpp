/*
 * Checks how a path is traced to the drive that holds it and how that drive is classed. The
 * classification is tested as plain functions over file system names, the lookup first against the
 * machine's real mounts and then against a table filled by the test. Both lookups return the same
 * Drive_Info, where a false found means that no drive fits the path.
 */
#include "platform/drives.h"

#include "kv_test.h"

#include <QDir>
#include <gtest/gtest.h>

namespace kv::test {
namespace {

using platform::Drive_Type;

class DrivesTest : public KvTest {};

TEST_F(DrivesTest, TheKindOfAMount) {
    struct Case {
        const char* file_system;
        bool removable;
        Drive_Type type;
    };
    // The file system name outranks the removable flag for discs: iso9660 with the flag set and
    // udf without it both give CD_ROM.
    const Case cases[] = {
        {"ext4", false, Drive_Type::Fixed},       {"btrfs", false, Drive_Type::Fixed},
        {"vfat", true, Drive_Type::Removable},    {"exfat", true, Drive_Type::Removable},
        {"cifs", false, Drive_Type::Network},     {"nfs4", false, Drive_Type::Network},
        {"fuse.sshfs", false, Drive_Type::Network}, {"iso9660", true, Drive_Type::CD_ROM},
        {"udf", false, Drive_Type::CD_ROM},       {"tmpfs", false, Drive_Type::RAM_Disk},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::Drive_Type_Of(c.file_system, c.removable), c.type) << c.file_system;
    EXPECT_TRUE(platform::Is_Network_File_System_Type("smb3"));
    EXPECT_FALSE(platform::Is_Network_File_System_Type("ext4"));
}

TEST_F(DrivesTest, AFolderLiesOnTheDriveOfItsMountAndAMissingOneOnItsParents) {
    platform::Drives& drives = platform::Drives::real();
    const std::string folder = temp_path("root");
    const platform::Drive_Info drive = drives.drive_of(folder);
    ASSERT_TRUE(drive.found);
    EXPECT_TRUE(drive.ready);
    EXPECT_FALSE(drive.drive_name.empty());
    // A search limited to position 0 can match only at the start, so the result 0 means the
    // folder's path begins with the mount's name.
    EXPECT_EQ(folder.rfind(drive.drive_name == "/" ? "/" : drive.drive_name, 0), 0u);
    EXPECT_NE(drive.type, Drive_Type::Unknown);

    // None of these three levels exists, so the answer has to come from the nearest existing
    // parent.
    const platform::Drive_Info missing = drives.drive_of(folder + "/not/yet/made");
    EXPECT_TRUE(missing.found);
    EXPECT_EQ(missing.drive_name, drive.drive_name);
    EXPECT_EQ(missing.type, drive.type);
    EXPECT_FALSE(drives.drive_of("").found);
}

TEST_F(DrivesTest, TheTestTableUsesTheLongestMountAbove) {
    platform::FakeDrives drives;
    drives.mount("/", Drive_Type::Fixed);
    drives.mount("/mnt/share", Drive_Type::Network, "//server/share");
    EXPECT_EQ(drives.drive_of("/mnt/share/a").type, Drive_Type::Network);
    EXPECT_EQ(drives.drive_of("/mnt/share/a").share_name, "//server/share");
    // Mounts match by whole path components: /mnt/shared merely begins with the letters of
    // /mnt/share and so falls back to the root mount.
    EXPECT_EQ(drives.drive_of("/mnt/shared").type, Drive_Type::Fixed);
    EXPECT_EQ(drives.drive_of("/mnt/share").drive_name, "/mnt/share");
    drives.clear();
    EXPECT_FALSE(drives.drive_of("/mnt").found);
    // Four lookups came before the clear and one after it, so clearing the mounts does not reset
    // the count.
    EXPECT_EQ(drives.queries(), 5);
}

}  // namespace
}  // namespace kv::test

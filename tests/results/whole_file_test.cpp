#include "results/whole_file.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

class WholeFileTest : public ExportTest {};

TEST_F(WholeFileTest, ANewFileTakesTheUsersDefaultPermissions) {
    const mode_t mask = ::umask(022);
    Write_File_Whole(in_folder("new.txt"), "abc");
    ::umask(mask);
    EXPECT_EQ(Read_File_Bytes(in_folder("new.txt")), "abc");
    struct stat st {};
    ::stat(in_folder("new.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(WholeFileTest, ALinkKeepsPointingAtTheFileItNames) {
    Write_File_Bytes(in_folder("target.txt"), "old and longer");
    std::filesystem::create_symlink("target.txt", in_folder("link.txt"));
    Write_File_Whole(in_folder("link.txt"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(in_folder("link.txt")));
    EXPECT_EQ(Read_File_Bytes(in_folder("target.txt")), "new");
    EXPECT_THAT(Files_In(export_folder), ElementsAre("link.txt", "target.txt"));
}

TEST_F(WholeFileTest, WhatCannotBeReplacedFailsAndStaysAsItWas) {
    Write_File_Bytes(in_folder("protected.txt"), "keep");
    Make_Read_Only(in_folder("protected.txt"));
    std::filesystem::create_directory(in_folder("folder.txt"));
    struct Case {
        std::string path;
        int32_t error;
    };
    const Case cases[] = {
        {in_folder("protected.txt"), errPermissionDenied},
        {in_folder("folder.txt"), errPathFileAccess},
        {in_folder("missing/file.txt"), errPathNotFound},
        {"", errBadFileName},
    };
    for (const Case& c : cases) EXPECT_EQ(Error_Of([&] { Write_File_Whole(c.path, "new"); }), c.error) << c.path;
    EXPECT_EQ(Read_File_Bytes(in_folder("protected.txt")), "keep");
    EXPECT_THAT(Files_In(export_folder), ElementsAre("folder.txt", "protected.txt"));
}

TEST_F(WholeFileTest, AFolderWithoutWritePermissionRefusesTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Write_File_Bytes(in_folder("result.txt"), "keep");
    ::chmod(export_folder.c_str(), 0555);
    EXPECT_EQ(Error_Of([&] { Write_File_Whole(in_folder("result.txt"), "new"); }), errPathFileAccess);
    ::chmod(export_folder.c_str(), 0755);
    EXPECT_EQ(Read_File_Bytes(in_folder("result.txt")), "keep");
}

}  // namespace
}  // namespace kv::test

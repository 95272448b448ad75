/*
 * Checks writing a file in one go and reading one back under a size bound, against real files in
 * the fixture's export folder. The write tests look at permissions, symbolic links and the error
 * number for each kind of refused target, then confirm that old contents and the folder listing
 * are unchanged after a failure. The read tests compare the outcome and the output string for
 * files, a folder, a pipe and a missing name. The last one also measures how many bytes the
 * process read.
 */
#include "results/whole_file.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sys/types.h>

namespace kv::test {
namespace {

// The bytes this process has read from files so far, as the system counts them.
uint64_t Bytes_Read_By_This_Process() {
    // Linux lists the process's counters here as pairs of name and number; rchar counts bytes
    // returned by read calls, including those served from the page cache.
    std::ifstream io("/proc/self/io");
    std::string key;
    uint64_t value = 0;
    while (io >> key >> value)
        if (key == "rchar:") return value;
    return 0;
}

using ::testing::ElementsAre;

class WholeFileTest : public ExportTest {};

TEST_F(WholeFileTest, ANewFileTakesTheUsersDefaultPermissions) {
    // The mask belongs to the whole process, so the old one is put back right after the write.
    // With 022 in force, a file created with 0666 ends up as 0644.
    const mode_t mask = ::umask(022);
    Write_File_Whole(in_folder("new.txt"), "abc");
    ::umask(mask);
    EXPECT_EQ(Read_File_Bytes(in_folder("new.txt")), "abc");
    struct stat st {};
    ::stat(in_folder("new.txt").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST_F(WholeFileTest, ALinkKeepsPointingAtTheFileItNames) {
    // The old text is longer than the new one, so any tail left from it would show in the
    // comparison below.
    Write_File_Bytes(in_folder("target.txt"), "old and longer");
    std::filesystem::create_symlink("target.txt", in_folder("link.txt"));
    Write_File_Whole(in_folder("link.txt"), "new");
    EXPECT_TRUE(std::filesystem::is_symlink(in_folder("link.txt")));
    EXPECT_EQ(Read_File_Bytes(in_folder("target.txt")), "new");
    // The listing also shows that the write leaves no extra file beside the two.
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
    // Each kind of target has its own error number: a protected file, a folder in the file's
    // place, a missing parent folder and an empty path.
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
    // Root bypasses the permission bits, so the refusal expected here would not come.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder";
    Write_File_Bytes(in_folder("result.txt"), "keep");
    ::chmod(export_folder.c_str(), 0555);
    // The file itself is still writable; the folder's missing write bit alone makes the write
    // fail, and with a different error than a protected file gives. EXPECT lets the test run on
    // and restore the folder's permissions even if the check fails.
    EXPECT_EQ(Error_Of([&] { Write_File_Whole(in_folder("result.txt"), "new"); }), errPathFileAccess);
    ::chmod(export_folder.c_str(), 0755);
    EXPECT_EQ(Read_File_Bytes(in_folder("result.txt")), "keep");
}

TEST_F(WholeFileTest, AFileIsReadWholeUpToTheBoundAndAnythingElseNotAtAll) {
    // 3 + 4 + 4 = 11 bytes, exactly the bound passed below; the next file has 12 and is too large.
    Write_File_Bytes(in_folder("at_bound.xml"), "<a>1234</a>");
    Write_File_Bytes(in_folder("above.xml"), "<a>12345</a>");
    std::filesystem::create_directory(in_folder("folder.xml"));
    // ASSERT, because without the pipe its case would still give Not_Read, merely for a missing
    // file.
    ASSERT_EQ(::mkfifo(in_folder("pipe.xml").c_str(), 0644), 0);  // read, it would wait for a writer
    struct Case {
        std::string name;
        Whole_File_Reading reading;
        std::string bytes;
    };
    const Case cases[] = {
        {"at_bound.xml", Whole_File_Reading::Read, "<a>1234</a>"},
        {"above.xml", Whole_File_Reading::Too_Large, ""},
        {"missing.xml", Whole_File_Reading::Not_Read, ""},
        {"folder.xml", Whole_File_Reading::Not_Read, ""},
        {"pipe.xml", Whole_File_Reading::Not_Read, ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that the string is emptied on each refusal and replaced, not
        // appended to, on success.
        std::string bytes = "left over";
        EXPECT_EQ(Read_File_Whole(in_folder(c.name), 11, bytes), c.reading) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
    EXPECT_EQ(Read_File_Bytes(in_folder("above.xml")), "<a>12345</a>");
}

TEST_F(WholeFileTest, AFileAboveTheBoundIsRefusedWithoutReadingIt) {
    // A small file followed by two gigabytes of zeros, which take no room on disk.
    const std::string path = in_folder("huge.xml");
    Write_File_Bytes(path, "<a/>");
    // The shift is done in uintmax_t because 2 << 30 does not fit a 32-bit int.
    std::filesystem::resize_file(path, std::uintmax_t{2} << 30);
    // Taken after the resize, which changes the time itself.
    const auto written = std::filesystem::last_write_time(path);

    std::string bytes;
    const uint64_t before = Bytes_Read_By_This_Process();
    EXPECT_EQ(Read_File_Whole(path, std::uintmax_t{32} << 20, bytes), Whole_File_Reading::Too_Large);
    // The first count's own read of the counter file falls into the difference, so a small
    // allowance is left instead of expecting 0.
    EXPECT_LT(Bytes_Read_By_This_Process() - before, 4096u);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(std::filesystem::file_size(path), std::uintmax_t{2} << 30);
    EXPECT_EQ(std::filesystem::last_write_time(path), written);
}

}  // namespace
}  // namespace kv::test

/*
 * Covers the helpers for files, byte buffers and four-character codes. The file tests build real
 * files under the temporary root and compare return values, raised errors and the files left
 * behind. The byte tests check how text is fitted into buffers of fixed size and read back. The
 * frame header check gives its verdict through the global Error_Flag, so the good header is tested
 * before the bad one sets it.
 */
#include "support/byte_helpers.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"

#include "kv_test.h"

#include <filesystem>
#include <fstream>
#include <list>

namespace kv::test {
namespace {

class FileHelpersTest : public KvTest {};

TEST_F(FileHelpersTest, ExistenceTests) {
    const std::string file = temp_path("root/a.qd2");
    Write_File_Bytes(file, "x");
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(root_folder()));
    EXPECT_FALSE(FileExists(""));
    EXPECT_TRUE(Folder_Exists(root_folder()));
    EXPECT_FALSE(Folder_Exists(file));
    EXPECT_EQ(Large_File_Size(file), 1);
    // An empty name counts as size 0, whereas a named file that is missing raises an error.
    EXPECT_EQ(Large_File_Size(""), 0);
    EXPECT_THROW(Large_File_Size(temp_path("root/missing")), RuntimeError);
}

TEST_F(FileHelpersTest, LargeFileSizeGoesPastFourGigabytes) {
    const std::string file = temp_path("root/sparse.qd2");
    { std::ofstream out(file, std::ios::binary); }
    // The size is 5368709127 bytes; kept in 32 bits it would read as 1073741831.
    std::filesystem::resize_file(file, (int64_t{5} << 30) + 7);
    EXPECT_EQ(Large_File_Size(file), (int64_t{5} << 30) + 7);
}

TEST_F(FileHelpersTest, KillFileDeletesOrSaysWhyNot) {
    EXPECT_FALSE(Kill_File(temp_path("root/missing"), false));
    EXPECT_FALSE(Kill_File(temp_path("root/missing"), true));

    const std::string file = temp_path("root/old.qd2");
    Write_File_Bytes(file, "x");
    EXPECT_TRUE(Kill_File(file, false));
    EXPECT_FALSE(FileExists(file));

    Write_File_Bytes(file, "x");
    // On POSIX systems the folder's permissions govern deletion, so a plain remove could succeed
    // here; Kill_File has to refuse because the file itself is read-only.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_TRUE(Is_Read_Only(file));
    EXPECT_FALSE(Kill_File(file, true));  // quiet, but still a failure
    dialogs.answer_message("Could not delete file: " + file + ", the file is probably read-only!", platform::vbOK);
    EXPECT_FALSE(Kill_File(file, false));
    EXPECT_TRUE(FileExists(file));
}

TEST_F(FileHelpersTest, StringToBytesOnlyCopiesWhatFits) {
    std::vector<uint8_t> bytes(6, 0xAA);
    String_To_Bytes("", bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>(6, 0xAA));  // an empty text changes nothing
    String_To_Bytes("abcdefgh", bytes);
    EXPECT_EQ(bytes, std::vector<uint8_t>(6, 0));  // too long: cleared, not copied
    String_To_Bytes("på", bytes);
    // The two UTF-8 bytes of å become the single Latin-1 byte E5, and the rest of the buffer is
    // zero.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{'p', 0xE5, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes_To_String(bytes), "på");
    EXPECT_EQ(Bytes_To_String(std::vector<uint8_t>{'S', 'S', 'C', 'D'}), "SSCD");
}

TEST_F(FileHelpersTest, FourCCsAndFrameChecks) {
    // The lowest byte is the first character: 64, 76, 73, 64 read as d, v, s, d.
    EXPECT_EQ(Long_To_FourCC(0x64737664), "dvsd");
    EXPECT_EQ(FourCC_Text(0x43564443), "CDVC");
    // Bytes after the text are ignored, but a buffer shorter than the text does not match.
    EXPECT_TRUE(Bytes_Equal_String({'Q', 'D', 'X', 'M', 0}, "QDXM"));
    EXPECT_FALSE(Bytes_Equal_String({'Q', 'D'}, "QDXM"));
    EXPECT_FALSE(Bytes_Equal_String({'Q'}, ""));

    const uint8_t good[] = {0x1F, 0x07, 0};
    Check_DV_Header(good);
    EXPECT_FALSE(Error_Flag);
    const uint8_t bad[] = {0x1F, 0x06, 0};
    Check_DV_Header(bad);
    EXPECT_TRUE(Error_Flag);

    std::list<int> collection{1, 2, 3};
    Empty_Collection(collection);
    EXPECT_TRUE(collection.empty());
}

}  // namespace
}  // namespace kv::test

/*
 * Checks copying a file with a progress callback that can stop it. The callback gets the total and
 * the bytes done so far, and its return value decides whether the copy goes on. Success must leave
 * exactly the source's bytes at the destination, while a cancelled copy must leave the old file
 * alone and nothing extra beside it. Failures come back as false.
 */
#include "platform/file_copy.h"

#include "kv_test.h"

#include <filesystem>
#include <vector>

namespace kv::test {
namespace {

using platform::Copy_File_With_Progress;
using platform::Copy_Progress;

class FileCopyTest : public KvTest {
protected:
    // A file of three and a half blocks of the copy, so that progress comes several times.
    std::string big_source() {
        std::string bytes(3 * 1048576 + 524288, '\0');
        // The pattern repeats every 251 bytes, which does not divide the block size, so blocks
        // that were swapped or repeated would not compare equal.
        for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
        const std::string path = temp_path("source.qd2");
        Write_File_Bytes(path, bytes);
        return path;
    }
};

TEST_F(FileCopyTest, CopiesTheBytesAndReportsProgressUpToTheWhole) {
    const std::string source = big_source();
    const std::string destination = temp_path("copy.qd2");
    std::vector<int64_t> copied;
    int64_t total = 0;
    EXPECT_TRUE(Copy_File_With_Progress(source, destination, [&](int64_t all, int64_t done) {
        total = all;
        copied.push_back(done);
        return Copy_Progress::Continue;
    }));
    EXPECT_EQ(Read_File_Bytes(destination), Read_File_Bytes(source));
    EXPECT_EQ(total, 3 * 1048576 + 524288);
    // One report at zero, three for the full blocks and one for the final half make five.
    ASSERT_GE(copied.size(), 5u);
    EXPECT_EQ(copied.front(), 0);
    EXPECT_EQ(copied.back(), total);
}

TEST_F(FileCopyTest, AnExistingDestinationIsReplaced) {
    const std::string source = temp_path("new.qd2");
    Write_File_Bytes(source, "new heat");
    const std::string destination = temp_path("old.qd2");
    Write_File_Bytes(destination, "an older and longer heat");
    // An empty callback is allowed. The old content is longer, 24 bytes against 8, so a leftover
    // tail would show.
    EXPECT_TRUE(Copy_File_With_Progress(source, destination, {}));
    EXPECT_EQ(Read_File_Bytes(destination), "new heat");
}

TEST_F(FileCopyTest, ACancelledCopyLeavesTheDestinationAsItWas) {
    const std::string source = big_source();
    std::filesystem::create_directory(temp_path("copies"));
    const std::string destination = temp_path("copies/kept.qd2");
    Write_File_Bytes(destination, "kept");
    int calls = 0;
    EXPECT_FALSE(Copy_File_With_Progress(source, destination, [&](int64_t, int64_t) {
        // The third of at least five reports, so the cancel arrives while the copy is still under
        // way.
        return ++calls == 3 ? Copy_Progress::Cancel : Copy_Progress::Continue;
    }));
    EXPECT_EQ(Read_File_Bytes(destination), "kept");
    // Nothing half-written is left beside it.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(temp_path("copies"))) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(FileCopyTest, AMissingSourceOrFolderFails) {
    EXPECT_FALSE(Copy_File_With_Progress(temp_path("missing.qd2"), temp_path("copy.qd2"), {}));
    EXPECT_FALSE(std::filesystem::exists(temp_path("copy.qd2")));
    const std::string source = temp_path("heat.qd2");
    Write_File_Bytes(source, "heat");
    // The missing destination folder is not created for the caller.
    EXPECT_FALSE(Copy_File_With_Progress(source, temp_path("no folder/heat.qd2"), {}));
}

}  // namespace
}  // namespace kv::test

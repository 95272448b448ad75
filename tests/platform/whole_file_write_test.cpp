// The one whole-file writer: a save lands whole or leaves the earlier file byte for byte as it
// was (or none where there was none), whichever of its steps fails, on a disk that fills up too.
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "platform/whole_file_write.h"

#include "kv_test.h"
#include "small_file_system.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>

namespace kv::test {
namespace {

using platform::FailingFileWrites;
using platform::Write_Whole_File;
using ::testing::ElementsAre;

// Bigger than any buffer a writer might keep back until it closes.
const std::string New_Bytes(5000, 'n');

class WholeFileWriteTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        // A folder of its own, so that listing it shows just what the test and the writer put
        // there.
        folder = temp_path("saves");
        std::filesystem::create_directory(folder);
    }
    std::string folder;
};

TEST_F(WholeFileWriteTest, AStepThatFailsLeavesTheEarlierFileOrNoneAndIsGivenBack) {
    // The steps of a save in their order, each failed in turn as a full disk fails it.
    const char* const steps[] = {"a write", "the flush", "the close", "the rename", "the folder's flush"};
    for (const bool earlier_file : {true, false}) {
        const std::string target = folder + (earlier_file ? "/results.xml" : "/new.xml");
        if (earlier_file) Write_File_Bytes(target, "earlier results");
        for (int64_t n = 1; n <= 5; ++n) {
            SCOPED_TRACE(std::string(steps[n - 1]) + (earlier_file ? " over an earlier file" : " of a new file"));
            // Fails call number n, counted from 1, and is made anew in each round so that the
            // count starts again. It is declared before the seam that points to it, and so is
            // destroyed after it.
            FailingFileWrites full(n, ENOSPC);
            platform::ScopedSeam<platform::FileWrites> seam(&full);
            // At n = 5 the rename is already done when the folder's flush fails, so the checks
            // below hold only if the earlier bytes are put back, or the new file is taken away
            // again.
            EXPECT_EQ(Write_Whole_File(target, New_Bytes), ENOSPC);
            if (earlier_file)
                EXPECT_EQ(Read_File_Bytes(target), "earlier results");
            else
                EXPECT_FALSE(std::filesystem::exists(target));
            // A temporary file left behind would make this 2, or 1 where no file was there before.
            EXPECT_EQ(Files_In(folder).size(), earlier_file ? 1u : 0u) << "nothing else is left beside it";
        }
        // Six is one past the last step, so nothing fails and the calls are just counted. If the
        // writer gets a sixth step, it fails here, and the list of steps and the loop need to grow
        // with it.
        FailingFileWrites none_fails(6, ENOSPC);
        platform::ScopedSeam<platform::FileWrites> seam(&none_fails);
        EXPECT_EQ(Write_Whole_File(target, New_Bytes), 0);
        EXPECT_EQ(none_fails.calls(), 5) << "five steps, each through the seam";
        EXPECT_EQ(Read_File_Bytes(target), New_Bytes);
        // The round without an earlier file expects an empty folder, so the saved file has to go
        // first.
        std::filesystem::remove(target);
    }
}

TEST_F(WholeFileWriteTest, AReplacedFileKeepsItsPermissionsAndAWriteProtectedOneIsNotReplaced) {
    const std::string shared = folder + "/shared.ini";
    Write_File_Bytes(shared, "old");
    // A usual umask of 022 takes the group's write bit from a newly made file, so 0664 survives
    // only if the mode is carried over from the old file.
    std::filesystem::permissions(shared, std::filesystem::perms(0664));
    EXPECT_EQ(Write_Whole_File(shared, "new"), 0);
    EXPECT_EQ(std::filesystem::status(shared).permissions(), std::filesystem::perms(0664));

    const std::string protected_file = folder + "/protected.ini";
    Write_File_Bytes(protected_file, "kept");
    std::filesystem::permissions(protected_file, std::filesystem::perms(0444));
    // A rename needs rights on the folder, not on the file it replaces, so the system alone would
    // let this one be replaced. The refusal has to come from the writer.
    EXPECT_EQ(Write_Whole_File(protected_file, "new"), EACCES);
    EXPECT_EQ(Read_File_Bytes(protected_file), "kept");
    EXPECT_EQ(Write_Whole_File(folder, "new"), EISDIR);
    EXPECT_THAT(Files_In(folder), ElementsAre("protected.ini", "shared.ini"));
}

TEST_F(WholeFileWriteTest, OnARealFullDiskTheSaveFailsAndTheFileStaysUntilThereIsRoom) {
    Small_File_System disk(temp_path("small"), 64);
    // Mounting takes rights that a test run may not have, so the test is skipped then, not failed.
    if (!disk.mounted()) GTEST_SKIP() << "no right to mount a small file system here";
    const std::string target = temp_path("small/KelvaronMarathon_Temp.xml");
    // Written while there is still room, as the disk is filled right after.
    Write_File_Bytes(target, "earlier results");
    disk.Fill();

    EXPECT_EQ(Write_Whole_File(target, New_Bytes), ENOSPC);
    EXPECT_EQ(Read_File_Bytes(target), "earlier results");
    EXPECT_THAT(Files_In(temp_path("small")), ElementsAre("KelvaronMarathon_Temp.xml", "filler"));

    // The same save goes through once there is room, so the failed one left nothing in its way.
    // The filler file is gone from the listing after this.
    disk.Make_Room();
    EXPECT_EQ(Write_Whole_File(target, New_Bytes), 0);
    EXPECT_EQ(Read_File_Bytes(target), New_Bytes);
    EXPECT_THAT(Files_In(temp_path("small")), ElementsAre("KelvaronMarathon_Temp.xml"));
}

}  // namespace
}  // namespace kv::test

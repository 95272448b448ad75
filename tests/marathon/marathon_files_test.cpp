// Where the marathon result files lie, the archive names and moving a file without replacing one.
#include "marathon/marathon_files.h"
#include "platform/file_moves.h"
#include "platform/seam.h"
#include "support/errors.h"
#include "support/file_helpers.h"

#include "kv_test.h"

#include <cerrno>

namespace kv::test {
namespace {

// Checks how the marathon result files are named and moved, with files in the test's root folder.
// A closing time gives the archive name, Free_File_Name numbers it if it is taken, and
// Move_File_Without_Replacing carries the file there or raises an error and leaves the source
// alone.
class MarathonFilesTest : public KvTest {};

// Written as year, month, day, hour, minute and second with two digits each, this time becomes
// 100418111100 in the file names.
const QDateTime Closing_Time(QDate(2010, 4, 18), QTime(11, 11, 0));

TEST_F(MarathonFilesTest, TheResultFilesLieInTheRootFolderUnderTheirFixedNames) {
    EXPECT_EQ(Result_Temp_File(), root_folder() + "/KelvaronMarathon_Temp.xml");
    // The space before ".xml" belongs to the archive name; the name for an unreadable file has
    // none there.
    EXPECT_EQ(Marathon_Archive_File(Closing_Time), root_folder() + "/MarathonResults100418111100 .xml");
    EXPECT_EQ(Marathon_Archive_File(QDateTime(QDate(2009, 12, 31), QTime(23, 59, 58))),
              root_folder() + "/MarathonResults091231235958 .xml");
    EXPECT_EQ(Unreadable_Result_File(Closing_Time), root_folder() + "/KelvaronMarathon_Temp unreadable 100418111100.xml");
}

TEST_F(MarathonFilesTest, ANameIsNumberedOnlyWhenItIsTaken) {
    const std::string archive = Marathon_Archive_File(Closing_Time);
    EXPECT_EQ(Free_File_Name(archive), archive);
    Write_File_Bytes(archive, "first");
    // Numbering starts at 2, since the plain name counts as the first, and the number goes in
    // front of the space.
    EXPECT_EQ(Free_File_Name(archive), root_folder() + "/MarathonResults100418111100-2 .xml");
    Write_File_Bytes(root_folder() + "/MarathonResults100418111100-2 .xml", "second");
    EXPECT_EQ(Free_File_Name(archive), root_folder() + "/MarathonResults100418111100-3 .xml");
    const std::string aside = Unreadable_Result_File(Closing_Time);
    Write_File_Bytes(aside, "x");
    // Without a space in the name, the number stands directly before the extension.
    EXPECT_EQ(Free_File_Name(aside), root_folder() + "/KelvaronMarathon_Temp unreadable 100418111100-2.xml");
}

TEST_F(MarathonFilesTest, AMoveNeverReplacesAFileAndLeavesTheSourceOnFailure) {
    const std::string from = temp_path("root/from.xml");
    const std::string to = temp_path("root/to.xml");
    Write_File_Bytes(from, "entries");
    Write_File_Bytes(to, "archived before");
    // The target exists, so the move has to fail before either file is touched.
    EXPECT_EQ(Error_Number_Of([&] { Move_File_Without_Replacing(from, to); }), errFileExists);
    EXPECT_EQ(Read_File_Bytes(to), "archived before");
    EXPECT_EQ(Read_File_Bytes(from), "entries");

    EXPECT_EQ(Error_Number_Of([&] { Move_File_Without_Replacing(temp_path("root/none.xml"), temp_path("root/n.xml")); }),
              errFileNotFound);

    // A full drive is simulated at the move itself: ENOSPC comes out as a path or file access
    // error, and the entries have to survive in the source.
    platform::FailingFileMoves full_drive(ENOSPC);
    platform::ScopedSeam<platform::File_Moves> seam(&full_drive);
    EXPECT_EQ(Error_Number_Of([&] { Move_File_Without_Replacing(from, temp_path("root/new.xml")); }), errPathFileAccess);
    EXPECT_EQ(Read_File_Bytes(from), "entries");
}

TEST_F(MarathonFilesTest, AMoveToAFreeNameTakesTheFileAlong) {
    const std::string from = temp_path("root/from.xml");
    const std::string to = temp_path("root/to .xml");
    Write_File_Bytes(from, "entries");
    // Success is silent, so the bytes at the target and the missing source are the proof.
    Move_File_Without_Replacing(from, to);
    EXPECT_EQ(Read_File_Bytes(to), "entries");
    EXPECT_FALSE(FileExists(from));
}

}  // namespace
}  // namespace kv::test

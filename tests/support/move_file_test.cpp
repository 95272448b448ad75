// Renaming a file never over an existing one.
#include "support/move_file.h"

#include "support/errors.h"

#include "platform/file_moves.h"
#include "platform/seam.h"

#include "kv_test.h"

#include <cerrno>
#include <filesystem>

namespace kv::test {
namespace {

namespace fs = std::filesystem;

class MoveFileTest : public KvTest {};

TEST_F(MoveFileTest, MovesTheFileToTheNewName) {
    const std::string source = temp_path("root/Kelvaron.ini");
    Write_File_Bytes(source, "[Canoe]\r\n");
    Move_File(source, temp_path("root/Kelvaron.inx"));
    EXPECT_FALSE(fs::exists(source));
    EXPECT_EQ(Read_File_Bytes(temp_path("root/Kelvaron.inx")), "[Canoe]\r\n");
}

TEST_F(MoveFileTest, AnExistingTargetIsRefusedAndBothFilesStay) {
    const std::string source = temp_path("root/heat 1.qd2");
    const std::string target = temp_path("root/heat 2.qd2");
    Write_File_Bytes(source, "first");
    Write_File_Bytes(target, "second");
    // A plain POSIX rename would replace the target without a word, so the refusal has to come
    // from Move_File, and neither file's content may change.
    EXPECT_EQ(Error_Number_Of([&] { Move_File(source, target); }), errFileExists);
    EXPECT_EQ(Read_File_Bytes(source), "first");
    EXPECT_EQ(Read_File_Bytes(target), "second");
}

TEST_F(MoveFileTest, ADriveThatRefusesTheMoveGivesItsErrorAndBothNamesStayAsTheyWere) {
    const std::string source = temp_path("root/Kelvaron.ini");
    Write_File_Bytes(source, "[Canoe]\r\n");
    platform::FailingFileMoves locked_drive(EACCES);
    // From here to the end of the test, moves go to the failing object, which answers with EACCES;
    // Move_File has to turn that into the program's own error number.
    platform::ScopedSeam<platform::File_Moves> seam(&locked_drive);
    EXPECT_EQ(Error_Number_Of([&] { Move_File(source, temp_path("root/Kelvaron.inx")); }), errPermissionDenied);
    // The move is tried once and not repeated after the refusal.
    EXPECT_EQ(locked_drive.attempts(), 1);
    EXPECT_EQ(Read_File_Bytes(source), "[Canoe]\r\n");
    EXPECT_FALSE(fs::exists(temp_path("root/Kelvaron.inx")));
}

// One failing call: the names to pass, the error expected, and the label that becomes the name of
// the test case.
struct Failing_Move {
    const char* what;
    std::string source;  // under root/, "" for none
    std::string target;  // under root/, "" for none
    int32_t error;
};

// Adds the parameter to the existing fixture, so each case gets the same set-up as the plain
// tests.
class MoveFileFailureTest : public MoveFileTest, public ::testing::WithParamInterface<Failing_Move> {};

TEST_P(MoveFileFailureTest, FailsWithTheErrorOfItsCauseAndChangesNothing) {
    const Failing_Move& c = GetParam();
    // In two of the cases this file is the source of the move; in the others it is a bystander.
    // Its content must survive either way.
    Write_File_Bytes(temp_path("root/present.txt"), "kept");
    // An empty name has to reach Move_File empty. Joined to "root/" it would name the folder and
    // test something else.
    const std::string source = c.source.empty() ? std::string() : temp_path("root/" + c.source);
    const std::string target = c.target.empty() ? std::string() : temp_path("root/" + c.target);
    EXPECT_EQ(Error_Number_Of([&] { Move_File(source, target); }), c.error);
    EXPECT_EQ(Read_File_Bytes(temp_path("root/present.txt")), "kept");
}

// The last argument names the cases after their label, so labels must be unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cases, MoveFileFailureTest,
                         ::testing::Values(Failing_Move{"MissingSource", "absent.txt", "new.txt", errFileNotFound},
                                           Failing_Move{"EmptySource", "", "new.txt", errFileNotFound},
                                           Failing_Move{"EmptyTarget", "present.txt", "", errBadFileName},
                                           Failing_Move{"MissingFolder", "present.txt", "no such folder/new.txt",
                                                        errPathNotFound}),
                         [](const ::testing::TestParamInfo<Failing_Move>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace kv::test

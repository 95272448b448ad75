/*
 * Pins the exact results of the helpers that clean file names, split paths, search text from its
 * end and turn words into flags. Positions count from 1, and 0 means that nothing was found.
 */
#include "support/text_helpers.h"

#include "support/globals.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class TextHelpersTest : public KvTest {};

// The first two characters are left alone so that a drive such as C: survives; after them hyphen,
// comma and colon become underscores. The argument itself is changed as well as returned.
TEST(SafeFileName, KeepsTheFirstTwoCharacters) {
    std::string name = "C:\\Heat 1-2, 10:15";
    EXPECT_EQ(Safe_File_Name(name), "C:\\Heat 1_2_ 10_15");
    EXPECT_EQ(name, "C:\\Heat 1_2_ 10_15");
    std::string short_name = "-:";
    EXPECT_EQ(Safe_File_Name(short_name), "-:");
    std::string swedish = "Åä:ö";
    EXPECT_EQ(Safe_File_Name(swedish), "Åä_ö");
}

TEST(FileSuffix, IsTheTextAfterTheLastDot) {
    EXPECT_EQ(File_Suffix("recording.qd2"), "qd2");
    EXPECT_EQ(File_Suffix("name."), "");
    // The last dot counts even when it belongs to a folder, so the suffix can contain a slash.
    EXPECT_EQ(File_Suffix("/a.b/file"), "b/file");
    EXPECT_EQ(File_Suffix("noext"), "");
}

TEST_F(TextHelpersTest, ParsePathSplitsFolderAndFile) {
    EXPECT_EQ(ParsePath("/data/heat.qd2", Path_Folder), "/data/");
    EXPECT_EQ(ParsePath("/data/heat.qd2", Path_Folder, true), "/data");
    EXPECT_EQ(ParsePath("/data/heat.qd2", Path_File), "heat.qd2");
    // A part number that is neither the folder nor the file gives the path back whole.
    EXPECT_EQ(ParsePath("/data/heat.qd2", 1), "/data/heat.qd2");
    EXPECT_EQ(ParsePath("", Path_File), "");
    // A name without any slash is an error and shows a box, whereas the empty path above quietly
    // gives an empty text.
    dialogs.answer_message("5 5 Error in ParsePath", platform::vbOK);
    EXPECT_EQ(ParsePath("heat.qd2", Path_File), "");
}

TEST(InStrLast, FindsTheLastOccurrence) {
    EXPECT_EQ(InStr_Last("a.b.c", ".", 0, Compare::Binary), 4);
    // The third argument is the last position looked at, with 0 for the end of the text: the dots
    // stand at 2 and 4, so from 3 backwards the one at 2 is found.
    EXPECT_EQ(InStr_Last("a.b.c", ".", 3, Compare::Binary), 2);
    EXPECT_EQ(InStr_Last("a.b.c", ".", 1, Compare::Binary), 0);
    EXPECT_EQ(InStr_Last("aXbx", "x", 0, Compare::Text), 4);
    EXPECT_EQ(InStr_Last("aXbx", "X", 0, Compare::Binary), 2);
    // An empty search text is found at the start position itself, unless that lies beyond the
    // text.
    EXPECT_EQ(InStr_Last("abc", "", 5, Compare::Binary), 0);
    EXPECT_EQ(InStr_Last("abc", "", 2, Compare::Binary), 2);
    // Here the number is the first position looked at, and the last match from there on is
    // returned.
    EXPECT_EQ(InStr_Last_From(2, "a.b.c", ".", Compare::Binary), 4);
    EXPECT_EQ(InStr_Last_From(5, "a.b.c", ".", Compare::Binary), 0);
    EXPECT_EQ(InStr_Last_From(1, "abc", "x", Compare::Binary), 0);
}

TEST(BoolText, UsesTheExactWords) {
    EXPECT_EQ(Bool_To_Text(true), "True");
    EXPECT_EQ(Bool_To_Text(false), "False");
    EXPECT_TRUE(Text_To_Bool("True"));
    EXPECT_FALSE(Text_To_Bool("true"));
    EXPECT_FALSE(Text_To_Bool("t"));
    EXPECT_EQ(Checked_To_Value("Checked"), 1);
    EXPECT_EQ(Checked_To_Value("UnChecked"), 0);
    EXPECT_EQ(Checked_To_Value("checked"), 0);
}

TEST_F(TextHelpersTest, ExeFileDateSaysNotCompiledInDevelopmentRuns) {
    Trap_Errors = false;
    EXPECT_EQ(Exe_File_Date(), "Not compiled");
    Trap_Errors = true;
    EXPECT_FALSE(Exe_File_Date().empty());
    EXPECT_FALSE(Get_Computer_Name().empty());
}

}  // namespace
}  // namespace kv::test

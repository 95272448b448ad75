// The desktop's side of the file association: the desktop entry and the MIME type package, their
// quoting rules, and where they are written.
#include "support/desktop_entry.h"

#include "platform/desktop_databases.h"
#include "platform/seam.h"

#include "kv_test.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <unistd.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Quoting_Case {
    const char* what;
    std::string argument;
    std::string exec_argument;  // as the Exec key's argument, before the value escape
    std::string in_file;        // as the Exec line holds it in the file
};

class DesktopExecQuotingTest : public ::testing::TestWithParam<Quoting_Case> {};

TEST_P(DesktopExecQuotingTest, QuotesTheProgramPathByTheDesktopEntryRules) {
    const Quoting_Case& c = GetParam();
    EXPECT_EQ(Desktop_Exec_Argument(c.argument), c.exec_argument);
    EXPECT_EQ(Desktop_Entry_Value(Desktop_Exec_Argument(c.argument) + " %f"), c.in_file + " %f");
}

INSTANTIATE_TEST_SUITE_P(
    Paths, DesktopExecQuotingTest,
    ::testing::Values(
        Quoting_Case{"plain", "/opt/kelvaron/kelvaron", R"("/opt/kelvaron/kelvaron")", R"("/opt/kelvaron/kelvaron")"},
        Quoting_Case{"blanks", "/home/timing desk/Kelvaron 2/kelvaron", R"("/home/timing desk/Kelvaron 2/kelvaron")",
                     R"("/home/timing desk/Kelvaron 2/kelvaron")"},
        Quoting_Case{"double quote", "/opt/the \"best\"/kelvaron", R"("/opt/the \"best\"/kelvaron")",
                     R"("/opt/the \\"best\\"/kelvaron")"},
        Quoting_Case{"single quote", "/opt/o'neil/kelvaron", R"("/opt/o'neil/kelvaron")", R"("/opt/o'neil/kelvaron")"},
        Quoting_Case{"backslash", R"(/opt/a\b/kelvaron)", R"("/opt/a\\b/kelvaron")", R"("/opt/a\\\\b/kelvaron")"},
        Quoting_Case{"dollar and backtick", "/opt/$HOME/`x`/kelvaron", R"("/opt/\$HOME/\`x\`/kelvaron")",
                     R"("/opt/\\$HOME/\\`x\\`/kelvaron")"},
        Quoting_Case{"percent", "/opt/100%f/kelvaron", R"("/opt/100%%f/kelvaron")", R"("/opt/100%%f/kelvaron")"}),
    [](const ::testing::TestParamInfo<Quoting_Case>& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

TEST(DesktopEntryValueTest, EscapesLineBreaksTabsAndALeadingBlank) {
    EXPECT_EQ(Desktop_Entry_Value(" a\tb\nc\rd"), "\\sa\\tb\\nc\\rd");
    EXPECT_EQ(Desktop_Entry_Value("a b"), "a b");
}

TEST(DesktopEntryTextTest, StartsTheProgramWithTheFileForTheMimeTypeOfItsExtension) {
    const Desktop_File_Type type{".qd2", "/opt/timing desk/kelvaron", "Kelvaron", "Kelvaron data file",
                                 "/opt/timing desk/Kelvaron_free.ico"};
    EXPECT_EQ(Desktop_Entry_Text(type),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Kelvaron\n"
              "Comment=Kelvaron data file\n"
              "Exec=\"/opt/timing desk/kelvaron\" %f\n"
              "Icon=/opt/timing desk/Kelvaron_free.ico\n"
              "MimeType=application/x-kelvaron-qd2;\n"
              "Terminal=false\n"
              "NoDisplay=true\n");
    EXPECT_EQ(Mime_Package_Text(type),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"application/x-kelvaron-qd2\">\n"
              "    <comment>Kelvaron data file</comment>\n"
              "    <glob pattern=\"*.qd2\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
}

TEST(DesktopEntryTextTest, EscapesMarkupInTheMimePackage) {
    const Desktop_File_Type type{".qd2", "/p", "K", "Results <&> data", "/i"};
    EXPECT_THAT(Mime_Package_Text(type), HasSubstr("<comment>Results &lt;&amp;&gt; data</comment>"));
}

class RegisterDesktopFileTypeTest : public KvTest {
protected:
    platform::RecordingDesktopDatabases databases;
    platform::ScopedSeam<platform::DesktopDatabases> databases_seam{&databases};
    const Desktop_File_Type type{".qd2", "/opt/kelvaron", "Kelvaron", "Kelvaron data file", "/opt/icon.ico"};
};

TEST_F(RegisterDesktopFileTypeTest, WritesBothFilesUnderTheDataFolderAndRefreshesTheCaches) {
    EXPECT_TRUE(Register_Desktop_File_Type(type));
    EXPECT_EQ(Read_File_Bytes(data_home() + "/applications/kelvaron.desktop"), Desktop_Entry_Text(type));
    EXPECT_EQ(Read_File_Bytes(data_home() + "/mime/packages/kelvaron-recordings.xml"), Mime_Package_Text(type));
    EXPECT_THAT(databases.refreshed(), ElementsAre(data_home() + "/mime|" + data_home() + "/applications"));
}

TEST_F(RegisterDesktopFileTypeTest, RegisteringAgainReplacesTheFiles) {
    Write_File_Bytes(data_home() + "/applications/kelvaron.desktop", "[Desktop Entry]\nExec=old\n");
    EXPECT_TRUE(Register_Desktop_File_Type(type));
    EXPECT_EQ(Read_File_Bytes(data_home() + "/applications/kelvaron.desktop"), Desktop_Entry_Text(type));
}

TEST_F(RegisterDesktopFileTypeTest, AFileThatCannotBeWrittenIsNamedAndFailsTheRegistration) {
    // A file where the applications folder should be: nothing can be made inside it.
    Write_File_Bytes(data_home() + "/applications", "not a folder");
    dialogs.answer_message("Error: Writing File! " + data_home() + "/applications/kelvaron.desktop", platform::vbOK);
    EXPECT_FALSE(Register_Desktop_File_Type(type));
    // The MIME type was written and the caches refreshed for it.
    EXPECT_EQ(Read_File_Bytes(data_home() + "/mime/packages/kelvaron-recordings.xml"), Mime_Package_Text(type));
    EXPECT_EQ(databases.refreshed().size(), 1u);
}

TEST_F(RegisterDesktopFileTypeTest, AFolderWithoutWriteAccessFailsTheRegistration) {
    if (::geteuid() == 0) GTEST_SKIP() << "the superuser writes into any folder";
    namespace fs = std::filesystem;
    fs::create_directories(data_home() + "/applications");
    fs::create_directories(data_home() + "/mime/packages");
    for (const char* folder : {"/applications", "/mime/packages"})
        fs::permissions(data_home() + folder, fs::perms::owner_read | fs::perms::owner_exec);
    dialogs.answer_message("Error: Writing File! *", platform::vbOK).answer_message("Error: Writing File! *", platform::vbOK);
    EXPECT_FALSE(Register_Desktop_File_Type(type));
    EXPECT_TRUE(databases.refreshed().empty());
    for (const char* folder : {"/applications", "/mime/packages"}) fs::permissions(data_home() + folder, fs::perms::owner_all);
}

}  // namespace
}  // namespace kv::test

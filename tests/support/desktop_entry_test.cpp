// The desktop's side of the file association: the desktop entry, the icon and the MIME type
// package, their quoting rules, where they are written, and the desktop's own check and launch of
// the entry (desktop-file-validate and gio, when installed).
#include "support/desktop_entry.h"

#include "platform/desktop_databases.h"
#include "platform/seam.h"

#include "kv_test.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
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
    const Desktop_File_Type type{".qd2", "/opt/timing desk/kelvaron", "Kelvaron", "Kelvaron data file"};
    EXPECT_EQ(Desktop_Entry_Text(type),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Kelvaron\n"
              "Comment=Kelvaron data file\n"
              "Exec=\"/opt/timing desk/kelvaron\" %f\n"
              "Icon=kelvaron\n"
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
    const Desktop_File_Type type{".qd2", "/p", "K", "Results <&> data"};
    EXPECT_THAT(Mime_Package_Text(type), HasSubstr("<comment>Results &lt;&amp;&gt; data</comment>"));
}

class RegisterDesktopFileTypeTest : public KvTest {
protected:
    platform::RecordingDesktopDatabases databases;
    platform::ScopedSeam<platform::DesktopDatabases> databases_seam{&databases};
    const Desktop_File_Type type{".qd2", "/opt/kelvaron", "Kelvaron", "Kelvaron data file"};
};

TEST_F(RegisterDesktopFileTypeTest, WritesTheFilesUnderTheDataFolderAndRefreshesTheCaches) {
    EXPECT_TRUE(Register_Desktop_File_Type(type));
    EXPECT_EQ(Read_File_Bytes(data_home() + "/applications/kelvaron.desktop"), Desktop_Entry_Text(type));
    EXPECT_EQ(Read_File_Bytes(data_home() + "/mime/packages/kelvaron-recordings.xml"), Mime_Package_Text(type));
    // The icon the entry names, where the desktop looks for it: a picture of the theme folder's size.
    const std::string icon_path = data_home() + "/icons/hicolor/256x256/apps/kelvaron.png";
    EXPECT_EQ(Desktop_Icon_Path(data_home()), icon_path);
    const QImage icon(QString::fromStdString(icon_path), "PNG");
    EXPECT_EQ(icon.size(), QSize(256, 256));
    EXPECT_THAT(databases.refreshed(), ElementsAre(data_home() + "/mime|" + data_home() + "/applications"));
}

// Program paths the desktop's launcher cannot take: nothing is written, the operator is told.
TEST_F(RegisterDesktopFileTypeTest, AProgramPathTheLauncherCannotTakeIsRefusedAndNothingWritten) {
    // An empty path is what the program is told of itself in a folder whose name is not UTF-8.
    for (const std::string program : {"/opt/100%f/kelvaron", "/opt/100%%/kelvaron", "/opt/caf\xE9/kelvaron",
                                      "/opt/bell\x07/kelvaron", "/opt/escape\x1B/kelvaron", "", "kelvaron",
                                      "bin/kelvaron"}) {
        SCOPED_TRACE(program);
        EXPECT_FALSE(Desktop_Can_Start(program));
        dialogs.answer_message("Error: The desktop cannot start a program at this path! *", platform::vbOK);
        EXPECT_FALSE(Register_Desktop_File_Type({".qd2", program, "Kelvaron", "Kelvaron data file"}));
        EXPECT_FALSE(std::filesystem::exists(Desktop_Entry_Path(data_home())));
        EXPECT_FALSE(std::filesystem::exists(Mime_Package_Path(data_home())));
        EXPECT_TRUE(databases.refreshed().empty());
    }
}

// The desktop's own tools on the entry written for a program in a folder with characters that
// the Exec quoting must carry: the entry is valid, and launching it with a recording starts that
// very program with that recording.
class DesktopLaunchTest : public KvTest {
protected:
    // Writes a program at `folder`/kelvaron that records the path it was started as and its
    // arguments; its path.
    std::string recording_program(const std::string& folder) {
        std::filesystem::create_directories(folder);
        const std::string program = folder + "/kelvaron";
        Write_File_Bytes(program, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record_path() + ".part'\nmv '" +
                                      record_path() + ".part' '" + record_path() + "'\n");
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }
    std::string record_path() const { return temp_path("started.txt"); }
    // What the started program recorded; empty when it has not run after a generous wait.
    std::string wait_for_record() {
        for (int i = 0; i < 600 && !std::filesystem::exists(record_path()); ++i) QThread::msleep(50);
        return Read_File_Bytes(record_path());
    }
    // The tool's exit code, or -1 when it could not run.
    static int run(const QString& tool, const QStringList& arguments, std::string* output = nullptr) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStandardPaths::findExecutable(tool), arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit) return -1;
        if (output) *output = process.readAll().toStdString();
        return process.exitCode();
    }
};

TEST_F(DesktopLaunchTest, TheEntryIsValidAndStartsTheExactProgramWithTheRecording) {
    const bool can_validate = !QStandardPaths::findExecutable("desktop-file-validate").isEmpty();
    const bool can_launch = !QStandardPaths::findExecutable("gio").isEmpty();
    if (!can_validate && !can_launch) GTEST_SKIP() << "neither desktop-file-validate nor gio is installed";
    const std::string recording = temp_path("root/heat 1 $final.qd2");
    Write_File_Bytes(recording, "");
    for (const std::string folder : {"timing desk", "the \"best\" o'neil", "$HOME and `date`", "a\\b\\\\c",
                                     "tab\there", "line\nbreak\rreturn", "Závody jiří łódź", "Финиш 結果"}) {
        SCOPED_TRACE(folder);
        const std::string program = recording_program(temp_path("programs/" + folder));
        ASSERT_TRUE(Desktop_Can_Start(program));
        const std::string entry = temp_path("kelvaron.desktop");
        Write_File_Bytes(entry, Desktop_Entry_Text({".qd2", program, "Kelvaron", "Kelvaron data file"}));
        if (can_validate) {
            std::string complaints;
            EXPECT_EQ(run("desktop-file-validate", {QString::fromStdString(entry)}, &complaints), 0) << complaints;
        }
        if (can_launch) {
            std::filesystem::remove(record_path());
            ASSERT_EQ(run("gio", {"launch", QString::fromStdString(entry), QString::fromStdString(recording)}), 0);
            EXPECT_EQ(wait_for_record(), program + "\n" + recording + "\n");
        }
    }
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

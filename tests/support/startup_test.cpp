/*
 * Checks how the program starts and ends: initialisation fills the global paths, titles and
 * settings, and the exit asks, unloads the registered windows and ends the event loop. A test
 * first prepares the environment or the settings file and queues the answers to the message boxes
 * it expects, then makes the call and reads the globals and records back. Initialization_Done ties
 * the start tests together: once it is set a further call does nothing, and while it is false the
 * next call or the next reading of a setting tries again.
 */
#include "support/startup.h"

#include "support/globals.h"
#include "support/loaded_forms.h"
#include "support/settings.h"
#include "support/widget_helpers.h"

#include "kv_test.h"

#include <QWidget>
#include <filesystem>

namespace kv::test {
namespace {

class StartupTest : public KvTest {};

TEST_F(StartupTest, FreshProfileCreatesTheDataFolderAndSaysTheSettingsFileIsMissingOnce) {
    const std::string fresh = temp_path("data/new/profile");
    ::setenv("XDG_DATA_HOME", fresh.c_str(), 1);
    // The answer has to be queued before the call, because the box comes up during the
    // initialisation. One answer is queued for two calls, as the second must not ask.
    dialogs.answer_message("Kelvaron.ini not found", platform::vbOK);
    Kelvaron_Initialization();
    Kelvaron_Initialization();  // the second call changes nothing
    EXPECT_TRUE(std::filesystem::is_directory(fresh));
    EXPECT_EQ(Ini_file_path, fresh + "/Kelvaron.ini");
    EXPECT_EQ(Program_Title, "Kelvaron");
    EXPECT_EQ(Version_String, "1.0.0");
    // The data files lie under root_folder() and not beside the settings file, so of these paths
    // XDG_DATA_HOME moves Ini_file_path alone.
    EXPECT_EQ(Data_Folder, root_folder() + "/Kelvaron_Data");
    EXPECT_EQ(Marathon_File, root_folder() + "/Kelvaron_Data/marathon.xml");
    EXPECT_EQ(Marathon_Results_XML, root_folder() + "/Kelvaron_Data/marathon_results.xml");
    EXPECT_EQ(Marathon_Results_CSV, root_folder() + "/Kelvaron_Data/marathon_results.csv");
    EXPECT_FALSE(Local_Computer_Name.empty());
    EXPECT_TRUE(Initialization_Done);
    EXPECT_TRUE(Trap_Errors);
}

TEST_F(StartupTest, ReadingASettingRunsTheInitialisationWhenThePathIsEmpty) {
    Write_File_Bytes(data_home() + "/Kelvaron.ini", "[Settings]\r\ntimingcorrection=2.5\r\n[Canoe]\r\nlast_dir=/heats\r\n");
    // Ini_file_path is still empty at this call, so Read_Ini has to initialise first and then look
    // in the file found by that; otherwise the default "" would come back.
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), "/heats");
    EXPECT_TRUE(Initialization_Done);
    EXPECT_EQ(Timing_Correction, 2);  // rounded half to even
}

TEST_F(StartupTest, ABadTimingCorrectionIsReportedAndTheInitialisationRunsAgainNextTime) {
    Write_File_Bytes(data_home() + "/Kelvaron.ini", "[Settings]\r\ntimingcorrection=soon\r\n");
    Kelvaron_Initialization();
    // The flag stays false after the failure, which is what lets the second call below run the
    // whole initialisation and report once more.
    EXPECT_FALSE(Initialization_Done);
    auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    // rfind with position 0 matches at the start of the text alone, so this is a prefix test that
    // leaves the line number open.
    EXPECT_EQ(reports[0].rfind("Location of error: Kelvaron_Initialization of Module Module_canoe line: ", 0), 0u);
    Kelvaron_Initialization();
    EXPECT_EQ(take_error_reports().size(), 1u);
}

TEST_F(StartupTest, AnUnusableDataFolderLeavesTheSettingsUnreadable) {
    // A plain file stands where the data folder should be, so no folder can be made at that path.
    const std::string blocked = temp_path("root/a-file");
    Write_File_Bytes(blocked, "not a folder");
    ::setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    dialogs.answer_message("Log errorPath not found 76", platform::vbOK);  // no folder for errlog.txt either
    Kelvaron_Initialization();
    EXPECT_EQ(Ini_file_path, "");
    const auto reports = take_error_reports();
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports[0].find("AppUserData of Module Module_AppUserData"), std::string::npos);
    dialogs.answer_message("Ini_file_path is empty!", platform::vbOK);
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), "");
    // An empty folder joined with the file name must not end up as a relative path that creates
    // the file in the working directory.
    EXPECT_FALSE(std::filesystem::exists("Kelvaron.ini"));
}

TEST_F(StartupTest, ExitAsksAndCancelChangesNothing) {
    std::vector<std::string> unloaded;
    // The address serves as the identity of a window, so a test needs no real one; the callback is
    // what unloading runs.
    Loaded_Forms::Add(&unloaded, "frm_kanot_2", [&] { unloaded.push_back("frm_kanot_2"); });
    dialogs.answer_message("Exiting Kelvaron, are you sure?", platform::vbCancel);
    Kelvaron_exit();
    EXPECT_FALSE(Exiting);
    EXPECT_TRUE(unloaded.empty());
    EXPECT_FALSE(program_end.event_loop_ended());
    EXPECT_EQ(dialogs.log().back().title, "Kelvaron Exit");
    // With OK and Cancel the second button is Cancel, so pressing Enter by mistake keeps the
    // program running.
    EXPECT_EQ(dialogs.log().back().style, platform::vbOKCancel | platform::vbDefaultButton2);
    // IsLoaded ignores letter case in the name while Form_Loaded compares it exactly.
    EXPECT_TRUE(IsLoaded("FRM_KANOT_2"));
    EXPECT_FALSE(Form_Loaded("FRM_KANOT_2"));
    EXPECT_TRUE(Form_Loaded("frm_kanot_2"));
}

TEST_F(StartupTest, ExitUnloadsEveryWindowInLoadOrder) {
    std::vector<std::string> unloaded;
    int a = 0, b = 0, c = 0;
    Loaded_Forms::Add(&a, "frm_kanot_2", [&] { unloaded.push_back("frm_kanot_2"); });
    Loaded_Forms::Add(&b, "Frm_results", [&] { unloaded.push_back("Frm_results"); });
    Loaded_Forms::Add(&c, "QDX_error_form", [&] { unloaded.push_back("QDX_error_form"); });
    // Lines are recorded only while a viewer is present, and the trace of the exit is checked
    // below.
    trace.set_viewer_present(true);
    Taskbar_Hidden = true;
    dialogs.answer_message("Exiting Kelvaron, are you sure?", platform::vbOK);
    Kelvaron_exit();
    EXPECT_TRUE(Exiting);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"frm_kanot_2", "Frm_results", "QDX_error_form"}));
    // The callbacks do not take their windows off the list, so the exit itself has to empty it.
    EXPECT_EQ(Loaded_Forms::Count(), 0u);
    // The program ends although unloaded windows may live on hidden.
    EXPECT_EQ(program_end.event_loop_codes(), std::vector<int>{0});
    EXPECT_FALSE(program_end.ended()) << "not at once: the windows unload first";
    ASSERT_FALSE(trace.lines().empty());
    EXPECT_NE(trace.lines().front().find("********Canoe_exit start\t"), std::string::npos);
    EXPECT_NE(trace.lines().back().find("******Canoe_exit end\t"), std::string::npos);
}

TEST_F(StartupTest, DevelopmentRunsExitWithoutTheQuestion) {
    // No answer is queued here, since a run with Trap_Errors off must not ask.
    Trap_Errors = false;
    int a = 0;
    bool unloaded = false;
    Loaded_Forms::Add(&a, "frm_kanot_2", [&] { unloaded = true; });
    Kelvaron_exit();
    EXPECT_TRUE(unloaded);
}

TEST_F(StartupTest, FullScreenTogglesTheFrame) {
    QWidget window;
    window.show();
    SetFormFullScreen(&window);
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // Changing the flags of a Qt window hides it, so the function has to show it again after each
    // change.
    EXPECT_TRUE(window.isVisible());
    SetFormFullScreen(&window);
    EXPECT_FALSE(window.windowFlags() & Qt::FramelessWindowHint);
    SetFormFullScreen(nullptr);
}

// Each of the six letters takes two bytes in UTF-8 and becomes one plain letter; é also takes two
// bytes and has to stay whole.
TEST(ReplaceSwedishLetters, ReplacesTheSixLettersOnly) {
    EXPECT_EQ(Replace_Swedish_Letters("åäöÅÄÖ Göteborg é"), "aaoAAO Goteborg é");
    EXPECT_EQ(Replace_Swedish_Letters(""), "");
}

}  // namespace
}  // namespace kv::test

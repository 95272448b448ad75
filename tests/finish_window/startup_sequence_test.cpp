/*
 * Runs Form_Load, the start-up of the finish window, under prepared conditions: settings file,
 * registry, printers, other running programs, command line. The start-up is a chain with gates in
 * this order: program already exiting, settings file, DV decoder, other instance. At a closed gate
 * Form_Load returns false, and the tests tell how far it got by which window calls and globals are
 * set and which are untouched. The exit codes in program_end show whether the end of the program
 * was asked for. A recording named on the command line is opened last, after the window is ready.
 */
#include "finish_window/Finish_Window_Model.h"

#include "finish_window_test_fixture.h"
#include "platform/registry.h"
#include "results/print_state.h"
#include "support/Form_LCS_preview.h"
#include "support/Module_Codecs.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/window_helpers.h"

#include <QDir>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::Contains;

class StartupSequenceTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        // The program makes its recording object before the start-up, and making it checks for
        // the DV codec; the start-up's own check is under test here, so the codec is not known
        // yet, as at the program's start.
        DV_Codec_Name.clear();
    }
};

TEST_F(StartupSequenceTest, ANormalStartAsksNothingAndPreparesTheWindowInOrder) {
    create_settings_file();
    EXPECT_TRUE(model().Form_Load(""));

    // No answers were prepared, and no question may have been asked.
    EXPECT_THAT(dialogs.prompt_texts(), IsEmpty());
    // The whole log is compared, so a call added, dropped or moved fails here. The repeated
    // caption and menu calls belong to the sequence.
    EXPECT_THAT(window.calls, ElementsAre("Arrange_layout(true)", "Set_Caption(Kelvaron)",
                                          "Set_Control_Enabled(Chk_reverse_lanes,false)",
                                          "Set_Menu_Visible(item_video_capture,false)",
                                          "Set_Menu_Visible(item_ange_match,false)",
                                          "Set_Menu_Visible(item_open_last,false)", "Set_Menu_Visible(menu_result,false)",
                                          "Move_To(0,0)", "Size_Heat_Time_Picture", "Set_Caption(Kelvaron)",
                                          "Set_Menu_Visible(menu_debug,false)", "Set_Menu_Visible(menu_specials,false)",
                                          "Switch_Off_Slider_Tip", "Load_logo", "Set_Menu_Visible(menu_debug,false)",
                                          "Set_Menu_Visible(menu_specials,false)", "Refresh_Field_Picture",
                                          "Remove_Close_Button"));
    EXPECT_TRUE(model().Loaded());
    EXPECT_TRUE(IsLoaded("frm_kanot_2"));
    EXPECT_TRUE(model().State.Rotated_View);
    EXPECT_EQ(Dragged_Lane, -1);
    EXPECT_EQ(Overlay_Key_Color, RGB(128, 128, 128));
    EXPECT_EQ(Extra_Data_Offset, 12000);
    EXPECT_EQ(Build_Version, Program_Version() + ".EXE cd: 2010-04-18 11:11");
    EXPECT_EQ(DV_Codec_Name, "CDVC");
    EXPECT_EQ(Ini_file_path, settings_path());
    // An absent last_dir reads as the settings reader's "N/A".
    EXPECT_EQ(Folder_Settings.last_dir, "N/A");
    // The preview form is made during the start-up but stays hidden.
    EXPECT_TRUE(Form_LCS_preview::exists());
    EXPECT_FALSE(Form_LCS_preview::instance(1, 1).isVisible());
    EXPECT_TRUE(program_end.codes().empty());
}

TEST_F(StartupSequenceTest, TheLastUsedFolderIsReadFromTheSettings) {
    create_settings_file("[Canoe]\r\nlast_dir=/srv/heats\r\n");
    EXPECT_TRUE(model().Form_Load(""));
    EXPECT_EQ(Folder_Settings.last_dir, "/srv/heats");
}

TEST_F(StartupSequenceTest, WithoutAPrinterThePageIsA4AndTheMarginsFollowIt) {
    create_settings_file();
    EXPECT_TRUE(model().Form_Load(""));
    // With no printer the page falls back to fixed A4 measures in twips. The margins are shares of
    // it: left 5 % of 11904 is 595.2, top 2 % of 16834 is 336.68, right and bottom 95 %. Right and
    // bottom are positions counted from the left and top edges, not widths of a border.
    EXPECT_EQ(print.Printer_Count, 0);
    EXPECT_EQ(print.Page_Width, 11904);
    EXPECT_EQ(print.Page_Height, 16834);
    EXPECT_FLOAT_EQ(print.Print_Margin_Left, 595.2f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Top, 336.68f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Right, 11308.8f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Bottom, 15992.3f);
    EXPECT_EQ(print.Print_Footer, "");
}

TEST_F(StartupSequenceTest, WithAPrinterThePageAndTheFooterComeFromIt) {
    // With two printers present, the page and the footer are taken from the first.
    printers.set_printers({"Office printer", "Finish line printer"});
    create_settings_file();
    EXPECT_TRUE(model().Form_Load(""));
    EXPECT_EQ(print.Printer_Count, 2);
    // A4 is 210 mm by 297 mm, about 11905.5 by 16837.8 twips, so the whole number depends on how
    // the size is rounded; hence the tolerance. The margins below are worked out from the size
    // actually found.
    EXPECT_NEAR(print.Page_Width, 11906, 2);  // A4
    EXPECT_NEAR(print.Page_Height, 16838, 2);
    EXPECT_FLOAT_EQ(print.Print_Margin_Left, static_cast<float>(print.Page_Width * 0.05));
    EXPECT_FLOAT_EQ(print.Print_Margin_Bottom, static_cast<float>(print.Page_Height * 0.95));
    // The footer is made after the version text, so it carries it.
    EXPECT_THAT(print.Print_Footer, HasSubstr(" /" + Build_Version + " /Computer: "));
    EXPECT_THAT(print.Print_Footer, HasSubstr("/Printer: Office printer"));
}

TEST_F(StartupSequenceTest, WithoutSettingsFileYesCreatesAnEmptyOneAndTheProgramGoesOn) {
    // Two messages come in a row: a notice that takes only OK, then the question that decides
    // whether the program goes on.
    dialogs.answer_message("Kelvaron.ini not found", platform::vbOK)
        .answer_message("INI file not found! Create? (No exits program)", platform::vbYes);
    EXPECT_TRUE(model().Form_Load(""));

    ASSERT_EQ(dialogs.log().size(), 2u);
    EXPECT_EQ(dialogs.log()[1].style, platform::vbYesNo);
    EXPECT_TRUE(FileExists(settings_path()));
    // Yes creates the file with no sections or keys in it, and the start-up carries on to
    // Remove_Close_Button, its last step without a recording.
    EXPECT_EQ(Read_File_Bytes(settings_path()), "");
    EXPECT_TRUE(window.called("Move_To(0,0)"));
    EXPECT_TRUE(window.called("Remove_Close_Button"));
    // Later settings writes use the new file.
    EXPECT_EQ(Write_Ini("Canoe", "last_dir", "/srv/heats", Ini_file_path), 1);
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, ""), "/srv/heats");
}

TEST_F(StartupSequenceTest, WithoutSettingsFileNoEndsTheProgramBeforeTheWindowIsPlaced) {
    dialogs.answer_message("Kelvaron.ini not found", platform::vbOK)
        .answer_message("INI file not found! Create? (No exits program)", platform::vbNo);
    EXPECT_FALSE(model().Form_Load(""));

    // Declining is a normal end with code 0, unlike the missing decoder, which ends with 1.
    EXPECT_THAT(program_end.codes(), ElementsAre(0));
    EXPECT_FALSE(FileExists(settings_path()));
    EXPECT_FALSE(window.called("Move_To(0,0)"));
    // The codec check comes after the settings file, so its name must still be blank.
    EXPECT_TRUE(DV_Codec_Name.empty());
}

TEST_F(StartupSequenceTest, WithoutADvDecoderTheProgramEndsAfterItsMessage) {
    // The driver key is put back without entries: the case is a system that has the key but lists
    // no DV decoder in it.
    registry.clear();
    registry.create_key(platform::HKEY_LOCAL_MACHINE, platform::Drivers32_Key);
    create_settings_file();
    dialogs.answer_message(No_DV_Codec_Message(), platform::vbOK);
    EXPECT_FALSE(model().Form_Load(""));

    EXPECT_THAT(program_end.codes(), ElementsAre(1));
    // The window had been placed before the decoder was looked for. The key colour, set after that
    // check, is still 0.
    EXPECT_TRUE(window.called("Move_To(0,0)"));
    EXPECT_FALSE(window.called("Size_Heat_Time_Picture"));
    EXPECT_EQ(Overlay_Key_Color, 0u);
}

TEST_F(StartupSequenceTest, ASecondInstanceIsRefusedAfterTheSettingsCodecAndWindowPreparations) {
    // The instance test sits late in the chain, so this case also pins down what may come before
    // it and what may not.
    instances.set_other_instance_running(true);
    create_settings_file();
    dialogs.answer_message("An instance of this program already running...", platform::vbOK);
    EXPECT_FALSE(model().Form_Load(""));

    EXPECT_THAT(program_end.codes(), ElementsAre(0));
    EXPECT_EQ(dialogs.log()[0].style, platform::vbOKOnly);
    // Steps before the instance test have run ...
    EXPECT_EQ(Folder_Settings.last_dir, "N/A");
    EXPECT_EQ(print.Page_Width, 11904);
    EXPECT_TRUE(Form_LCS_preview::exists());
    EXPECT_TRUE(window.called("Move_To(0,0)"));
    EXPECT_EQ(DV_Codec_Name, "CDVC");
    EXPECT_EQ(Overlay_Key_Color, RGB(128, 128, 128));
    // ... and none after it.
    EXPECT_FALSE(window.called("Size_Heat_Time_Picture"));
    EXPECT_TRUE(Build_Version.empty());
}

TEST_F(StartupSequenceTest, ASecondProgramOnTheSameDataFolderFromAnotherSessionIsRefusedAlike) {
    // Only the data folder is marked as in use here, not another instance. The claim is made on
    // the folder, so two programs working on the same files exclude each other even when the first
    // test sees nothing.
    instances.set_data_folder_in_use(true);
    create_settings_file();
    dialogs.answer_message("An instance of this program already running...", platform::vbOK);
    EXPECT_FALSE(model().Form_Load(""));

    EXPECT_EQ(instances.claimed_folder(), root_folder()) << "the folder of the data folder and the result files";
    EXPECT_THAT(program_end.codes(), ElementsAre(0));
    EXPECT_FALSE(window.called("Size_Heat_Time_Picture"));
}

TEST_F(StartupSequenceTest, WhileTheProgramIsExitingNothingButTheLayoutRuns) {
    // Exiting is looked at right after the layout. The command line names a file to show that it
    // is not acted on, and no exit code is given because the program is already on its way out.
    Exiting = true;
    EXPECT_FALSE(model().Form_Load("\"/some/file.qd2\""));
    EXPECT_THAT(window.calls, ElementsAre("Arrange_layout(true)"));
    EXPECT_FALSE(Initialization_Done);
    EXPECT_TRUE(program_end.codes().empty());
}

TEST_F(StartupSequenceTest, AFailingStepIsReportedAndTheWindowStaysAsFarAsItGot) {
    create_settings_file();
    // This call stands directly before Move_To(0,0) in the normal order. The error ends the
    // remaining steps, yet Form_Load returns true: a failed step is reported and does not end the
    // program.
    window.fail_at = "Set_Menu_Visible(menu_result,false)";
    EXPECT_TRUE(model().Form_Load(""));
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Form_Load of Form frm_kanot_2"));
    EXPECT_FALSE(window.called("Move_To(0,0)"));
}

TEST_F(StartupSequenceTest, HoldingCtrlAtStartChangesNothingInTheDeliveredProgram) {
    create_settings_file();
    // Ctrl opens the Specials menu when Help is clicked, but held during the start-up it must
    // leave the three menus hidden.
    keys.press(platform::VK_CONTROL);
    EXPECT_TRUE(model().Form_Load(""));
    EXPECT_FALSE(window.menu_visible.at("menu_debug"));
    EXPECT_FALSE(window.menu_visible.at("menu_specials"));
    EXPECT_FALSE(window.menu_visible.at("menu_result"));
}

// ---- The command line ----

struct Command_Line_Case {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores only.
    const char* name;
    std::string command_line;  // "<file>", "<missing>" and "<folder>" stand for paths of the test
    bool opens;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Command_Line_Case& c, std::ostream* out) {
    *out << c.name << ": " << ::testing::PrintToString(c.command_line) << (c.opens ? " opens it" : " opens nothing");
}

// The fixture already descends from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommandLineStartTest : public StartupSequenceTest, public ::testing::WithParamInterface<Command_Line_Case> {};

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again and the loop ends. The searched text must not be empty, as an empty one is
// found at every position.
std::string Replace_All(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_P(CommandLineStartTest, OpensTheRecordingOnlyWhenTheLineNamesAFile) {
    create_settings_file();
    // The blanks in the name matter for the bare path: it has to be taken as one file name, not
    // cut at the first blank.
    const std::string file = temp_path("root/heat 1 final.qd2");
    Write_File_Bytes(file, "recording");
    // A folder with a recording's extension, so it can only be turned down for being a folder, not
    // for its name.
    QDir().mkpath(QString::fromStdString(temp_path("root/heats.qd2")));
    std::string line = GetParam().command_line;
    line = Replace_All(line, "<file>", file);
    line = Replace_All(line, "<missing>", temp_path("root/none.qd2"));
    line = Replace_All(line, "<folder>", temp_path("root/heats.qd2"));

    EXPECT_TRUE(model().Form_Load(line));
    // The line is kept as it was given, quotes included; only the path passed to Open_Recording
    // loses them.
    EXPECT_EQ(model().State.Command_Line, line);
    if (GetParam().opens) EXPECT_THAT(window.calls, Contains("Open_Recording(" + file + ")"));
    else EXPECT_THAT(window.calls, Not(Contains(HasSubstr("Open_Recording"))));
    // Opening has to be the very last call, after Remove_Close_Button, so the recording meets a
    // finished window.
    EXPECT_EQ(window.calls.back(), GetParam().opens ? "Open_Recording(" + file + ")" : "Remove_Close_Button");
}

// The lines of one and two quotes leave no path once the quotes are taken away. They must open
// nothing, just like the empty line.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineStartTest,
    ::testing::Values(Command_Line_Case{"QuotedPathOfARecording", "\"<file>\"", true},
                      Command_Line_Case{"BarePathOfARecording", "<file>", true},
                      Command_Line_Case{"QuotedPathThatDoesNotExist", "\"<missing>\"", false},
                      Command_Line_Case{"BarePathThatDoesNotExist", "<missing>", false},
                      Command_Line_Case{"AFolder", "\"<folder>\"", false},
                      Command_Line_Case{"OneQuote", "\"", false},
                      Command_Line_Case{"TwoQuotes", "\"\"", false},
                      Command_Line_Case{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test

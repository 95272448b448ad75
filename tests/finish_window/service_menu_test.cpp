// The Specials menu through the window's logic, on recordings made by the generator: what each
// command leaves in the file (read back with a fresh recording object), the toggles, the refusals,
// and what the commands do with no recording open.
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/file_properties_report.h"
#include "finish_window/lane_marks.h"
#include "finish_window/service_menu_values.h"
#include "finish_window_test_fixture.h"
#include "heat/result_codes.h"
#include "marked_heat_recordings.h"
#include "pdf_pages.h"
#include "platform/application_title.h"
#include "platform/desktop_databases.h"
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/desktop_entry.h"
#include "support/globals.h"
#include "support/settings.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace fs = std::filesystem;

// The heat start that the capture station wrote into every frame's capture record, unlike the
// header's heat 1 start.
constexpr int32_t Capture_Record_Heat_Start = 777000;

// Gives the tests generated recordings in a temporary folder. A test typically queues its dialog
// answers, opens a heat, runs a command on the model and then looks at the file, the dialog log,
// the window's calls or the error reports.
class SpecialsMenuTest : public FinishWindowModelTest {
protected:
    void SetUp() override {
        FinishWindowModelTest::SetUp();
        initialise_with_settings_file();
        folder = temp_path("root/heats");
        fs::create_directories(folder);
    }

    std::string write_heat(const std::string& name, const tools::Header_Spec& header = Heat_Header()) {
        const std::string path = folder + "/" + name;
        tools::Recording_Spec plan = tools::Basic_Recording_Spec(4, 1, header);
        // The start in the capture records differs from the one in the header, so the test of
        // item_heat_start_Click can tell which of the two ended up in the file.
        plan.clock.heat_start_pc = Capture_Record_Heat_Start;
        tools::Write_QD_Recording(path, plan);
        return path;
    }
    // A heat opened in the window, its first frame in the recording object's buffer.
    std::string open_heat(const std::string& name = "final A.qd2") {
        const std::string path = write_heat(name);
        model().Open_Recording(path);
        EXPECT_TRUE(recording().File_open());
        // The frame is read because item_heat_start_Click takes its time from the capture record
        // of the frame in the buffer. The call list is emptied last, so that a test sees what its
        // own command did to the window and not the calls made by opening.
        EXPECT_TRUE(recording().Read_Frame(1, 1));
        window.calls.clear();
        return path;
    }
    // `check` on the file as a fresh recording object reads it.
    void read_back(const std::string& path, const std::function<void(cls_AVI_handler&)>& check) {
        // A new object has no header left in memory, so a change that was never written cannot
        // pass here. If the open fails, ASSERT_TRUE leaves only this helper: the failure is
        // recorded, the check is not run, and the calling test goes on.
        cls_AVI_handler fresh;
        ASSERT_TRUE(fresh.Open_File(path));
        check(fresh);
        fresh.Close_File();
    }
    bool reported(const std::vector<std::string>& reports, const std::string& text) {
        for (const std::string& report : reports)
            if (report.find(text) != std::string::npos) return true;
        return false;
    }

    std::string folder;
};

// ---- Each header edit, read back from the file ----

struct Header_Edit {
    // Becomes the last part of the test's name, so GoogleTest accepts only letters, digits and
    // underscores here, and no two rows may share a name.
    const char* name;
    std::vector<std::pair<std::string, std::string>> answers;  // input prompt, answer
    void (Finish_Window_Model::*command)();
    std::function<void(cls_AVI_handler&)> check;
};

class HeaderEditTest : public SpecialsMenuTest, public ::testing::WithParamInterface<Header_Edit> {};

TEST_P(HeaderEditTest, TheFileHoldsTheChangeAfterwards) {
    const Header_Edit& edit = GetParam();
    const std::string path = open_heat();
    // The answers are queued before the command runs, because it asks its questions during the
    // call. Rows for commands without a question have an empty list.
    for (const auto& [prompt, answer] : edit.answers) dialogs.answer_input(prompt, answer);
    (model().*edit.command)();
    read_back(path, edit.check);
    // The window's own labels are not refreshed.
    EXPECT_THAT(window.calls, IsEmpty());
}

using M = Finish_Window_Model;
// An empty answer, as Cancel gives, is stored as an empty heat ID, while the same answer to the
// lane count question changes nothing. Lane counts are rounded half to even, so 4.5 gives 4 and
// not 5, and 0 is accepted. The two event commands ask different questions but change the same
// Event_name. The heat start must become the 777000 of the capture record, not stay at the
// header's value.
INSTANTIATE_TEST_SUITE_P(
    Commands, HeaderEditTest,
    ::testing::Values(
        Header_Edit{"SetHeatId", {{"Give Heat ID!", "H7"}}, &M::item_set_heat_id_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Heat_ID(1), "H7"); }},
        Header_Edit{"SetHeatIdCancelled", {{"Give Heat ID!", ""}}, &M::item_set_heat_id_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Heat_ID(1), ""); }},
        Header_Edit{"SetEvent", {{"Event", "Autumn Cup"}}, &M::item_set_event_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Event_name(), "Autumn Cup"); }},
        Header_Edit{"SetEventName", {{"Event name?", "Sprint Cup"}}, &M::item_set_event_name_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Event_name(), "Sprint Cup"); }},
        Header_Edit{"SetLanenums", {{"Lane numbers", "8"}}, &M::item_set_lanenums_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Lane_count(), 8); }},
        Header_Edit{"SetLanenumsHalfToEven", {{"Lane numbers", "4.5"}}, &M::item_set_lanenums_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Lane_count(), 4); }},
        Header_Edit{"SetLanenumsNone", {{"Lane numbers", "0"}}, &M::item_set_lanenums_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Lane_count(), 0); }},
        Header_Edit{"SetHeatStart", {}, &M::item_heat_start_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Start_PC_Mill_time(1), Capture_Record_Heat_Start); }},
        Header_Edit{"SetLocalHeatStart", {}, &M::itemLocalheatstart_Click,
                    [](cls_AVI_handler& r) { EXPECT_EQ(r.Start_local_Mill_Time(1), 38793000); }},
        Header_Edit{"ToggleShowgoalline", {}, &M::item_toggle_showgoalline_Click,
                    [](cls_AVI_handler& r) { EXPECT_FALSE(r.Show_goalline()); }},
        Header_Edit{"ToggleRotated", {}, &M::item_toggle_rotated_Click,
                    [](cls_AVI_handler& r) { EXPECT_TRUE(r.rotated()); }}),
    [](const ::testing::TestParamInfo<Header_Edit>& info) { return std::string(info.param.name); });

TEST_F(SpecialsMenuTest, SetEventWritesTheHeaderTwiceAndTheFileEndsWithTheNewName) {
    const std::string path = open_heat();
    // One queued answer is enough: the log checked below must hold exactly one question.
    dialogs.answer_input("Event", "Autumn Cup");
    model().item_set_event_Click();
    read_back(path, [](cls_AVI_handler& r) { EXPECT_EQ(r.Event_name(), "Autumn Cup"); });
    // The questions have the application title and no proposed answer.
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].title, "");
    EXPECT_EQ(dialogs.log()[0].extra, "");
}

// Mend: a header edit that the file does not take (here on a full disk) is reported once and
// put back: the windows show what the file holds, and a result attached once there is room
// leaves the file as if the edit had never been asked for.
TEST_F(SpecialsMenuTest, AnEditRefusedOnAFullDiskIsNeverStoredLater) {
    // The reference gets the result but no edit at all, so its bytes are what every other file
    // must equal after its refused edit and the same Attach_Time.
    const std::string reference = open_heat("reference.qd2");
    heat().Attach_Time(3, Status_DNF, false);
    const std::string expected = Read_File_Bytes(reference);

    const struct {
        const char* name;
        const char* prompt;  // the question the edit asks, if any, and its answer
        const char* answer;
        std::function<void()> edit;
        const char* own_message;  // the caller's own message after the refusal, if it has one
    } edits[] = {
        {"Set heat ID", "Give Heat ID!", "B7", [&] { model().item_set_heat_id_Click(); }, nullptr},
        {"Set event", "Event", "Refused Cup", [&] { model().item_set_event_Click(); }, nullptr},
        {"Set event name", "Event name?", "Refused Cup", [&] { model().item_set_event_name_Click(); }, nullptr},
        {"Set lanenums", "Lane numbers", "8", [&] { model().item_set_lanenums_Click(); }, nullptr},
        {"Set Heat start", nullptr, nullptr, [&] { model().item_heat_start_Click(); }, nullptr},
        {"Set Local heat start", nullptr, nullptr, [&] { model().itemLocalheatstart_Click(); }, nullptr},
        {"Toggle Showgoalline", nullptr, nullptr, [&] { model().item_toggle_showgoalline_Click(); }, nullptr},
        {"Toggle rotated", nullptr, nullptr, [&] { model().item_toggle_rotated_Click(); }, nullptr},
        {"Toggle Lanes locked", nullptr, nullptr, [&] { model().item_Toggle_lanes_locked_Click(); }, nullptr},
        {"the start correction", nullptr, nullptr,
         [&] {
             // The start correction is no menu command: the value is set in memory first and then
             // stored, so a refusal has to bring it back from 1500 to 0.
             heat().Compensate_Mill = 1500;
             heat().Store_Start_Correction();
         },
         "The start correction could not be written into the file.*"},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.name);
        const std::string path = open_heat(std::string(edit.name) + ".qd2");
        // Drops the answers and log entries of the edit before, so that none of them can serve
        // this one.
        dialogs.clear();
        if (edit.prompt) dialogs.answer_input(edit.prompt, edit.answer);
        if (edit.own_message) dialogs.answer_message(edit.own_message, platform::vbOK);
        {
            // The failing writer lives only in this block. The seam is destroyed first and then
            // the object it points to, so writes work again before Attach_Time runs below. ENOSPC
            // must come out as error 61 in the report.
            platform::FailingFileWrites full_disk(1, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
            platform::ScopedSeam<platform::FileWrites> seam(&full_disk);
            edit.edit();
        }
        const std::vector<std::string> reports = take_error_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports[0], HasSubstr("61, Disk full"));
        // The file still has its lanes locked and no start correction, and the check mark and the
        // value in memory must agree with it.
        EXPECT_TRUE(window.menu_checked["item_Toggle_lanes_locked"]);
        EXPECT_EQ(heat().Compensate_Mill, 0);

        // Storing a result writes to the file again, now with room on the disk. If the refused
        // edit were still held in memory, this write could carry it along, and the bytes would
        // differ from the reference.
        heat().Attach_Time(3, Status_DNF, false);
        EXPECT_EQ(Read_File_Bytes(path), expected);
        EXPECT_EQ(results_window.heat_label, "Final A");
        EXPECT_EQ(window.labels["Label_heatID"], "Final A");
    }
}

// ---- The toggles ----

TEST_F(SpecialsMenuTest, ToggleLanesLockedStoresTheFlagAndShowsItInTheCheckMark) {
    const std::string path = open_heat();  // locked
    EXPECT_TRUE(window.menu_checked["item_Toggle_lanes_locked"]);
    model().item_Toggle_lanes_locked_Click();
    EXPECT_FALSE(window.menu_checked["item_Toggle_lanes_locked"]);
    // The file is read back while the window still has it open, so the click itself must write the
    // flag; closing the recording cannot be what stores it.
    read_back(path, [](cls_AVI_handler& r) { EXPECT_FALSE(r.Lanes_locked()); });
    model().item_Toggle_lanes_locked_Click();
    EXPECT_TRUE(window.menu_checked["item_Toggle_lanes_locked"]);
    read_back(path, [](cls_AVI_handler& r) { EXPECT_TRUE(r.Lanes_locked()); });
}

TEST_F(SpecialsMenuTest, AReadOnlyFileKeepsItsLockAndSoDoesTheCheckMark) {
    const std::string path = write_heat("final A.qd2");
    // The write permission is taken away before the file is opened, so that the recording object
    // opens it read-only. The ASSERT below ends the test if the permission had no effect.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    model().Open_Recording(path);
    ASSERT_TRUE(recording().Read_only());
    model().item_Toggle_lanes_locked_Click();
    EXPECT_TRUE(window.menu_checked["item_Toggle_lanes_locked"]);
    EXPECT_TRUE(recording().Lanes_locked());
    read_back(path, [](cls_AVI_handler& r) { EXPECT_TRUE(r.Lanes_locked()); });
    // The header write said why.
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("70, Permission denied"));
}

struct Toggle {
    const char* name;
    void (Finish_Window_Model::*command)();
    std::function<bool(cls_AVI_handler&)> flag;
};

class ToggleTwiceTest : public SpecialsMenuTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(ToggleTwiceTest, TwiceLeavesTheFileWithTheFlagItHadAndOnceWithTheOther) {
    const Toggle& toggle = GetParam();
    const std::string path = open_heat();
    // The starting flag is read from the file and not assumed, since the flags do not all start
    // alike: the goal line is shown at first, but the picture is not rotated.
    bool before = false;
    read_back(path, [&](cls_AVI_handler& r) { before = toggle.flag(r); });
    (model().*toggle.command)();
    read_back(path, [&](cls_AVI_handler& r) { EXPECT_EQ(toggle.flag(r), !before); });
    (model().*toggle.command)();
    read_back(path, [&](cls_AVI_handler& r) { EXPECT_EQ(toggle.flag(r), before); });
}

// The flip of the lane marks is not in this list, because its command alone leaves the file
// unchanged, as the next test shows.
INSTANTIATE_TEST_SUITE_P(
    Toggles, ToggleTwiceTest,
    ::testing::Values(Toggle{"Showgoalline", &M::item_toggle_showgoalline_Click,
                             [](cls_AVI_handler& r) { return r.Show_goalline(); }},
                      Toggle{"Rotated", &M::item_toggle_rotated_Click, [](cls_AVI_handler& r) { return r.rotated(); }},
                      Toggle{"LanesLocked", &M::item_Toggle_lanes_locked_Click,
                             [](cls_AVI_handler& r) { return r.Lanes_locked(); }}),
    [](const ::testing::TestParamInfo<Toggle>& info) { return std::string(info.param.name); });

TEST_F(SpecialsMenuTest, ToggleFlipLanemarksChangesTheHeaderInMemoryOnly) {
    const std::string path = open_heat();
    const std::string bytes = Read_File_Bytes(path);
    model().item_toggle_flip_lanemarks_Click();
    EXPECT_TRUE(recording().Lanes_flipped());
    // The recording is closed before the comparison, so that a write made while closing would be
    // noticed too.
    model().Close_File();
    EXPECT_EQ(Read_File_Bytes(path), bytes);
}

TEST_F(SpecialsMenuTest, AFlippedMarkerFlagGoesIntoTheFileWithTheNextHeaderWrite) {
    const std::string path = open_heat();
    model().item_toggle_flip_lanemarks_Click();
    // This command serves here only as one that writes the header; the flag flipped in memory goes
    // out with it.
    model().itemLocalheatstart_Click();
    read_back(path, [](cls_AVI_handler& r) { EXPECT_TRUE(r.Lanes_flipped()); });
}

// ---- The lane count ----

class LaneCountRefusalTest : public SpecialsMenuTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LaneCountRefusalTest, AnAnswerThatIsNoLaneCountIsRefusedAndTheFileStaysAsItWas) {
    const std::string path = open_heat();
    const std::string bytes = Read_File_Bytes(path);
    // Both dialogs are queued in the order they appear: the question first, then the refusal.
    dialogs.answer_input("Lane numbers", GetParam()).answer_message(Lane_Count_Refusal, platform::vbOK);
    model().item_set_lanenums_Click();
    EXPECT_EQ(Read_File_Bytes(path), bytes);
    // The old count of six must stay in memory as well, or the next header write could store the
    // refused one.
    EXPECT_EQ(recording().Lane_count(), 6);
}

// Each answer fails in its own way: 17 is too many, 16.6 rounds to 17, -1 lies below the accepted
// 0, "six" is not a number, and 1e40 is a number far too large for a lane count.
INSTANTIATE_TEST_SUITE_P(Answers, LaneCountRefusalTest, ::testing::Values("17", "16.6", "-1", "six", "1e40"));

TEST_F(SpecialsMenuTest, CancelInTheLaneCountQuestionChangesNothing) {
    const std::string path = open_heat();
    const std::string bytes = Read_File_Bytes(path);
    // An empty answer counts as Cancel and not as text that is no number, so no refusal message is
    // queued here, unlike in the test above.
    dialogs.answer_input("Lane numbers", "");
    model().item_set_lanenums_Click();
    EXPECT_EQ(Read_File_Bytes(path), bytes);
}

// ---- With no recording open ----

TEST_F(SpecialsMenuTest, AfterARefusedOpenNoCommandWritesOrDeletesTheRefusedFile) {
    // This heat is opened first so that there is also an earlier recording which a command could
    // hit by mistake. Both files are compared at the end.
    const std::string heat = open_heat();
    // A header of another program's: it never names this product.
    tools::Header_Spec other = Heat_Header();
    other.regatta_section = false;
    other.prog_id = "Swing Capture";
    const std::string refused = write_heat("not ours.qd2", other);
    dialogs.answer_message("Not a valid kelVaron file!", platform::vbOK);
    model().Open_Recording(refused);
    ASSERT_FALSE(recording().File_open());
    // File_name is therefore no sign of an open recording. A command that went by the name alone
    // would write to or delete the refused file; File_open is what tells the two states apart.
    ASSERT_EQ(recording().File_name(), refused);  // the recording object still names it
    const std::string refused_bytes = Read_File_Bytes(refused);
    const std::string heat_bytes = Read_File_Bytes(heat);

    // itemLocalheatstart_Click is left out, since without a header it makes an error report; the
    // next test covers it. The others must return before asking anything, so the single dialog in
    // the log afterwards is the refusal from the open above.
    for (auto command : {&M::item_set_heat_id_Click, &M::item_set_event_Click, &M::item_set_event_name_Click,
                         &M::item_set_lanenums_Click, &M::item_heat_start_Click, &M::item_toggle_showgoalline_Click,
                         &M::item_toggle_rotated_Click, &M::item_toggle_flip_lanemarks_Click,
                         &M::item_Toggle_lanes_locked_Click, &M::item_Delete_File_Click, &M::item_file_properties_Click,
                         &M::item_update_event_Click, &M::item_set_rotated_true_Click})
        (model().*command)();
    EXPECT_EQ(Read_File_Bytes(refused), refused_bytes);
    EXPECT_EQ(Read_File_Bytes(heat), heat_bytes);
    EXPECT_FALSE(window.file_properties.has_value());
    // Nothing was asked.
    EXPECT_EQ(dialogs.log().size(), 1u);
}

TEST_F(SpecialsMenuTest, SetLocalHeatStartWithoutAHeaderReportsItsFailure) {
    // Nothing was opened in this test, so the command finds no header. The failure must come out
    // as one report that names the procedure.
    model().itemLocalheatstart_Click();
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("itemLocalheatstart_Click of Form Frm_kanot_2"));
}

TEST_F(SpecialsMenuTest, SetHeatStartOnAFrameWithoutACaptureRecordSaysSoAndWritesNothing) {
    const std::string path = folder + "/no records.qd2";
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(4, 1, Heat_Header());
    // The file still opens as usual, but its frames carry no start time for the command to take,
    // so it has to stop before it writes the header.
    plan.capture_records = false;
    tools::Write_QD_Recording(path, plan);
    model().Open_Recording(path);
    ASSERT_TRUE(recording().File_open());
    recording().Read_Frame(1, 1);
    const std::string bytes = Read_File_Bytes(path);
    dialogs.answer_message("The shown field has no capture record!", platform::vbOK);
    model().item_heat_start_Click();
    EXPECT_EQ(Read_File_Bytes(path), bytes);
}

// ---- Delete file ----

TEST_F(SpecialsMenuTest, DeleteFileClosesTheRecordingAndDeletesItWithoutAQuestion) {
    const std::string path = open_heat();
    // Opening the heat made calls of its own to the results window. They are dropped here, so the
    // clearing calls checked below can only come from the deletion.
    companion_calls.clear();
    model().item_Delete_File_Click();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(recording().File_open());
    EXPECT_TRUE(dialogs.log().empty());
    // As after File > "Close File": the results window forgets the heat, the picture is blank.
    EXPECT_THAT(companion_calls, ::testing::Contains("clear rows"));
    EXPECT_THAT(companion_calls, ::testing::Contains("clear heat"));
    EXPECT_THAT(window.calls, ::testing::Contains("Clear_Field_Picture"));
}

TEST_F(SpecialsMenuTest, AFileThatCannotBeDeletedIsNamed) {
    const std::string path = open_heat();
    // On POSIX systems the permissions of the folder decide whether a file can be removed, not
    // those of the file. A plain remove would succeed here, so the command has to look at the
    // file's own permissions in order to refuse.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    dialogs.answer_message("Could not delete file: " + path + ", the file is probably read-only!", platform::vbOK);
    model().item_Delete_File_Click();
    EXPECT_TRUE(fs::exists(path));
}

// ---- The settings file's rename ----

TEST_F(SpecialsMenuTest, RenameIniFileMakesTheSettingsFileAnInxFile) {
    // This is a copy, so the comparison further down can show that the rename left Ini_file_path
    // itself alone.
    const std::string ini = Ini_file_path;
    model().item_rename_ini_Click();
    EXPECT_FALSE(fs::exists(ini));
    EXPECT_TRUE(fs::exists(data_home() + "/Kelvaron.inx"));
    // The path stays: the settings read afterwards give their defaults.
    EXPECT_EQ(Ini_file_path, ini);
    EXPECT_EQ(Read_Ini("Canoe", "last_dir", Ini_file_path, "default"), "default");
}

TEST_F(SpecialsMenuTest, RenameIniFileNeverReplacesAnEarlierInxFile) {
    // A POSIX rename replaces an existing target silently, so the command has to notice the
    // earlier file itself. It must then leave both files in place and report error 58.
    Write_File_Bytes(data_home() + "/Kelvaron.inx", "[Canoe]\r\nlast_dir=/earlier\r\n");
    model().item_rename_ini_Click();
    EXPECT_EQ(Read_File_Bytes(data_home() + "/Kelvaron.inx"), "[Canoe]\r\nlast_dir=/earlier\r\n");
    EXPECT_TRUE(fs::exists(Ini_file_path));
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("item_rename_ini_Click of Form frm_kanot_2"));
    EXPECT_THAT(reports[0], HasSubstr("58"));
}

TEST_F(SpecialsMenuTest, RenameIniFileWithoutASettingsFileIsReported) {
    // With the source gone the rename fails with error 53, where an existing target gives 58.
    fs::remove(Ini_file_path);
    model().item_rename_ini_Click();
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("53"));
}

// ---- Misbehave and the "Shutter" label ----

TEST_F(SpecialsMenuTest, MisbehaveReportsADivisionByZeroWhateverTheErrorSwitchSays) {
    // The report must come with the switch on and with it off. Expecting exactly one report in
    // each round relies on take_error_reports emptying the list; otherwise the second round would
    // find two.
    for (const bool trapping : {true, false}) {
        Trap_Errors = trapping;
        model().item_misbehave_Click();
        const std::vector<std::string> reports = take_error_reports();
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_THAT(reports[0], HasSubstr("item_misbehave_Click of Form frm_kanot_2"));
        EXPECT_THAT(reports[0], HasSubstr("11, Division by zero"));
        EXPECT_THAT(reports[0], HasSubstr(" line: 50"));
    }
}

TEST_F(SpecialsMenuTest, AClickOnTheShutterLabelMisbehavesOnlyWithCtrlHeld) {
    // The first click is made without the key and must stay silent. Later the key is released
    // before the checks, so that a failing ASSERT cannot leave it held down.
    model().Label3_Click();
    EXPECT_TRUE(take_error_reports().empty());
    keys.press(platform::VK_CONTROL);
    model().Label3_Click();
    keys.release(platform::VK_CONTROL);
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Division by zero"));
}

// ---- The printer test ----

TEST_F(SpecialsMenuTest, ThePrinterTestPrintsTwoLinesOnThePreviewAndRestoresTheTitle) {
    // The command prints under a job title of its own and must afterwards put back the title saved
    // here.
    Saved_App_Title = "Kelvaron";
    print.Get_Printer_Page_Size();
    model().item_printer_test_Click();
    EXPECT_EQ(platform::application_title(), "Kelvaron");
    ASSERT_TRUE(print.Print_Preview_Window().isVisible());
    const QImage shown = print.Print_Preview_Window().Drawn_Image();
    // Looks only at the top eighth and the left half of the page and stops at the first pixel that
    // is not white. This shows that something was printed there, not what it says.
    bool ink = false;
    for (int y = 0; y < shown.height() / 8 && !ink; ++y)
        for (int x = 0; x < shown.width() / 2 && !ink; ++x) ink = shown.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(ink);
}

TEST_F(SpecialsMenuTest, ThePrinterTestGoesToThePrinterUnderItsJobTitle) {
    Saved_App_Title = "Kelvaron";
    printers.set_printers({"Office"});
    print.Get_Printer_Page_Size();
    // Index 1 sends the output to the printer; without this call it goes to the preview, as in the
    // test above.
    print.Opt_printer_Click(1);
    model().item_printer_test_Click();
    EXPECT_EQ(platform::application_title(), "Kelvaron");
    // This has to be checked first, because back() on an empty list is undefined. The space at the
    // end of the expected title belongs to it.
    ASSERT_FALSE(printers.jobs().empty());
    EXPECT_TRUE(Pdf_Has_Title(printers.jobs().back(), "Print_test a very long document name shall be tested here "));
}

TEST_F(SpecialsMenuTest, ThePrinterTestWithoutAPrinterSaysSo) {
    Saved_App_Title = "Kelvaron";
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    // No printer has been set in this test, so the command can only give this message. The title
    // must be right on this path too.
    dialogs.answer_message("No printer availible", platform::vbOK);
    model().item_printer_test_Click();
    EXPECT_EQ(platform::application_title(), "Kelvaron");
}

// ---- File properties ----

TEST_F(SpecialsMenuTest, FilePropertiesShowsTheReportOfTheOpenRecording) {
    open_heat();
    model().item_file_properties_Click();
    EXPECT_THAT(window.calls, ElementsAre("Show_File_Properties"));
    ASSERT_TRUE(window.file_properties.has_value());
    // The expected report is built by the same function from the same recording and markers, so
    // this covers which report reaches the window and not its wording.
    EXPECT_EQ(*window.file_properties, File_Properties_Report(recording(), Lane_Marks()));
}

TEST_F(SpecialsMenuTest, AReportThatCannotBeBuiltIsReportedAndNotShown) {
    open_heat();
    Lane_Marks().clear();  // six lanes in the header, no markers
    // The report cannot be built when the header has lanes without markers. The failure must stay
    // inside the command, come out as one report and leave nothing shown.
    model().item_file_properties_Click();
    EXPECT_FALSE(window.file_properties.has_value());
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("item_file_properties_Click of Form frm_kanot_2"));
}

// ---- The file association ----

TEST_F(SpecialsMenuTest, AssociateRegistersTheRecordingsAndConfirms) {
    // The recording object is declared before the seam that points to it, so it is destroyed after
    // the seam.
    platform::RecordingDesktopDatabases databases;
    platform::ScopedSeam<platform::DesktopDatabases> databases_seam(&databases);
    dialogs.answer_message("Associated the file extension .qd2 with this application!", platform::vbOK);
    model().item_asssociate_Click();
    EXPECT_TRUE(fs::exists(Desktop_Entry_Path(data_home())));
    EXPECT_EQ(registry.open_key(platform::HKEY_CLASSES_ROOT, "qd2_ext\\shell\\open\\command"), platform::ERROR_SUCCESS);
}

// ---- The event name and renaming a file ----

TEST_F(SpecialsMenuTest, CancelInGiveEventNameEmptiesTheEventNameAndItsSetting) {
    // The name and its setting both start filled, so that emptying them is a visible change. The
    // empty answer from Cancel is taken as the new name, much as with the heat ID, and the old
    // name is offered as the proposed answer.
    model().State.Current_Event_Name = "Spring Regatta";
    Write_Ini("Canoe", "event_name", "Spring Regatta", Ini_file_path);
    dialogs.answer_input("Enter event name!", "");
    model().item_ange_match_Click();
    ASSERT_EQ(dialogs.log().size(), 1u);
    EXPECT_EQ(dialogs.log()[0].title, "Kelvaron event name");
    EXPECT_EQ(dialogs.log()[0].extra, "Spring Regatta");
    EXPECT_EQ(model().State.Current_Event_Name, "");
    EXPECT_THAT(Read_File_Bytes(Ini_file_path), HasSubstr("event_name="));
    // With no event name left, the caption is the program title alone.
    EXPECT_THAT(window.calls, ::testing::Contains("Set_Caption(" + Program_Title + ")"));
}

TEST_F(SpecialsMenuTest, RenameFileMovesTheFileToTheAnswer) {
    const std::string old_name = write_heat("heat 3.qd2");
    // The answer is a full path and not just a name, and the file is moved to exactly that path.
    dialogs.answer_input("New filename?", folder + "/heat 3 final.qd2");
    model().rename_file(old_name);
    EXPECT_EQ(dialogs.log()[0].title, "Name change");
    EXPECT_EQ(dialogs.log()[0].extra, old_name);
    EXPECT_FALSE(fs::exists(old_name));
    EXPECT_TRUE(fs::exists(folder + "/heat 3 final.qd2"));
}

TEST_F(SpecialsMenuTest, RenameFileRefusesAnExistingTargetAndReportsIt) {
    const std::string first = write_heat("heat 3.qd2");
    const std::string second = write_heat("heat 4.qd2");
    const std::string second_bytes = Read_File_Bytes(second);
    // The answer names a file that already exists. The rename must fail before anything moves, so
    // the first file keeps its name and the second keeps its bytes.
    dialogs.answer_input("New filename?", second);
    model().rename_file(first);
    EXPECT_TRUE(fs::exists(first));
    EXPECT_EQ(Read_File_Bytes(second), second_bytes);
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("rename_file of Form frm_kanot_2"));
}

TEST_F(SpecialsMenuTest, RenameFileCancelledIsAFailedRename) {
    const std::string path = write_heat("heat 3.qd2");
    // Cancel has no quiet way out here, unlike in the lane count question: the empty answer leads
    // to a failed rename, which leaves the file where it was and gives the one report.
    dialogs.answer_input("New filename?", "");
    model().rename_file(path);
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(take_error_reports().size(), 1u);
}

}  // namespace
}  // namespace kv::test

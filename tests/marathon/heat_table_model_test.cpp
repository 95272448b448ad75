// The marathon heat table's logic: its load with and without a heat file, selecting heats,
// editing them into the heat file, and creating the heat file.
#include "marathon/Marathon_Heat_Document.h"
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "support/file_helpers.h"

#include "marathon_test_fixture.h"

#include <gmock/gmock.h>
#include <cerrno>
#include <filesystem>
#include <functional>

namespace kv::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Pair;

// Exercises the heat table model from its load to its clock by setting texts in a fake view,
// calling the event handlers and checking both the view and the heat file on disk. An edit travels
// from a row's box through the handler into the model's document and from there into the file,
// which the stored helpers read back independently. Rows and click indexes count from 0 while
// heats count from 1, so row 2 is heat 3. Dialog answers and the heat file have to be in place
// before the load that meets them.
class HeatTableTest : public HeatTableFixture {
protected:
    // A heat file with heats 1 and 2 filled in, heat 2 not running.
    void write_heat_file() {
        // The folder has to exist before the document can be saved into it.
        std::filesystem::create_directories(data_folder());
        Marathon_Heat_Document document;
        document.Create("2010-04-18 11:11:00");
        document.Set_Event_Name("Lake Marathon");
        document.Set_Heat_Text(1, "heat_num", "7");
        document.Set_Heat_Text(1, "heat_name", "K1 Men");
        document.Set_Heat_Text(1, "heat_start", "10:00:00");
        document.Set_Heat_Text(2, "heat_num", "8");
        document.Set_Heat_Text(2, "heat_name", "C1 Women");
        document.Set_Heat_Text(2, "heat_start", "10:15:00");
        // Create marks the heats as running with "t"; "f" takes heat 2 out, which the table shows
        // in italics.
        document.Set_Heat_Text(2, "heat_running", "f");
        document.Save(heat_file());
    }
    void load_with_heat_file() {
        // Written before the load; the other way round Form_Load would report a missing file and
        // leave the table inert.
        write_heat_file();
        model->Form_Load();
    }
    // A heat's child and the race name as the heat file on disk holds them.
    std::string stored(int16_t heat, const char* child) const {
        // A fresh document is read from disk, so the result shows what was saved and not what the
        // model holds in memory. The check is an EXPECT because a fatal ASSERT cannot be used in a
        // function that returns a value.
        Marathon_Heat_Document document;
        EXPECT_EQ(document.Load(heat_file()), Heat_File_Reading::Loaded);
        return document.Heat_Text(heat, child);
    }
    std::string stored_race_name() const {
        Marathon_Heat_Document document;
        EXPECT_EQ(document.Load(heat_file()), Heat_File_Reading::Loaded);
        return document.Event_Name();
    }
};

TEST_F(HeatTableTest, WithoutDataFolderAndHeatFileTheLoadSaysBothAndTheWindowStaysInert) {
    // The answers are queued in the order of the messages: the folder first, then the file.
    dialogs.answer_message(Data_Folder + " Not found, folder was created", platform::vbOK)
        .answer_message("No Marathon XML file found!", platform::vbOK);
    model->Form_Load();

    EXPECT_TRUE(Folder_Exists(data_folder()));
    EXPECT_FALSE(model->Marathon_File_Present);
    // Heat 1 counts as selected even without a heat file, and row 0 below is the same heat counted
    // from 0.
    EXPECT_EQ(model->last_Selected_Heat(), 1);
    EXPECT_THAT(view.selected_rows(), ElementsAre(0));
    EXPECT_EQ(view.rows[0].start, "00:00:00");  // design texts
    EXPECT_EQ(view.Text("Label_fodf"), root_folder());
    // The load leaves the status empty, as it does not look at the front-office folder by itself.
    EXPECT_EQ(view.Text("Label_fodf_status"), "");
    EXPECT_FALSE(view.timer_enabled);
    EXPECT_TRUE(view.close_removed);
    EXPECT_FALSE(view.menus_visible.at("menu_debug"));
    EXPECT_FALSE(view.controls_visible.contains("Shape_circle"));
    for (const char* control : {"Cmd_start", "Cmd_stop", "Label_PC_time", "Label_heat_elapsed"})
        EXPECT_FALSE(view.controls_enabled.at(control)) << control;

    // Without a heat file, clicks and edits change nothing.
    main_window->marathon_checked = true;
    model->Text_heat_Click(3);
    view.rows[0].start = "10:00";
    model->Text_start_Change(0);
    model->Form_Click();
    EXPECT_THAT(view.selected_rows(), ElementsAre(0));
    EXPECT_THAT(labels.shown, IsEmpty());
    // An edit must not bring a heat file into being; that is left to the create command.
    EXPECT_FALSE(FileExists(heat_file()));
}

TEST_F(HeatTableTest, WithAHeatFileTheRowsShowItAndHeatOneIsSelected) {
    // The position has to be stored before the load that reads it. The view gets a fifteenth of
    // each value: 1500 becomes 100 and 3000 becomes 200.
    Write_File_Bytes(data_home() + "/Kelvaron.ini", "[windowpos]\nForm_Kelvaron_marathon=1500,3000,0,0\n");
    load_with_heat_file();

    EXPECT_TRUE(model->Marathon_File_Present);
    EXPECT_EQ(model->last_Selected_Heat(), 1);
    EXPECT_THAT(view.selected_rows(), ElementsAre(0));
    EXPECT_EQ(view.rows[0].number, "7");
    EXPECT_EQ(view.rows[1].name, "C1 Women");
    EXPECT_EQ(view.rows[1].start, "10:15:00");
    EXPECT_FALSE(view.rows[0].italic);
    EXPECT_TRUE(view.rows[1].italic);
    // Heat 3 has no start time in the file, so the load clears the design text "00:00:00" from its
    // box.
    EXPECT_EQ(view.rows[2].start, "");
    EXPECT_EQ(view.Text("Text_racename"), "Lake Marathon");
    EXPECT_EQ(view.left, 100);
    EXPECT_EQ(view.top, 200);
    // Filling the rows wrote the same heats back.
    EXPECT_EQ(stored(2, "heat_start"), "10:15:00");
    EXPECT_EQ(stored_race_name(), "Lake Marathon");
}

TEST_F(HeatTableTest, APlainClickSelectsOneHeatACtrlClickAddsOneAndTheBackgroundNone) {
    load_with_heat_file();
    // The load had selected row 0; a plain click replaces that selection instead of adding to it.
    model->Text_heat_Click(4);
    EXPECT_THAT(view.selected_rows(), ElementsAre(4));
    keys.press(platform::VK_CONTROL);
    model->Text_heat_Click(1);
    model->Text_heat_Click(9);
    keys.release(platform::VK_CONTROL);
    EXPECT_THAT(view.selected_rows(), ElementsAre(1, 4, 9));
    // The heat clicked last counts, not the lowest or the first of the selection: index 9 is heat
    // 10.
    EXPECT_EQ(model->last_Selected_Heat(), 10);

    // Three handlers share one behaviour, so they are called through member pointers. Every round
    // selects row 2 first, or the second and third handler would have nothing to deselect.
    for (void (Form_Kelvaron_marathon_Model::*deselect)() :
         {&Form_Kelvaron_marathon_Model::Form_Click, &Form_Kelvaron_marathon_Model::Frame_classes_Click,
          &Form_Kelvaron_marathon_Model::Label_heats_Click}) {
        model->Text_heat_Click(2);
        ((*model).*deselect)();
        EXPECT_THAT(view.selected_rows(), IsEmpty());
        // 0 means that no heat is selected, which works because heats are numbered from 1.
        EXPECT_EQ(model->last_Selected_Heat(), 0);
    }
}

TEST_F(HeatTableTest, AClickInMarathonModeShowsTheHeatInTheTimeEntryAndRedrawsAnOpenRecording) {
    load_with_heat_file();
    model->Text_heat_Click(1);  // outside marathon mode, without a recording
    EXPECT_THAT(labels.shown, IsEmpty());
    EXPECT_THAT(main_window->calls, IsEmpty());

    main_window->marathon_checked = true;
    // The recording is opened before the click, because the click redraws only when one is open.
    recording->Open_File(make_recording("heat.qd2"));
    model->Text_heat_Click(1);
    // Index 1 is heat 2, passed on with its number "8" from the file and not with its position.
    // The single entry also shows that the earlier click added nothing.
    EXPECT_THAT(labels.shown, ElementsAre(Pair("8", "C1 Women")));
    EXPECT_THAT(main_window->calls, ElementsAre("focus", "scroll"));
}

TEST_F(HeatTableTest, OnlyAClickInMarathonModeGivesTheTimeEntryItsHeatAnyOtherChangeOfSelectionTakesItAway) {
    load_with_heat_file();
    // Each entry is one way to change the selection. The two clicks switch marathon mode off
    // first, since a click in that mode would hand over a new heat instead of taking the old one
    // away.
    const struct {
        const char* what;
        std::function<void()> change;
    } changes[] = {
        {"the background", [&] { model->Form_Click(); }},
        {"the classes frame", [&] { model->Frame_classes_Click(); }},
        {"the column header", [&] { model->Label_heats_Click(); }},
        {"a click outside marathon mode", [&] {
             main_window->marathon_checked = false;
             model->Text_heat_Click(2);
         }},
        {"a Ctrl+click outside marathon mode", [&] {
             main_window->marathon_checked = false;
             keys.press(platform::VK_CONTROL);
             model->Text_heat_Click(2);
             // Released within the entry, so that the clicks of later rounds are plain ones again.
             keys.release(platform::VK_CONTROL);
         }},
        {"the selected heat set from outside", [&] { model->last_Selected_Heat(3); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        // Switched on again in every round, because some of the changes leave marathon mode off.
        main_window->marathon_checked = true;
        model->Text_heat_Click(1);
        // Without this precondition the check after the change would also pass if no heat had ever
        // reached the time entry.
        ASSERT_TRUE(labels.heat_selected);
        change.change();
        EXPECT_FALSE(labels.heat_selected);
    }
}

TEST_F(HeatTableTest, SwitchingOnLoadsAHeatFileTheTableDoesNotHoldAndRefusesOneThatDoesNotLoad) {
    std::filesystem::create_directories(data_folder());
    const std::string broken = "<Kelvaron_marathon_file><heat id=\"1\">";
    Write_File_Bytes(heat_file(), broken);
    // The same message is queued twice: once for Form_Load and once for Heat_File_Loaded, which
    // tries the file again when the table does not hold it.
    dialogs.answer_message("The marathon file could not be read: " + Marathon_File, platform::vbOK)
        .answer_message("The marathon file could not be read: " + Marathon_File, platform::vbOK);
    model->Form_Load();
    EXPECT_FALSE(model->Heat_File_Loaded());
    EXPECT_EQ(Read_File_Bytes(heat_file()), broken);
    EXPECT_THAT(labels.shown, IsEmpty());

    // Mended since, it loads as at the table's load, and heat 1 goes to the time entry.
    write_heat_file();
    // Set before the call, so that the load made by Heat_File_Loaded also passes the selected heat
    // on.
    main_window->marathon_checked = true;
    EXPECT_TRUE(model->Heat_File_Loaded());
    EXPECT_EQ(view.rows[1].name, "C1 Women");
    EXPECT_THAT(labels.shown, ElementsAre(Pair("7", "K1 Men")));
    EXPECT_TRUE(labels.heat_selected);
}

TEST_F(HeatTableTest, EveryCharacterOfAStartTimeIsWrittenIntoTheHeatFile) {
    load_with_heat_file();
    // Unfinished times such as "11:" are stored as typed; a check for a complete time here would
    // lose the keystrokes before the last.
    for (const std::string typed : {"1", "11", "11:", "11:3"}) {
        // The handler is given only the row, so the text has to be in the view before it is
        // called.
        view.rows[2].start = typed;
        model->Text_start_Change(2);
        EXPECT_EQ(stored(3, "heat_start"), typed);
    }
    // Number and name are stored when the box is left.
    view.rows[2].name = "K2 Mixed";
    model->Text_heat_name_Change(2);
    // The change alone leaves the file untouched; it is saved when the focus goes.
    EXPECT_EQ(stored(3, "heat_name"), "");
    model->Text_heat_name_LostFocus(2);
    EXPECT_EQ(stored(3, "heat_name"), "K2 Mixed");
    view.Set_Text("Text_racename", "Lake Marathon 2010");
    // The race name, like a start time, is saved at the change itself and waits for no loss of
    // focus.
    model->Text_racename_Change();
    EXPECT_EQ(stored_race_name(), "Lake Marathon 2010");
}

// Every keystroke in a start box saves the heat file: on a full disk the first failure is said
// and the rest are not, the file stays as it was, the rows show what it holds and take input,
// and once there is room the next keystroke is saved. Showing the heat file writes nothing, so
// it has nothing to refuse, and a command's failing save is said even after the edits' was.
TEST_F(HeatTableTest, OnAFullDiskAHeatFileSaveSaysSoOnceAndTheTableGoesOnFromTheFile) {
    write_heat_file();
    const std::string kept = Read_File_Bytes(heat_file());
    {
        // The failing writes last as long as this block. When the seam goes out of scope, writes
        // reach the disk again and the last edit of the test can be saved.
        platform::FailingFileWrites full_disk(1, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
        platform::ScopedSeam<platform::FileWrites> seam(&full_disk);
        model->Form_Load();
        EXPECT_EQ(view.rows[1].name, "C1 Women");
        EXPECT_THAT(take_error_reports(), IsEmpty()) << "filling the rows from the file saves nothing";
        // Two keystrokes in a row, to show that the second failure also puts the box back but is
        // not reported again.
        for (const std::string typed : {"10:00:001", "10:00:0012"}) {
            view.rows[0].start = typed;
            model->Text_start_Change(0);
            EXPECT_EQ(view.rows[0].start, "10:00:00") << "the box shows what the file holds";
        }
        // A third failing save, through the other route: heat 3 has no name in the file, so the
        // box returns to empty.
        view.rows[2].name = "K2 Mixed";
        model->Text_heat_name_Change(2);
        model->Text_heat_name_LostFocus(2);
        EXPECT_EQ(view.rows[2].name, "");
        // One report for three failed saves. Taking the reports also empties the list, so the next
        // check sees only what the create command adds.
        EXPECT_THAT(take_error_reports(), ElementsAre(AllOf(HasSubstr("Save_Marathon_File of Form Form_Kelvaron_marathon"),
                                                            HasSubstr("61, Disk full"))));
        EXPECT_EQ(Read_File_Bytes(heat_file()), kept);
        EXPECT_TRUE(model->Marathon_File_Present);
        // The document in memory has dropped the refused text too; otherwise a later successful
        // save would bring it back unasked.
        EXPECT_EQ(model->Marathon_Doc.Heat_Text(1, "heat_start"), "10:00:00");

        // The asterisk stands for the rest of the question, which the creation test spells out.
        dialogs.answer_message("A marathon file exists already.*", platform::vbYes);
        model->item_create_marathon_file_Click();
        // The edits have already used up their single report, yet this failure is said, because
        // the operator gave the command expressly.
        EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("61, Disk full")));
        EXPECT_EQ(Read_File_Bytes(heat_file()), kept);
        // The rows still show the old heats, so a failed creation does not leave the table empty.
        EXPECT_EQ(view.rows[1].name, "C1 Women");
    }
    view.rows[0].start = "10:00:05";
    model->Text_start_Change(0);
    EXPECT_EQ(stored(1, "heat_start"), "10:00:05");
}

TEST_F(HeatTableTest, CtrlAndAPressOnAStartTimeTogglesWhetherTheHeatRuns) {
    load_with_heat_file();
    // Heat 1 is stored as running, so a press that wrongly toggled it would turn the row italic.
    model->Text_start_MouseDown(0);  // without Ctrl: nothing
    EXPECT_FALSE(view.rows[0].italic);
    keys.press(platform::VK_CONTROL);
    model->Text_start_MouseDown(0);
    EXPECT_TRUE(view.rows[0].italic);
    EXPECT_EQ(stored(1, "heat_running"), "f");
    // Ctrl is still held, so the second press takes the heat from "f" back to "t".
    model->Text_start_MouseDown(0);
    EXPECT_FALSE(view.rows[0].italic);
    EXPECT_EQ(stored(1, "heat_running"), "t");
}

TEST_F(HeatTableTest, CreatingTheHeatFileStoresTheRaceNameBoxAndAsksBeforeReplacingOne) {
    dialogs.answer_message(Data_Folder + " Not found, folder was created", platform::vbOK)
        .answer_message("No Marathon XML file found!", platform::vbOK);
    model->Form_Load();
    // No answer is queued for this click, as there is nothing to replace yet.
    model->item_create_marathon_file_Click();  // no file yet: no question
    EXPECT_TRUE(model->Marathon_File_Present);
    // The new file takes its race name from the box, which still holds its design text.
    EXPECT_EQ(stored_race_name(), "Name of race");
    EXPECT_EQ(view.rows[0].start, "");

    // A start time is entered so that the file differs from a new one; with empty heats the answer
    // No could not be told from Yes.
    view.rows[0].start = "10:00:00";
    model->Text_start_Change(0);
    const std::string entered = Read_File_Bytes(heat_file());
    dialogs.answer_message("A marathon file exists already. Replace it by a new one with empty heats?", platform::vbNo);
    model->item_create_marathon_file_Click();
    EXPECT_EQ(Read_File_Bytes(heat_file()), entered);

    dialogs.answer_message("A marathon file exists already.*", platform::vbYes);
    model->item_create_marathon_file_Click();
    EXPECT_EQ(stored(1, "heat_start"), "");
    EXPECT_EQ(stored(1, "heat_running"), "t");
    EXPECT_EQ(view.rows[0].start, "");
}

// A heat file that does not load, or that could not be saved again as it is, is said and never
// written: the window stays as without a heat file.
TEST_F(HeatTableTest, AHeatFileThatDoesNotLoadIsSaidAndLeftAsItIs) {
    // One file that cannot be parsed, one that could be read but not saved again, and one whose
    // bytes contradict its declaration: three reasons with three messages and the same outcome.
    const struct {
        const char* what;
        std::string bytes;
        std::string message;
    } files[] = {
        {"broken", "<Kelvaron_marathon_file><heat id=\"1\">", "The marathon file could not be read: "},
        {"a name that has no Latin-1 form", Heat_File_Not_Written_Back(),
         "The marathon file could not be saved again as it is (its encoding, or a name in it, cannot be written) and "
         "was not loaded: "},
        {"declared UTF-16", Heat_File_Declaring("UTF-16"),
         "The marathon file is not written in the encoding its declaration names and was not loaded: "},
    };
    std::filesystem::create_directories(data_folder());
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        Write_File_Bytes(heat_file(), file.bytes);
        // A new model takes the place of the last one, so each file meets a table that has loaded
        // nothing before.
        model.emplace(view, *recording, *main_window, labels);
        dialogs.answer_message(file.message + Marathon_File, platform::vbOK);
        model->Form_Load();
        EXPECT_FALSE(model->Marathon_File_Present);

        // Three routes that save when a heat file is loaded: a changed start time, a box that
        // loses the focus and the saving of the whole form. None may write over a file that was
        // refused.
        view.rows[0].start = "10:00:00";
        model->Text_start_Change(0);
        model->Text_heat_LostFocus(0);
        model->Save_Form_Data();
        EXPECT_EQ(Read_File_Bytes(heat_file()), file.bytes);
    }
}

TEST_F(HeatTableTest, TheHeatClockWhichNothingEnablesTimesTheSelectedHeats) {
    load_with_heat_file();
    clock.set_now(QDateTime(QDate(2010, 4, 18), QTime(10, 20, 5)));
    // Index 2 selects heat 3, which has no start time yet; Cmd_start then gives it the clock's
    // time.
    model->Text_heat_Click(2);
    model->Cmd_start_Click();
    EXPECT_EQ(stored(3, "heat_start"), "10:20:05");
    view.visible = true;
    clock.set_now(QDateTime(QDate(2010, 4, 18), QTime(11, 21, 7)));
    model->Timer1_Timer();
    EXPECT_EQ(view.Text("Label_PC_time"), "11:21:07");
    // 11:21:07 less the start at 10:00:00. Heat 1 is not selected, so the elapsed time is shown
    // for running heats outside the selection as well, and its start was not touched by Cmd_start.
    EXPECT_EQ(view.rows[0].elapsed, "01:21:07");
    EXPECT_EQ(view.rows[1].elapsed, "");  // not running
    // 11:21:07 less 10:20:05, the start that Cmd_start has just stored.
    EXPECT_EQ(view.rows[2].elapsed, "01:01:02");
    clock.set_now(QDateTime(QDate(2010, 4, 18), QTime(9, 59, 0)));
    model->Timer1_Timer();
    // One minute before the start at 10:00:00 the difference gets a minus sign and the row is
    // flagged as ahead, instead of wrapping round to 23:59:00.
    EXPECT_EQ(view.rows[0].elapsed, "-00:01:00");
    EXPECT_TRUE(view.rows[0].ahead);
}

}  // namespace
}  // namespace kv::test

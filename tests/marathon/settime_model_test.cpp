// The time-entry window's logic: the open result file, "Set time", the duplicate entry's three
// ways, and closing the result file into its archive.
#include "marathon/marathon_files.h"
#include "platform/file_moves.h"
#include "platform/file_writes.h"
#include "platform/seam.h"
#include "results/Class_Kelvaron_result_XML.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/settings.h"

#include "marathon_test_fixture.h"

#include <gmock/gmock.h>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace kv::test {
namespace {

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// The fixed time shows up in file names as year, month, day, hour, minute and second with two
// digits each: 100418111100.
const QDateTime Closing_Time(QDate(2010, 4, 18), QTime(11, 11, 0));

class SettimeTest : public MarathonTest {
protected:
    // The order follows who refers to whom: the window's model needs the main window, and the
    // dialog's model needs the window's model. The dialog itself is handed over first and gets its
    // own model last, which closes the circle.
    void SetUp() override {
        MarathonTest::SetUp();
        main_window.emplace(*recording);
        model.emplace(view, *recording, *main_window, heat_rows, dialog);
        dual.emplace(dialog, *model);
        dialog.model = &*dual;
        clock.set_now(Closing_Time);
    }
    // The reverse of the set-up, so that no model outlives what it refers to. The base class comes
    // last because the main window and the window's model were built on its recording.
    void TearDown() override {
        dual.reset();
        model.reset();
        main_window.reset();
        MarathonTest::TearDown();
    }

    // The answer is queued before the load because the load itself shows the message that a new
    // file was made.
    void load_new() {
        dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
        model->Form_Load();
    }
    // The operator's entry in `window` with a recording open (one of the test's when none is):
    // heat (clicked in the heat table), competitor, the elapsed time the field display shows for
    // the heat, counted from 10:00:00, and the field shown.
    void enter(Frm_Kelvaron_Marathon_settime_Model& window, const std::string& heat, const std::string& competitor,
               const std::string& elapsed, int32_t field) {
        // A recording that a test has opened stays open, so its path is the one stored with the
        // entry.
        if (!recording->File_open()) recording->Open_File(make_recording("entry.qd2"));
        click_heat(window, heat, "Heat " + heat, " 10:00:00");
        // The times come after the click: naming a heat with no field display since the selection
        // was cleared blanks the time labels, and the entry would then have no elapsed time.
        window.Show_Marathon_Times(" 10:31:43,19", " 10:00:00", elapsed);
        view.texts["Text_kanoe_num"] = competitor;
        main_window->slider_value = field;
        main_window->Slider_play_Scroll();
        // Clearing the calls here leaves a test with just those that "Set time" itself causes,
        // such as the "focus" that follows a stored entry.
        main_window->calls.clear();
        window.Command_XML_Click();
    }
    // A click on a heat in the heat table: its row holds it and it is the time entry's heat.
    void click_heat(Frm_Kelvaron_Marathon_settime_Model& window, const std::string& heat, const std::string& name,
                    const std::string& start) {
        // The row is filled before the labels name the heat, since an entry is checked against the
        // table as well: its start time and whether another row holds the same number.
        heat_rows.hold(0, heat, name, start);
        window.Clear_Selected_Heat();
        window.Set_Heat_Labels(heat, name);
    }
    void set_time(const std::string& heat, const std::string& competitor, const std::string& elapsed, int32_t field) {
        enter(*model, heat, competitor, elapsed, field);
    }
    std::string result_text() const { return Read_File_Bytes(result_file()); }
    // The count as the window shows it, for example "2 entries". Comparing it with the file's text
    // shows whether the label and the stored document agree.
    std::string entries() const { return view.texts.at("Label_num_competitors"); }

    Settime_View view;
    Heat_Rows heat_rows;
    Dual_Entry_Dialog dialog;
    // These three are optional because they need the recording, which the base class's SetUp
    // provides, so they cannot be built together with the test object.
    std::optional<Recording_Main_Window> main_window;
    std::optional<Frm_Kelvaron_Marathon_settime_Model> model;
    std::optional<frm_dualentry_Model> dual;
};

// ---- The result file at the load ----

TEST_F(SettimeTest, WithoutARecordingANewResultFileHasNoCaptureHostNorEvent) {
    // These values must turn up in the new file: the computer as back office host, the title and
    // number in the leading comment. The capture host and event come from a recording, so without
    // one their elements are empty.
    Local_Computer_Name = "OFFICE-PC";
    Program_Title = "Kelvaron";
    Version_String = "1.0.0";
    load_new();
    EXPECT_TRUE(view.close_removed);
    EXPECT_EQ(entries(), "0 entries");
    const std::string text = result_text();
    EXPECT_THAT(text, HasSubstr("<lastfile>false</lastfile><event/>"));
    EXPECT_THAT(text, HasSubstr("<racetype>marathon</racetype><capturehost/><backofficehost>OFFICE-PC</backofficehost>"));
    EXPECT_THAT(text, HasSubstr("<!--XML file containg Kelvaron result data for marathon race. Produced by : Kelvaron "
                                "1.0.0 Compiled at : 2010-04-18 11:11-->"));
}

TEST_F(SettimeTest, WithARecordingOpenTheNewResultFileNamesItsCaptureHostAndEvent) {
    // The recording is opened before the load because the new file takes the event and capture
    // host while it is being made.
    recording->Open_File(make_recording("heat.qd2"));
    load_new();
    EXPECT_THAT(result_text(), HasSubstr("<event>Lake Marathon</event>"));
    EXPECT_THAT(result_text(), HasSubstr("<capturehost>CAPTURE-PC</capturehost>"));
}

TEST_F(SettimeTest, AnExistingResultFileIsLoadedWithItsEntriesAndRaceInformation) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    set_time("8", "3", " 15:00,00", 20);
    const std::string stored = result_text();

    // A second model on the same form plays the restarted program: it knows of the two entries
    // from the file alone.
    Frm_Kelvaron_Marathon_settime_Model restarted(view, *recording, *main_window, heat_rows, dialog);
    // This recording carries an event, yet the loaded file keeps its empty one. Race information
    // is filled in when a file is made, not when an existing one is loaded.
    recording->Open_File(make_recording("other.qd2"));
    dialogs.answer_message("Loaded existing Marathon results file\r\n2 Competitor entries", platform::vbOK);
    restarted.Form_Load();
    EXPECT_EQ(entries(), "2 entries");
    // Loading must not rewrite the file, so its bytes are compared with those from before the
    // restart.
    EXPECT_EQ(result_text(), stored);
    EXPECT_THAT(result_text(), HasSubstr("<event/>"));
}

TEST_F(SettimeTest, AResultFileThatDoesNotLoadIsMovedAsideAndANewOneStarted) {
    // The two elements are not closed, so the text does not parse.
    Write_File_Bytes(result_file(), "<race><raceinfo>");
    const std::string aside = root_folder() + "/KelvaronMarathon_Temp unreadable 100418111100.xml";
    // Two messages in this order: the file is first moved out of the way, and its place is then
    // taken by a new one. The unreadable bytes must survive unchanged under the new name.
    dialogs.answer_message("The marathon result file could not be loaded and was moved to:\r\n" + aside, platform::vbOK)
        .answer_message("Created a new Marathon result file", platform::vbOK);
    model->Form_Load();
    EXPECT_EQ(Read_File_Bytes(aside), "<race><raceinfo>");
    EXPECT_THAT(result_text(), HasSubstr("<racetype>marathon</racetype>"));
}

// The text as UTF-16 with its byte order mark; `text` is ASCII.
std::string Utf16(const std::string& text, bool big_endian) {
    std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : text) bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
    return bytes;
}

// A file that loads but could not be written back, or that lacks the elements entries and the
// closing go into, would fail at every "Set time": it is kept under another name, said, and a
// new one begun.
TEST_F(SettimeTest, AResultFileThatLoadsButCannotTakeEntriesIsMovedAsideAndANewOneStarted) {
    const std::string utf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\"?><race><heats/><results/></race>";
    const std::string not_written_back = "cannot be written back";
    const std::string encoding_refused = "\r\nThe result document's encoding \"utf-16\" cannot be written";
    const std::string no_place = "has no place for entries";
    // `why` completes the first line of the message and `reason` follows the new file name.
    // Together they tell a file that cannot be saved again from one that parses but lacks
    // elements, which are then listed by name.
    const struct {
        const char* what;
        std::string bytes;
        std::string why;
        std::string reason;
    } files[] = {
        {"UTF-16, little-endian", Utf16(utf16, false), not_written_back, encoding_refused},
        {"UTF-16, big-endian", Utf16(utf16, true), not_written_back, encoding_refused},
        // The byte order mark makes it UTF-8; under its Latin-1 declaration the name has no form.
        {"a name without a Latin-1 form",
         "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><race><heats/><results/><n\xE2\x82\xAC/></race>",
         not_written_back, "\r\nThe result document would not load again once saved and was not saved"},
        {"a bare race", "<race/>", no_place, "\r\nIt lacks the elements: heats, results, lastfile"},
        {"race information alone",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<race><raceinfo>\r\n<lastfile>false</lastfile><event/>"
         "\r\n</raceinfo></race>\r\n",
         no_place, "\r\nIt lacks the elements: heats, results"},
        {"no last-file flag", "<race><raceinfo/><heats/><results/></race>", no_place,
         "\r\nIt lacks the elements: lastfile"},
    };
    int seconds = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file.what);
        // A new second for each case gives each file that is moved aside its own name. The first
        // case runs at 11:11:01, the second at 11:11:02, so no case meets the file of the one
        // before.
        const QDateTime now = Closing_Time.addSecs(++seconds);
        clock.set_now(now);
        Write_File_Bytes(result_file(), file.bytes);
        const std::string aside = Unreadable_Result_File(now);
        dialogs
            .answer_message("The marathon result file " + file.why + " and was moved to:\r\n" + aside + file.reason,
                            platform::vbOK)
            .answer_message("Created a new Marathon result file", platform::vbOK);
        // A fresh model for each case, so nothing read from the previous file is left over. It is
        // unloaded at the end of the round because all cases share one form.
        Frm_Kelvaron_Marathon_settime_Model window(view, *recording, *main_window, heat_rows, dialog);
        window.Form_Load();
        EXPECT_EQ(Read_File_Bytes(aside), file.bytes);
        // The operator records the next competitor in the new file.
        enter(window, "7", "12", " 31:43,39", 11);
        EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\">"));
        // One entry, whatever the old file held: the new file begins empty and takes competitor 12
        // as its first.
        EXPECT_EQ(entries(), "1 entries");
        window.Unload();
    }
}

// 32767 is the largest value of a signed 16-bit number. The test loads one entry more than that
// and then adds another, so the count has to be wider both when loading and when adding.
TEST_F(SettimeTest, AResultFileOfMoreThan32767EntriesLoadsAndTakesTheNext) {
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Create_Heat_node("7", "K1 Men", "10:00:00");
    document.Create_Result_Node("7");
    // One competitor made by the document gives the result element its proper form. The other
    // 32767, numbered 2 to 32768, are added as text, which makes 32768 in all.
    document.Create_Competitor_Node("7", "1", "1:00,00", "", "", "", "");
    std::string competitors;
    for (int32_t number = 2; number <= 32768; ++number)
        competitors += "\r\n<competitor nbr=\"" + std::to_string(number) + "\"><elapsed_time>1:00,00</elapsed_time></competitor>";
    std::string text = document.XML();
    // The search finds the end of the heat's own result element. The closing tag of the
    // surrounding "results" has an "s" where this text has ">", so it does not match.
    text.insert(text.find("</result>"), competitors);
    Write_File_Bytes(result_file(), text);

    dialogs.answer_message("Loaded existing Marathon results file\r\n32768 Competitor entries", platform::vbOK);
    model->Form_Load();
    EXPECT_EQ(entries(), "32768 entries");
    // Number 40000 is not among those in the file, so the entry is added without the duplicate
    // dialog and the count rises by one.
    set_time("7", "40000", " 31:43,39", 11);
    EXPECT_EQ(entries(), "32769 entries");
}

TEST_F(SettimeTest, AResultFileThatNeitherLoadsNorMovesIsLeftAndTheWindowDoesNotLoad) {
    Write_File_Bytes(result_file(), "<race><raceinfo>");
    platform::FailingFileMoves full_drive(EIO);
    platform::ScopedSeam<platform::File_Moves> seam(&full_drive);
    EXPECT_EQ(Error_Number_Of([&] { model->Form_Load(); }), errPathFileAccess);
    EXPECT_EQ(result_text(), "<race><raceinfo>");
    EXPECT_FALSE(model->Loaded());
}

// No answer is queued, since no message may appear: the load returns before it makes a file or
// touches the form.
TEST_F(SettimeTest, WhileTheProgramIsExitingTheLoadDoesNothing) {
    Exiting = true;
    model->Form_Load();
    EXPECT_FALSE(FileExists(result_file()));
    EXPECT_FALSE(view.close_removed);
}

// ---- Set time ----

TEST_F(SettimeTest, AnEntryRecordsHeatCompetitorElapsedTimeVideoFileAndField) {
    const std::string path = make_recording("heat.qd2");
    recording->Open_File(path);
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    EXPECT_THAT(main_window->calls, ElementsAre("focus"));
    EXPECT_EQ(entries(), "1 entries");

    // The file is read into a separate document, so these checks are about what was saved and not
    // about what the window holds in memory.
    Class_Kelvaron_result_XML stored;
    ASSERT_TRUE(stored.Load_Existing_XML(result_file()));
    // The blanks in front of the start and elapsed times are gone in the file, and field 11 is
    // written with four digits as 0011.
    EXPECT_THAT(stored.XML(), HasSubstr("<heat id=\"7\" name=\"Heat 7\" start_time=\"10:00:00\"/>\r\n</heats>"));
    EXPECT_THAT(stored.XML(), HasSubstr("<result id=\"7\">\r\n<competitor nbr=\"12\"><elapsed_time>31:43,39</elapsed_time>"
                                        "<video_file>" + path + "</video_file><video_frame>0011</video_frame>"
                                        "</competitor></result>"));
    std::string file;
    int32_t frame = 0;
    // Reading the entry back gives the field as a number, so the leading zeros of 0011 do not
    // matter: the result is 11.
    stored.Read_Competitor_node("7", "12", file, frame);
    EXPECT_EQ(file, path);
    EXPECT_EQ(frame, 11);
}

// Blanks around a competitor's number are no part of it: " 12", "12 " and "12" are one boat, whose
// second entry meets the duplicate dialog; blanks alone are no number; leading zeros stay.
TEST_F(SettimeTest, ACompetitorNumberIsTheTypedTextWithoutTheBlanksAroundIt) {
    load_new();
    const struct {
        const char* typed;
        const char* stored;  // none: refused
        bool duplicate;
    } numbers[] = {
        {"", nullptr, false},      {"   ", nullptr, false}, {" \t ", nullptr, false}, {" 12", "12", false},
        {"12 ", "12", true},       {"12", "12", true},      {"012", "012", false},     {"\t012  ", "012", true},
    };
    int stored = 0, showings = 0;
    for (const auto& number : numbers) {
        SCOPED_TRACE(std::string("\"") + number.typed + "\"");
        if (!number.stored) dialogs.answer_message("No competitor entered!", platform::vbOK);
        set_time("7", number.typed, " 31:43,39", 11);
        if (number.stored && !number.duplicate) ++stored;
        // A duplicate shows the dialog, which nobody answers here, so the entry is not added and
        // the count stays.
        if (number.duplicate) ++showings;
        EXPECT_EQ(entries(), std::to_string(stored) + " entries");
        EXPECT_EQ(dialog.showings, showings);
    }
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\">"));
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"012\">"));
}

TEST_F(SettimeTest, AHeatKeepsTheNameAndStartOfItsFirstEntry) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    // The heat's row renamed and its start mended: the field display counts from the new start.
    heat_rows.hold(0, "7", "Renamed", "10:05:00");
    // The model is called directly instead of through set_time(), which would put "Heat 7" and
    // 10:00:00 back into the row and hide the change this test is about.
    model->Show_Marathon_Times(" 10:31:43,19", "10:05:00", " 26:43,39");
    view.texts["Text_kanoe_num"] = "13";
    model->Command_XML_Click();
    // The second entry finds the heat already in the document and goes under it. The heat's
    // element is not written again, so the earlier entry keeps the start it was counted from.
    EXPECT_THAT(result_text(), HasSubstr("<heat id=\"7\" name=\"Heat 7\" start_time=\"10:00:00\"/>"));
    EXPECT_EQ(entries(), "2 entries");
}

// An entry stored without a recording (by an earlier version) has no video file: it is said, the
// new entry goes beside it, and the next press for the competitor finds the new one.
TEST_F(SettimeTest, AnEarlierEntryWithoutVideoFileIsSaidAndTheEntryBesideItIsFoundAtTheNextPress) {
    recording->Open_File(make_recording("heat.qd2"));
    load_new();
    Class_Kelvaron_result_XML document;
    document.Initialize_DOM();
    document.Create_Heat_node("9", "", "");
    document.Create_Result_Node("9");
    // The last two arguments are the video file and the field. Both are empty here, which makes
    // this an entry that the dialog could not show.
    document.Create_Competitor_Node("9", "4", "01:00,00", "", "", "", "");
    document.XML_Filename(result_file());
    ASSERT_TRUE(document.Serialize());
    // The window has already loaded its own file, so its document has to read the prepared one.
    // The next save would otherwise write the old content over it.
    ASSERT_TRUE(model->Result_Doc.Load_Existing_XML(result_file()));
    dialogs.answer_message("The earlier entry of competitor 4 in heat 9 has no video file; this entry is added beside it.",
                           platform::vbOK);
    set_time("9", "4", " 01:02,00", 30);
    EXPECT_EQ(dialog.showings, 0);
    EXPECT_EQ(entries(), "2 entries");
    set_time("9", "4", " 01:03,00", 31);
    EXPECT_EQ(dialog.showings, 1);
    // Two entries of competitor 4 now stand in heat 9. The search passes over the one without a
    // video file and stops at field 30, the one added beside it.
    EXPECT_EQ(model->Earlier_Video_Frame, 30);
    EXPECT_EQ(entries(), "2 entries");
}

TEST_F(SettimeTest, ASaveThatFailsKeepsTheEntryOutOfTheCount) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    const std::string stored = result_text();
    ::chmod(result_file().c_str(), 0444);
    // The entry is added to the document in memory before the save fails, so it has to be taken
    // out again, or the count and a later save would include it.
    set_time("7", "13", " 31:50,00", 20);
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Serialize of Class Module Class_Kelvaron_result_XML")));
    EXPECT_EQ(entries(), "1 entries");
    EXPECT_EQ(result_text(), stored);
    // Once the file can be written again, the next entry is saved alone.
    ::chmod(result_file().c_str(), 0644);
    set_time("7", "14", " 32:00,00", 30);
    // The two entries are competitors 12 and 14.
    EXPECT_EQ(entries(), "2 entries");
    EXPECT_THAT(result_text(), Not(HasSubstr("nbr=\"13\"")));
}

// A full disk fails every write; entries and the closing of the file say so, keep the file as it
// was with every entry, show the count it holds, and go on as usual once there is room.
TEST_F(SettimeTest, OnAFullDiskEntriesAndClosingSaySoKeepTheFileAndGoOnOnceThereIsRoom) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    const std::string stored = result_text();
    {
        platform::FailingFileWrites full_disk(1, ENOSPC, platform::FailingFileWrites::Mode::Fail, true);
        // The failing writes last until the end of this block, when the seam gives the normal ones
        // back. The part after the block then runs with room on the disk.
        platform::ScopedSeam<platform::FileWrites> seam(&full_disk);
        set_time("7", "13", " 31:50,00", 20);
        // Closing first sets the last-file flag and saves. As that save fails, the flag must go
        // back to false and no archive may appear, since the file is still the one in use.
        model->Command_close_Click();
        // One report for the entry and one for the closing: both go through the same save and give
        // the same reason.
        EXPECT_THAT(take_error_reports(), ElementsAre(AllOf(HasSubstr("Serialize"), HasSubstr("61, Disk full")),
                                                      AllOf(HasSubstr("Serialize"), HasSubstr("61, Disk full"))));
        EXPECT_EQ(result_text(), stored);
        EXPECT_EQ(entries(), "1 entries");
        // The document in memory is checked besides the file. A leftover entry there would not
        // show on the full disk, but the next save that works would write it.
        EXPECT_THAT(model->Result_Doc.XML(), Not(HasSubstr("nbr=\"13\"")));
        EXPECT_THAT(model->Result_Doc.XML(), HasSubstr("<lastfile>false</lastfile>"));
        EXPECT_FALSE(FileExists(root_folder() + "/MarathonResults100418111100 .xml"));
    }
    // The same competitor is entered again without the duplicate dialog, which also shows that the
    // failed attempt left nothing behind.
    set_time("7", "13", " 31:50,00", 20);
    EXPECT_EQ(entries(), "2 entries");
    dialogs.answer_message("The result file is now closed", platform::vbOK);
    model->Command_close_Click();
    EXPECT_THAT(Read_File_Bytes(root_folder() + "/MarathonResults100418111100 .xml"), HasSubstr("nbr=\"13\""));
}

TEST_F(SettimeTest, NoEntryGoesToAHeatThatNoClickInTheHeatTableNamed) {
    std::filesystem::create_directories(Data_Folder);
    recording->Open_File(make_recording("heat.qd2"));
    load_new();
    view.texts["Text_kanoe_num"] = "12";
    // The text of the three result files joined together, so that one comparison shows whether any
    // of them changed.
    const auto stored = [&] {
        return result_text() + Read_File_Bytes(Marathon_Results_CSV) + Read_File_Bytes(Marathon_Results_XML);
    };
    const std::string before = stored();
    const struct {
        const char* what;
        std::function<void()> enter;
    } ways[] = {
        {"Set time", [&] { model->Command_XML_Click(); }},
        {"the older result line", [&] { model->Write_Marathon_CSV_Line(); }},
        {"the older result document", [&] { model->Add_Marathon_Result(); }},
    };
    // First with the labels' design texts, then after the heat table took the clicked heat away.
    for (const bool clicked_before : {false, true}) {
        if (clicked_before) {
            model->Set_Heat_Labels("7", "K1 Men");
            // Clearing the selection must take the heat away for the entry as well. Otherwise the
            // press would store the competitor under heat 7, which is no longer chosen.
            model->Clear_Selected_Heat();
        }
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.what) + (clicked_before ? ", heat taken away" : ", design texts"));
            dialogs.answer_message("No heat selected! Click a heat in the heat table.", platform::vbOK);
            way.enter();
            EXPECT_EQ(stored(), before);
        }
    }
    EXPECT_EQ(entries(), "0 entries");
}

// An entry is stored only with all it records: a competitor's number, a heat with a number no
// other row holds, an open recording and the elapsed time the field display counted for that heat
// from its own start, in a field not before it. Otherwise every way of storing it says what is
// missing and where to mend it, and stores nothing; once mended, the next press stores the entry.
TEST_F(SettimeTest, AnEntryIsStoredOnlyForANumberedHeatFromARecordingWithTheHeatsOwnElapsedTime) {
    std::filesystem::create_directories(Data_Folder);
    const std::string path = make_recording("heat.qd2");
    load_new();
    view.texts["Text_kanoe_num"] = "12";
    const auto stored = [&] {
        return result_text() + Read_File_Bytes(Marathon_Results_CSV) + Read_File_Bytes(Marathon_Results_XML);
    };
    const std::string before = stored();
    const std::string no_start = "Heat 9 has no start time to count the elapsed time from! Type it (hh:mm:ss) in "
                                 "the heat's start box in the heat table.";
    const struct {
        const char* what;
        bool recording_open;
        const char* heat;
        std::vector<std::string> times;  // heat time, start time, elapsed as the field display shows them
        std::string said;
        const char* competitor = "12";
        // The row that also holds the heat's number, counted from 0, or -1 for none. Row 4 is
        // given the number that row 0 has, and the message counts from 1: rows 1 and 5.
        int16_t other_row_with_number = -1;
    } cases[] = {
        {"a competitor of blanks only", true, "9", {" 10:31:43,19", "10:00:00", " 31:43,19"}, "No competitor entered!",
         " \t "},
        {"a heat without number", true, " ", {" 10:31:43,19", "10:00:00", " 31:43,19"},
         "The selected heat has no heat number! Type it in the heat's number box in the heat table, then click that "
         "box."},
        {"no recording open", false, "9", {" 10:31:43,19", "10:00:00", " 31:43,19"},
         "No recording open! Open the heat's recording (File > Open) and step to the competitor's field."},
        {"a heat without start time", true, "9", {" 10:31:43,19", "", ""}, no_start},
        {"a start that is no time of day", true, "9", {" 10:31:43,19", "9.30", ""}, no_start},
        {"a field without time of day", true, "9", {"", "10:00:00", ""},
         "The field shown has no time of day, so heat 9 has no elapsed time in it."},
        {"a number two rows hold", true, "9", {" 10:31:43,19", "10:00:00", " 31:43,19"},
         "Heat number 9 is held by rows 1 and 5 of the heat table! Give each heat its own number, then click the "
         "competitor's heat.",
         "12", 4},
        {"a field before the heat's start", true, "9", {" 10:29:59,84", "10:30:00", "-00:00,16"},
         "The field shown (10:29:59,84) is before the start of heat 9 (10:30:00)! Click the competitor's heat in the "
         "heat table, or mend the heat's start time."},
    };
    const struct {
        const char* what;
        std::function<void()> enter;
        // The older line tests for an open recording in its own way and says "No file open!",
        // where the other two explain how to open one. For the remaining cases the three texts are
        // the same.
        bool says_no_file_open;  // the older line's own words for a missing recording
    } ways[] = {
        {"Set time", [&] { model->Command_XML_Click(); }, false},
        {"the older result line", [&] { model->Write_Marathon_CSV_Line(); }, true},
        {"the older result document", [&] { model->Add_Marathon_Result(); }, false},
    };
    for (const auto& refused : cases) {
        if (refused.recording_open) recording->Open_File(path);
        else recording->Close_File();
        // The heat is clicked with the case's own start time, so the table and the time labels
        // agree and the one thing missing is what the case describes.
        click_heat(*model, refused.heat, "K1 Men", refused.times[1]);
        model->Show_Marathon_Times(refused.times[0], refused.times[1], refused.times[2]);
        view.texts["Text_kanoe_num"] = refused.competitor;
        if (refused.other_row_with_number >= 0)
            heat_rows.rows.at(static_cast<size_t>(refused.other_row_with_number)).number = refused.heat;
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(refused.what) + ", " + way.what);
            const bool no_file_open = way.says_no_file_open && !refused.recording_open;
            dialogs.answer_message(no_file_open ? "No file open!" : refused.said, platform::vbOK);
            way.enter();
            EXPECT_EQ(stored(), before);
            // A refusal leaves the elapsed time on show as it was, so the operator can mend what
            // is missing and press again without choosing the field anew.
            EXPECT_EQ(view.texts.at("Label_elapsed"), refused.times[2]);
        }
        if (refused.other_row_with_number >= 0)
            heat_rows.rows.at(static_cast<size_t>(refused.other_row_with_number)).number.clear();
    }
    EXPECT_EQ(entries(), "0 entries");

    // The start typed in, the field display shows the heat's elapsed time and the press stores it.
    click_heat(*model, "9", "K1 Men", "10:00:00");
    model->Show_Marathon_Times(" 10:31:43,19", "10:00:00", " 31:43,19");
    model->Command_XML_Click();
    EXPECT_EQ(entries(), "1 entries");
    EXPECT_THAT(result_text(), HasSubstr("<heat id=\"9\" name=\"K1 Men\" start_time=\"10:00:00\"/>"));
    EXPECT_THAT(result_text(), HasSubstr("<elapsed_time>31:43,19</elapsed_time><video_file>" + path));
}

// ---- A second entry for the same heat and competitor ----

class DuplicateTest : public SettimeTest {
protected:
    void SetUp() override {
        SettimeTest::SetUp();
        first_recording = make_recording("first.qd2");
        second_recording = make_recording("second.qd2");
        recording->Open_File(first_recording);
        load_new();
        set_time("7", "12", " 31:43,39", 11);
        // Opened after the first entry is stored. Because enter() leaves an open recording alone,
        // the later entries of these tests come from this one unless a test opens another.
        recording->Open_File(second_recording);
    }
    std::string first_recording, second_recording;
};

TEST_F(DuplicateTest, TheSameHeatAndCompetitorAsksAndAddsNothingAnotherHeatIsNoDuplicate) {
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_EQ(dialog.showings, 1);
    EXPECT_EQ(model->Earlier_Video_File, first_recording);
    EXPECT_EQ(model->Earlier_Video_Frame, 11);
    EXPECT_EQ(entries(), "1 entries");
    // The same competitor number in heat 8 is a new entry: a duplicate needs both the heat and the
    // competitor to match.
    set_time("8", "12", " 35:00,00", 25);
    EXPECT_EQ(dialog.showings, 1);
    EXPECT_EQ(entries(), "2 entries");
}

TEST_F(DuplicateTest, AFieldNumberBeyond16BitsIsAnEarlierEntryLikeAnyOther) {
    // 70000 is more than 16 bits can hold; cut to 16 bits it would come back as 4464. The earlier
    // entry must keep its full field number for the dialog to show the right place.
    set_time("7", "13", " 31:50,00", 70000);
    set_time("7", "13", " 35:00,00", 25);
    EXPECT_EQ(dialog.showings, 1);
    EXPECT_EQ(model->Earlier_Video_Frame, 70000);
    EXPECT_EQ(entries(), "2 entries");
}

TEST_F(DuplicateTest, AnEarlierEntryWhoseFieldNumberCannotBeReadIsSaidAndTheNewEntryGoesBesideIt) {
    int32_t count = 1;
    int showings = 0;
    // The first is 2 to the power of 32, which would wrap to 0 in 32 bits, the second is far below
    // the range, and the third is no number. None may be taken for a field.
    for (const std::string frame : {"4294967296", "-1e12", "many"}) {
        SCOPED_TRACE(frame);
        // The count goes 1, 3, 5, so the competitors are 21, 23 and 25. Each round has a number of
        // its own and does not meet the entries of the round before.
        const std::string competitor = "2" + std::to_string(count);
        model->Result_Doc.Create_Competitor_Node("7", competitor, "30:00,00", "", "", first_recording, frame);
        ASSERT_TRUE(model->Result_Doc.Serialize());
        dialogs.answer_message("The earlier entry of competitor " + competitor +
                                   " in heat 7 has a field number that cannot be read; this entry is added beside it.",
                               platform::vbOK);
        set_time("7", competitor, " 35:00,00", 25);
        // Each round adds two entries: the one with the unreadable field, put straight into the
        // document, and the one that goes beside it.
        count += 2;
        EXPECT_EQ(entries(), std::to_string(count) + " entries");
        EXPECT_EQ(dialog.showings, showings);
        // The entry added beside it is the earlier entry of the next press.
        set_time("7", competitor, " 36:00,00", 26);
        EXPECT_EQ(dialog.showings, ++showings);
        EXPECT_EQ(model->Earlier_Video_Frame, 25);
        // The second press meets a readable entry, so the dialog is shown and, without an answer,
        // adds nothing: the count is the same as after the first press.
        EXPECT_EQ(entries(), std::to_string(count) + " entries");
    }
}

TEST_F(DuplicateTest, OverrideReplacesTheEarlierEntryWithTheShownField) {
    // The function runs while the dialog is shown, inside the "Set time" press, so its click acts
    // before set_time() returns.
    dialog.while_shown = [](frm_dualentry_Model& shown) { shown.Override_Click(); };
    dialogs.answer_message("New result saved", platform::vbOK);
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_TRUE(dialog.hidden);
    // The elapsed time, the video file and the field are replaced together, so the entry does not
    // mix two recordings. The elapsed time keeps the blank it was shown with, unlike one stored by
    // "Set time".
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\"><elapsed_time> 35:00,00</elapsed_time><video_file>" +
                                         second_recording + "</video_file><video_frame>0025</video_frame></competitor>"));
    EXPECT_EQ(entries(), "1 entries");
}

TEST_F(DuplicateTest, AnOverrideThatIsNotSavedIsNotReportedAsSaved) {
    // No answer for "New result saved" is queued, because the save fails and the message must not
    // come.
    const std::string stored = result_text();
    ::chmod(result_file().c_str(), 0444);
    dialog.while_shown = [](frm_dualentry_Model& shown) { shown.Override_Click(); };
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Serialize")));
    EXPECT_EQ(result_text(), stored);
    // The override changes the document before it saves. When the save fails the earlier time has
    // to be put back in memory too, or the next save would store the override after all.
    EXPECT_THAT(model->Result_Doc.XML(), HasSubstr("<elapsed_time>31:43,39</elapsed_time>"));
    EXPECT_TRUE(dialog.hidden);
}

TEST_F(DuplicateTest, DoNothingLeavesTheEntry) {
    dialog.while_shown = [](frm_dualentry_Model& shown) { shown.CancelButton_Click(); };
    const std::string stored = result_text();
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_TRUE(dialog.hidden);
    // The bytes are the same, so cancelling neither changes the entry nor saves the file again
    // with other content.
    EXPECT_EQ(result_text(), stored);
}

TEST_F(DuplicateTest, ShowEarlierEntryOpensItsRecordingAtItsFieldAndShowCurrentComesBack) {
    dialog.while_shown = [&](frm_dualentry_Model& shown) {
        shown.Command_show_old_Click();
        // The "focus" comes from the press of "Set time", before the dialog appears. Then the
        // earlier recording is opened before the slider is moved, since field 11 is meant in that
        // file.
        EXPECT_THAT(main_window->calls, ElementsAre("focus", "open " + first_recording, "slider 11", "scroll"));
        EXPECT_FALSE(dialog.enabled.at("Command_show_old"));
        EXPECT_TRUE(dialog.enabled.at("Command_show_current"));
        // Cleared so that the next check holds the way back alone: the second recording is opened
        // again and the slider set to field 25.
        main_window->calls.clear();
        shown.Command_show_current_Click();
        EXPECT_THAT(main_window->calls, ElementsAre("open " + second_recording, "slider 25", "scroll"));
        EXPECT_TRUE(dialog.enabled.at("Command_show_old"));
        EXPECT_FALSE(dialog.enabled.at("Command_show_current"));
        shown.CancelButton_Click();
    };
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_EQ(recording->File_name(), second_recording);
}

// However the dialog ends after a look at the earlier entry, the position where "Set time" was
// pressed is shown again and the next showing starts with only "Show earlier entry" enabled; an
// override stores that position, not the earlier entry's.
TEST_F(DuplicateTest, EveryWayTheDialogEndsComesBackToWhereSetTimeWasPressed) {
    const struct {
        const char* way;
        void (frm_dualentry_Model::*end)();
        // Tells whether this way changes the stored entry. It stands last in the table because the
        // override makes the second recording the entry's file, and the first two rounds need the
        // entry to point to the first one.
        bool replaces;
    } ways[] = {
        {"Do nothing", &frm_dualentry_Model::CancelButton_Click, false},
        {"the close box", &frm_dualentry_Model::Unload, false},
        {"Override old entry", &frm_dualentry_Model::Override_Click, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        dialog.while_shown = [&](frm_dualentry_Model& shown) {
            // The same dialog object serves all rounds, so from the second round on this checks
            // that the end of the previous showing has reset the buttons.
            EXPECT_TRUE(dialog.enabled.at("Command_show_old"));
            EXPECT_FALSE(dialog.enabled.at("Command_show_current"));
            shown.Command_show_old_Click();
            EXPECT_EQ(recording->File_name(), first_recording);
            // The message is expected for the override alone; the other two ways end without a
            // word.
            if (way.replaces) dialogs.answer_message("New result saved", platform::vbOK);
            (shown.*way.end)();
        };
        set_time("7", "12", " 35:00,00", 25);
        EXPECT_TRUE(dialog.hidden);
        // Override is pressed while the earlier recording is open, so coming back must happen
        // before the entry is built. The text checked after the loop has the second recording and
        // field 25.
        EXPECT_EQ(recording->File_name(), second_recording);
        EXPECT_EQ(main_window->slider_value, 25);
        EXPECT_TRUE(dialog.enabled.at("Command_show_old"));
        EXPECT_FALSE(dialog.enabled.at("Command_show_current"));
    }
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\"><elapsed_time> 35:00,00</elapsed_time><video_file>" +
                                         second_recording + "</video_file><video_frame>0025</video_frame>"));
    EXPECT_EQ(entries(), "1 entries");

    // Without a look at the earlier entry, the dialog's end moves nothing.
    dialog.while_shown = [](frm_dualentry_Model& shown) { shown.Unload(); };
    main_window->calls.clear();
    // The override has made the stored entry the same as this one, but heat and competitor still
    // match, so the dialog appears. As nothing was looked at, its end has no position to go back
    // to.
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_THAT(main_window->calls, ElementsAre("focus"));
}

// The earlier entry's recording is gone: "Show earlier entry" says so and leaves the position
// where "Set time" was pressed shown, untouched, and the override stores that position.
TEST_F(DuplicateTest, AnEarlierRecordingThatIsGoneIsSaidAndTheOverrideStoresTheSetTimePosition) {
    std::filesystem::remove(first_recording);
    // The first message answers the attempt to show the entry, the second the override that
    // follows.
    dialogs.answer_message("File does not exist!", platform::vbOK).answer_message("New result saved", platform::vbOK);
    dialog.while_shown = [&](frm_dualentry_Model& shown) {
        shown.Command_show_old_Click();
        // There is no "open" among the calls: the missing file is noticed before the current
        // recording is given up. The slider is set to 25 again, where it already was.
        EXPECT_THAT(main_window->calls, ElementsAre("focus", "slider 25", "scroll"));
        EXPECT_EQ(recording->File_name(), second_recording);
        EXPECT_EQ(main_window->slider_value, 25);
        // The buttons stay as at the start, because the earlier entry is not on show and there is
        // nothing to come back from.
        EXPECT_TRUE(dialog.enabled.at("Command_show_old"));
        EXPECT_FALSE(dialog.enabled.at("Command_show_current"));
        shown.Override_Click();
    };
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\"><elapsed_time> 35:00,00</elapsed_time><video_file>" +
                                         second_recording + "</video_file><video_frame>0025</video_frame>"));
}

// The duplicate test passes over an entry it cannot read; the override replaces the entry the
// dialog showed, that one alone.
TEST_F(DuplicateTest, TheOverrideReplacesTheEntryTheDialogShowedAndNoOther) {
    // Two entries of competitor 30 in one heat. The first has a field that cannot be read, the
    // second has field 12, so the search must go on to the second.
    model->Result_Doc.Create_Competitor_Node("7", "30", "30:00,00", "", "", first_recording, "many");
    model->Result_Doc.Create_Competitor_Node("7", "30", "31:00,00", "", "", first_recording, "0012");
    ASSERT_TRUE(model->Result_Doc.Serialize());
    dialog.while_shown = [](frm_dualentry_Model& shown) { shown.Override_Click(); };
    dialogs.answer_message("New result saved", platform::vbOK);
    set_time("7", "30", " 35:00,00", 25);
    EXPECT_EQ(model->Earlier_Video_Frame, 12);
    // The first entry still has its time and its "many", and the second is changed in its place.
    // An override that looked for heat and competitor again would have changed the first one.
    EXPECT_THAT(result_text(),
                HasSubstr("<competitor nbr=\"30\"><elapsed_time>30:00,00</elapsed_time><video_file>" + first_recording +
                          "</video_file><video_frame>many</video_frame></competitor>\r\n<competitor nbr=\"30\">"
                          "<elapsed_time> 35:00,00</elapsed_time><video_file>" + second_recording +
                          "</video_file><video_frame>0025</video_frame></competitor>"));
}

// An override is stored only where "Set time" would store it: refused in the same words, it
// changes nothing and is not reported as saved.
TEST_F(DuplicateTest, AnOverrideIsRefusedWhereSetTimeWouldBe) {
    const std::string stored = result_text();
    dialog.while_shown = [&](frm_dualentry_Model& shown) {
        // The recording is closed after "Set time" has passed its checks, so the override has to
        // run them again at the moment it stores.
        recording->Close_File();
        dialogs.answer_message(
            "No recording open! Open the heat's recording (File > Open) and step to the competitor's field.",
            platform::vbOK);
        shown.Override_Click();
    };
    set_time("7", "12", " 35:00,00", 25);
    // A refused override still closes the dialog; the operator mends what is missing and presses
    // "Set time" again.
    EXPECT_TRUE(dialog.hidden);
    EXPECT_EQ(result_text(), stored);
}

TEST_F(DuplicateTest, TheEarlierEntryOfTheShownRecordingIsShownWithoutOpeningItAgain) {
    // Both positions are now in the same file, so the way there and the way back move just the
    // slider: to 11 and then to 25, with no "open" between them.
    recording->Open_File(first_recording);
    dialog.while_shown = [&](frm_dualentry_Model& shown) {
        shown.Command_show_old_Click();
        shown.CancelButton_Click();
    };
    set_time("7", "12", " 35:00,00", 25);
    EXPECT_THAT(main_window->calls, ElementsAre("focus", "slider 11", "scroll", "slider 25", "scroll"));
}

TEST_F(DuplicateTest, WhileTheProgramIsExitingTheWayBackDoesNothing) {
    dialog.while_shown = [&](frm_dualentry_Model& shown) {
        shown.Command_show_old_Click();
        main_window->calls.clear();
        // Set after the earlier entry has been shown, when there is a position to return to.
        // Without the test for exiting, the unload would open a recording and move the slider
        // while the program shuts down.
        Exiting = true;
        shown.Unload();
        EXPECT_THAT(main_window->calls, IsEmpty());
    };
    set_time("7", "12", " 35:00,00", 25);
}

// ---- Closing the result file ----

TEST_F(SettimeTest, ClosingArchivesTheFileMarkedAsTheLastAndStartsANewOne) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    dialogs.answer_message("The result file is now closed", platform::vbOK);
    model->Command_close_Click();

    const std::string archive = root_folder() + "/MarathonResults100418111100 .xml";
    // The flag is set in the archived copy, while the file that takes its place starts with false
    // and without competitors. A reader can thus tell a finished file from one still in use.
    EXPECT_THAT(Read_File_Bytes(archive), HasSubstr("<lastfile>true</lastfile>"));
    EXPECT_THAT(Read_File_Bytes(archive), HasSubstr("<competitor nbr=\"12\">"));
    EXPECT_THAT(result_text(), HasSubstr("<lastfile>false</lastfile>"));
    EXPECT_THAT(result_text(), Not(HasSubstr("<competitor")));
    EXPECT_EQ(entries(), "0 entries");
}

TEST_F(SettimeTest, TwoClosesWithinOneSecondGetTwoArchives) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    dialogs.answer_message("The result file is now closed", platform::vbOK)
        .answer_message("The result file is now closed", platform::vbOK);
    model->Command_close_Click();
    // The clock stands still, so both closes ask for the same name, 100418111100. The second must
    // not overwrite the first and gets "-2". It holds no competitor, as it is the fresh file the
    // first close began.
    model->Command_close_Click();
    EXPECT_THAT(Read_File_Bytes(root_folder() + "/MarathonResults100418111100 .xml"), HasSubstr("nbr=\"12\""));
    EXPECT_THAT(Read_File_Bytes(root_folder() + "/MarathonResults100418111100-2 .xml"), Not(HasSubstr("nbr=\"12\"")));
}

TEST_F(SettimeTest, WhenTheArchiveCannotBeMadeTheOpenFileStaysOpenWithItsEntries) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    // The moves fail but the writes work, so the file can be marked as the last and then not be
    // put into the archive.
    platform::FailingFileMoves full_drive(ENOSPC);
    platform::ScopedSeam<platform::File_Moves> seam(&full_drive);
    dialogs.answer_message("The result file could not be moved to " + root_folder() +
                               "/MarathonResults100418111100 .xml:*",
                           platform::vbOK);
    model->Command_close_Click();
    EXPECT_THAT(dialogs.prompt_texts().back(), HasSubstr("It stays open."));
    // Closing marks the file before it moves it. After a move that fails, the flag must be false
    // again in the file on disk, since that file goes on taking entries.
    EXPECT_THAT(result_text(), HasSubstr("<lastfile>false</lastfile>"));
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\">"));
    EXPECT_EQ(entries(), "1 entries");
    // A further entry shows that the window still works on the same document and that it can be
    // saved.
    set_time("7", "13", " 31:50,00", 20);
    EXPECT_EQ(entries(), "2 entries");
}

TEST_F(SettimeTest, WhenTheFileCannotBeMarkedAsTheLastItIsNeitherArchivedNorReplaced) {
    load_new();
    set_time("7", "12", " 31:43,39", 11);
    ::chmod(result_file().c_str(), 0444);
    model->Command_close_Click();
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Serialize")));
    // The mark comes first, so when it cannot be saved there is no move. An archive without the
    // mark would look like a file that is still open.
    EXPECT_FALSE(FileExists(root_folder() + "/MarathonResults100418111100 .xml"));
    EXPECT_THAT(model->Result_Doc.XML(), HasSubstr("<lastfile>false</lastfile>"));
    EXPECT_EQ(entries(), "1 entries");
}

// ---- Written from outside ----

// A click on a heat with a recording open redraws the field before it names the heat, so the
// times shown are the heat's; a heat named with no field display since the selection changed
// shows no times rather than the earlier heat's (the labels' design texts at first).
TEST_F(SettimeTest, TheHeatTableAndTheFieldDisplayFillTheLabelsAndNoHeatShowsAnothersTimes) {
    load_new();
    const auto times = [&] {
        return std::vector<std::string>{view.texts.at("Label_heattime"), view.texts.at("Label_starttime"),
                                        view.texts.at("Label_elapsed")};
    };
    // The heat is named before a field has been displayed, so the three time labels are emptied
    // and their design texts do not pass for times.
    model->Set_Heat_Labels("7", "K1 Men");
    EXPECT_THAT(times(), ElementsAre("", "", ""));
    model->Show_Marathon_Times(" 10:31:43,19", "10:00:00", " 31:43,19");
    EXPECT_EQ(view.texts.at("Lbl_heatID"), "7");
    EXPECT_EQ(view.texts.at("Lbl_heatname"), "K1 Men");
    EXPECT_THAT(times(), ElementsAre(" 10:31:43,19", "10:00:00", " 31:43,19"));
    // One repaint for naming the heat and one for showing the times.
    EXPECT_EQ(view.repaints, 2);

    model->Clear_Selected_Heat();
    // The order of a click with a recording open: the selection is cleared, the times are shown,
    // and the heat is named last. Naming it must keep these times, since they arrived after the
    // clearing.
    model->Show_Marathon_Times(" 10:31:43,19", "10:15:00", " 16:43,19");
    model->Set_Heat_Labels("8", "C1 Women");
    EXPECT_THAT(times(), ElementsAre(" 10:31:43,19", "10:15:00", " 16:43,19"));
    model->Clear_Selected_Heat();
    // This time no field was displayed after the clearing, so the 16:43,19 of heat 8 must go and
    // not stand beside heat 9.
    model->Set_Heat_Labels("9", "K2 Mixed");
    EXPECT_THAT(times(), ElementsAre("", "", ""));
}

TEST_F(SettimeTest, TheUnloadStoresThePosition) {
    load_new();
    view.left = 20;
    view.top = 100;
    model->Unload();
    EXPECT_TRUE(view.closed);
    EXPECT_FALSE(model->Loaded());
    // The position is stored as left and then top, each 15 times the form's value: 20 becomes 300
    // and 100 becomes 1500.
    EXPECT_EQ(Read_Ini("windowpos", Settime_Window_Name, Ini_file_path, ""), "300,1500,0,0");
}

// ---- The older result files, which nothing writes ----

class OlderSettimeTest : public SettimeTest {
protected:
    void SetUp() override {
        SettimeTest::SetUp();
        std::filesystem::create_directories(Data_Folder);
        // A time in the afternoon, so the time of day in the older files shows its 24-hour form.
        clock.set_now(QDateTime(QDate(2010, 4, 18), QTime(14, 5, 9)));
    }
    // The operator's entry as "Set time" would find it, without pressing it.
    void show_entry(Frm_Kelvaron_Marathon_settime_Model& window, const std::string& competitor, int32_t field) {
        click_heat(window, "3", "Final", "13:52:57");
        window.Show_Marathon_Times("14:05:00,00", "13:52:57", "00:12:03,45");
        view.texts["Text_kanoe_num"] = competitor;
        main_window->slider_value = field;
        // The calls are cleared so that a test sees what storing the entry does and not what led
        // up to it.
        main_window->calls.clear();
    }
    void show_entry(const std::string& competitor, int32_t field) { show_entry(*model, competitor, field); }
};

TEST_F(OlderSettimeTest, TheLineRecordsTheShownEntryAndGivesTheSliderTheFocus) {
    const std::string path = make_recording("heat.qd2");
    recording->Open_File(path);
    show_entry("17", 9812);
    model->Write_Marathon_CSV_Line();
    // The elapsed time is quoted for its comma. The field comes from the slider, and the last
    // value from the clock, not from the times shown.
    EXPECT_EQ(Read_File_Bytes(Marathon_Results_CSV), "3,Final,17,\"00:12:03,45\"," + path + ",9812,14:05:09\r\n");
    EXPECT_THAT(main_window->calls, ElementsAre("focus"));
}

TEST_F(OlderSettimeTest, TheLineWantsACompetitorAndAnOpenRecording) {
    // Neither a competitor nor a recording is there, and the message is about the competitor: that
    // is tested first. The second attempt has a competitor and gets as far as the recording.
    show_entry("", 9812);
    dialogs.answer_message("No competitor entered!", platform::vbOK);
    model->Write_Marathon_CSV_Line();
    show_entry("17", 9812);
    dialogs.answer_message("No file open!", platform::vbOK);
    model->Write_Marathon_CSV_Line();
    EXPECT_FALSE(std::filesystem::exists(Marathon_Results_CSV));
    // The slider gets the focus after a line is written, not after a refusal.
    EXPECT_THAT(main_window->calls, IsEmpty());
}

TEST_F(OlderSettimeTest, TheOlderDocumentTakesTheSharedEventAndKeepsEarlierRuns) {
    const std::string path = make_recording("heat.qd2");
    recording->Open_File(path);
    // The event is taken from the main window when the document is started, and then stands in the
    // root element for the whole file.
    main_window->event_name = "Lake Marathon";
    show_entry("17", 9812);
    model->Add_Marathon_Result();
    EXPECT_THAT(Read_File_Bytes(Marathon_Results_XML),
                HasSubstr("<Marathon_results Event=\"Lake Marathon\" File_initiated_at=\"2010-04-18 14:05:09\""));
    // The next run's window: its first entry goes beside the earlier one.
    Frm_Kelvaron_Marathon_settime_Model next(view, *recording, *main_window, heat_rows, dialog);
    show_entry(next, "17", 9900);
    next.Add_Marathon_Result();
    const std::string text = Read_File_Bytes(Marathon_Results_XML);
    // The text runs on into the start of the next element, which shows that the new entry comes
    // after the earlier one. Both are for competitor 17: this document takes a second entry
    // without asking.
    EXPECT_THAT(text, HasSubstr("\r\n\t<Marathon_result heat_ID=\"3\" heat_name=\"Final\" participant_nbr=\"17\" "
                                "elapsed_time=\"00:12:03,45\" video_file=\"" + path +
                                "\" video_frame=\"9812\" set_time=\"14:05:09\"/>\r\n\t<Marathon_result"));
    EXPECT_THAT(text, HasSubstr("video_frame=\"9900\""));
    // Initiating starts the file anew, as the window's document.
    model->Initiate_Marathon_DOM();
    // The blank after the name matters: the root element begins with "<Marathon_results", so
    // without it the search would match the root of an empty document.
    EXPECT_THAT(Read_File_Bytes(Marathon_Results_XML), Not(HasSubstr("<Marathon_result ")));
}

}  // namespace
}  // namespace kv::test

// The marathon windows connected to the real photo-finish window as the program connects them,
// with recordings made by the test: File > "Marathon" on and off, the field display filling the
// time-entry window, an entry with "Set time", and the duplicate dialog's view of the earlier
// entry through the photo-finish window's own opening.
#include "finish_window/About_Box.h"
#include "finish_window/Export_Window.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/lane_marks.h"
#include "heat/Heat_Results.h"
#include "marathon/Marathon_Heat_Document.h"
#include "marathon/Marathon_Mode_Windows.h"
#include "results/Frm_results.h"
#include "support/globals.h"
#include "support/time_helpers.h"

#include "finish_window_test_fixture.h"
#include "heat_recordings.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <gmock/gmock.h>
#include <filesystem>

namespace kv::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The about box and the Debug menu's export window, which these tests never show.
class Unshown_Windows final : public About_Box, public Export_Window {
public:
    void Show_About_Box() override {}
    // The Debug menu's export window, never shown here.
    bool Visible() override { return false; }
    void Set_Visible(bool) override {}
};

// The program's windows as app/main.cpp builds and connects them.
class Marathon_Program {
public:
    explicit Marathon_Program(cls_AVI_handler& recording)
        : finish_window(recording, print),
          results_window(recording, print),
          heat(recording, Lane_Marks(), finish_window, results_window) {
        finish_window.Connect(heat, results_window, marathon, about_box, about_box);
        results_window.Connect(heat, finish_window);
        marathon.Connect(recording, finish_window);
    }
    ~Marathon_Program() {
        if (results_window.Model().Loaded()) results_window.Model().Unload();
    }

    Print_State print;
    Unshown_Windows about_box;
    Frm_kanot_2 finish_window;
    Frm_results results_window;
    Marathon_Mode_Windows marathon;
    Heat_Results heat;
};

class MarathonWindowsTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        initialise_with_settings_file();
        recording.emplace();
        program.emplace(*recording);
        write_heat_file();
    }
    void TearDown() override {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        FinishWindowTest::TearDown();
    }

    // Heat 1 "7", K1 Men, started at 10:00:00; heat 2 "8", C1 Women, without a start.
    void write_heat_file() {
        std::filesystem::create_directories(Data_Folder);
        Marathon_Heat_Document document;
        document.Create("today");
        document.Set_Heat_Text(1, "heat_num", "7");
        document.Set_Heat_Text(1, "heat_name", "K1 Men");
        document.Set_Heat_Text(1, "heat_start", "10:00:00");
        document.Set_Heat_Text(2, "heat_num", "8");
        document.Set_Heat_Text(2, "heat_name", "C1 Women");
        document.Save(Marathon_File);
    }
    // A recording of 30 frames, the first at `time_of_day` (ms since midnight), opened in the
    // photo-finish window.
    std::string open(const std::string& name, int32_t time_of_day = 36000000) {
        Heat_Plan heat;
        heat.frames = 30;
        heat.first_time_of_day = time_of_day;
        const std::string path = Write_Heat_Recording(temp_path(name), heat);
        program->finish_window.Open_Recording(path);
        EXPECT_TRUE(recording->File_open());
        return path;
    }
    void switch_marathon() { program->finish_window.item_marathon->trigger(); }
    // The first switch-on finds no heat file (said by the heat table's load and by the switch);
    // the operator creates one from the heat table, with every heat blank.
    Form_Kelvaron_marathon& create_heat_file_after_a_refused_switch_on() {
        std::filesystem::remove(Marathon_File);
        dialogs.answer_message("No Marathon XML file found!", platform::vbOK)
            .answer_message("No Marathon XML file found!", platform::vbOK);
        switch_marathon();
        Form_Kelvaron_marathon& table = program->marathon.Heat_Table;
        table.Loaded_Model().Create_Marathon_file();
        return table;
    }
    void show_field(int32_t field) {
        program->finish_window.Slider_play->setValue(field);  // as the operator moves it
    }
    // The time of day of the shown field as the time-entry window shows it.
    std::string heat_time_of_shown_field() const {
        return Display_Mill_Time(*recording->Frame_time() + (recording->Field_To_Show() == 2 ? 20 : 0), false);
    }
    std::string text(const QLabel* label) const { return label->text().toStdString(); }
    // The recording and field the photo-finish window shows.
    std::string position() {
        return program->finish_window.State().Open_File_Path + " " + text(program->finish_window.Lbl_frameno);
    }
    // Marathon mode on and the first entry of competitor 12 in heat 7, at field 11 of the
    // recording "first.qd2", whose path is returned.
    std::string enter_first_time_of_competitor_12() {
        const std::string first = open("first.qd2");
        dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
        switch_marathon();
        show_field(11);
        program->marathon.Settime.Text_kanoe_num->setText("12");
        program->marathon.Settime.Command_XML->click();
        return first;
    }
    std::string result_text() const { return Read_File_Bytes(root_folder() + "/KelvaronMarathon_Temp.xml"); }

    std::optional<cls_AVI_handler> recording;
    std::optional<Marathon_Program> program;
};

TEST_F(MarathonWindowsTest, SwitchingOnShowsTheHeatTableAndTheTimeEntryWithTheShownFieldsTimes) {
    open("heat.qd2");
    show_field(5);
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();

    Frm_kanot_2& main = program->finish_window;
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    EXPECT_TRUE(main.item_marathon->isChecked());
    EXPECT_TRUE(program->marathon.Heat_Table.isVisible());
    EXPECT_TRUE(settime.isVisible());
    EXPECT_TRUE(settime.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(program->results_window.isVisible());
    EXPECT_FALSE(program->marathon.Heat_Table.Timer1->isActive());
    for (QLabel* label : {main.Lbl_elapsed_time, main.Lbl_delta_time, main.Label5, main.Label6, main.lbl_starttime,
                          main.Label_start_time})
        EXPECT_FALSE(label->isEnabled()) << label->objectName().toStdString();

    // The heat table's load selected heat 1 and showed it in the time entry, with the field's times.
    EXPECT_EQ(text(settime.Lbl_heatID), "7");
    EXPECT_EQ(text(settime.Lbl_heatname), "K1 Men");
    EXPECT_EQ(text(settime.Label_starttime), "10:00:00");
    EXPECT_EQ(text(settime.Label_heattime), heat_time_of_shown_field());
    const int32_t field_time = *recording->Frame_time() + (recording->Field_To_Show() == 2 ? 20 : 0);
    EXPECT_EQ(text(settime.Label_elapsed), Display_Mill_Time(field_time - 36000000, false));

    // Stepping on fills the time entry, not the window's own labels.
    const std::string elapsed_label = text(main.Lbl_elapsed_time);
    show_field(6);
    EXPECT_EQ(text(settime.Label_heattime), heat_time_of_shown_field());
    EXPECT_EQ(text(main.Lbl_elapsed_time), elapsed_label);
}

// Types `text` into a box as the operator does, key by key over its selection: every key is an
// edit of the box.
void Type(QLineEdit* box, const std::string& text) {
    box->selectAll();
    for (const char c : text) {
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(box, &key);
    }
}

// A heat without a start time shows no elapsed time, never the one of the heat shown before, and
// "Set time" then says where the start goes and stores nothing; the field stays shown, and once
// the start is typed the next press stores the entry with the elapsed time counted from it. The
// ordinary entry records the shown field of the open recording.
TEST_F(MarathonWindowsTest, AHeatWithoutStartShowsNoElapsedTimeAndSetTimeWaitsForItsStart) {
    const std::string path = open("heat.qd2");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    Form_Kelvaron_marathon& table = program->marathon.Heat_Table;
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    show_field(9);
    ASSERT_NE(text(settime.Label_elapsed), "");  // heat 7's

    table.Loaded_Model().Text_heat_Click(1);
    EXPECT_EQ(text(settime.Lbl_heatID), "8");
    EXPECT_EQ(text(settime.Label_heattime), heat_time_of_shown_field());
    EXPECT_EQ(text(settime.Label_starttime), "");
    EXPECT_EQ(text(settime.Label_elapsed), "");
    settime.Text_kanoe_num->setText("12");
    dialogs.answer_message("Heat 8 has no start time to count the elapsed time from! Type it (hh:mm:ss) in the "
                           "heat's start box in the heat table.",
                           platform::vbOK);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "0 entries");
    EXPECT_EQ(program->finish_window.Slider_play->value(), 9);

    Type(table.Text_start[1], "09:45:00");
    const int32_t field_time = *recording->Frame_time() + (recording->Field_To_Show() == 2 ? 20 : 0);
    EXPECT_EQ(text(settime.Label_elapsed), Display_Mill_Time(field_time - 35100000, false));
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
    const std::string result_file = root_folder() + "/KelvaronMarathon_Temp.xml";
    EXPECT_THAT(Read_File_Bytes(result_file), HasSubstr("<heat id=\"8\" name=\"C1 Women\" start_time=\"09:45:00\"/>"));

    table.Loaded_Model().Text_heat_Click(0);
    show_field(12);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "2 entries");
    EXPECT_THAT(Read_File_Bytes(result_file),
                HasSubstr("<result id=\"7\">\r\n<competitor nbr=\"12\"><elapsed_time>" +
                          text(settime.Label_elapsed).substr(1) + "</elapsed_time><video_file>" + path +
                          "</video_file><video_frame>0012</video_frame>"));
}

// A new heat file has blank heat numbers: the heat shown selected at the switch-on, or a blank
// row clicked, takes no entry until its number is typed and the row clicked.
TEST_F(MarathonWindowsTest, AHeatWithoutNumberTakesNoEntryUntilItIsNumberedAndClicked) {
    open("heat.qd2");
    Form_Kelvaron_marathon& table = create_heat_file_after_a_refused_switch_on();
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    ASSERT_TRUE(program->finish_window.item_marathon->isChecked());

    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    EXPECT_EQ(text(settime.Label_starttime), "");  // not the design text
    settime.Text_kanoe_num->setText("12");
    const std::string no_number = "The selected heat has no heat number! Type it in the heat's number box in the heat "
                                  "table, then click that box.";
    for (const int16_t row : {0, 5}) {
        SCOPED_TRACE(row);
        table.Loaded_Model().Text_heat_Click(row);
        dialogs.answer_message(no_number, platform::vbOK);
        settime.Command_XML->click();
        EXPECT_EQ(text(settime.Label_num_competitors), "0 entries");
    }

    Type(table.Text_heat[5], "21");
    Type(table.Text_start[5], "10:00:00");
    table.Loaded_Model().Text_heat_Click(5);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
    EXPECT_THAT(Read_File_Bytes(root_folder() + "/KelvaronMarathon_Temp.xml"), HasSubstr("<heat id=\"21\""));
}

// After File > "Close File" no field is shown: the time entry shows no field's time, and "Set
// time" says that a recording is needed and stores nothing.
TEST_F(MarathonWindowsTest, WithoutAnOpenRecordingSetTimeStoresNothing) {
    const std::string path = open("heat.qd2");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    show_field(9);
    program->finish_window.item_close->trigger();
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    EXPECT_EQ(text(settime.Label_heattime), "");
    EXPECT_EQ(text(settime.Label_elapsed), "");
    EXPECT_EQ(text(settime.Label_starttime), "10:00:00") << "the heat's own start stays";
    settime.Text_kanoe_num->setText("12");
    dialogs.answer_message(
        "No recording open! Open the heat's recording (File > Open) and step to the competitor's field.",
        platform::vbOK);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "0 entries");
    EXPECT_THAT(Read_File_Bytes(root_folder() + "/KelvaronMarathon_Temp.xml"), Not(HasSubstr("<heat ")));

    program->finish_window.Open_Recording(path);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
}

TEST_F(MarathonWindowsTest, SwitchingOffBringsTheResultsWindowBackAndHidesTheMarathonWindows) {
    open("heat.qd2");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    switch_marathon();
    Frm_kanot_2& main = program->finish_window;
    EXPECT_FALSE(main.item_marathon->isChecked());
    EXPECT_FALSE(program->marathon.Heat_Table.isVisible());
    EXPECT_FALSE(program->marathon.Settime.isVisible());
    EXPECT_TRUE(program->results_window.isVisible());
    EXPECT_TRUE(main.Lbl_elapsed_time->isEnabled());
    EXPECT_TRUE(main.Label_start_time->isEnabled());

    // On again: the windows come back as they were left, without loading again.
    switch_marathon();
    EXPECT_TRUE(program->marathon.Settime.isVisible());
    EXPECT_FALSE(program->results_window.isVisible());
}

TEST_F(MarathonWindowsTest, WithoutAHeatFileTheFirstSwitchOnSaysSoTwiceAndTheTableStays) {
    std::filesystem::remove(Marathon_File);
    dialogs.answer_message("No Marathon XML file found!", platform::vbOK)
        .answer_message("No Marathon XML file found!", platform::vbOK);
    switch_marathon();
    EXPECT_FALSE(program->finish_window.item_marathon->isChecked());
    EXPECT_TRUE(program->marathon.Heat_Table.isVisible());
    EXPECT_FALSE(program->marathon.Settime.Model().Loaded());

    dialogs.answer_message("No Marathon XML file found!", platform::vbOK);
    switch_marathon();  // the table is loaded: the message comes once
}

TEST_F(MarathonWindowsTest, AHeatFileThatDoesNotLoadKeepsTheModeOffAndEveryFileAsItIs) {
    const std::string broken = "<Kelvaron_marathon_file><heat id=\"1\">";
    Write_File_Bytes(Marathon_File, broken);
    program->results_window.setVisible(true);
    const std::string said = "The marathon file could not be read: " + Marathon_File;
    dialogs.answer_message(said, platform::vbOK).answer_message(said, platform::vbOK);
    switch_marathon();
    EXPECT_FALSE(program->finish_window.item_marathon->isChecked());
    EXPECT_TRUE(program->marathon.Heat_Table.isVisible());
    EXPECT_TRUE(program->results_window.isVisible());
    EXPECT_FALSE(program->marathon.Settime.Model().Loaded());
    EXPECT_FALSE(std::filesystem::exists(root_folder() + "/KelvaronMarathon_Temp.xml"));
    EXPECT_EQ(Read_File_Bytes(Marathon_File), broken);

    dialogs.answer_message(said, platform::vbOK);
    switch_marathon();  // the table is loaded: the message comes once
    EXPECT_FALSE(program->finish_window.item_marathon->isChecked());
    EXPECT_EQ(Read_File_Bytes(Marathon_File), broken);
}

TEST_F(MarathonWindowsTest, EntriesGoOnlyToTheHeatTheTableShowsSelected) {
    // The first switch-on finds no heat file; the operator creates one, numbers heat 1, gives
    // it its start and switches on again: the heat shown selected is the time entry's, not the
    // labels' design text.
    open("heat.qd2");
    Form_Kelvaron_marathon& table = create_heat_file_after_a_refused_switch_on();
    table.Text_heat[0]->setText("7");
    table.Text_start[0]->setText("10:00:00");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    ASSERT_TRUE(program->finish_window.item_marathon->isChecked());

    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    EXPECT_EQ(text(settime.Lbl_heatID), "7");
    const std::string result_file = root_folder() + "/KelvaronMarathon_Temp.xml";
    settime.Text_kanoe_num->setText("12");
    settime.Command_XML->click();
    EXPECT_THAT(Read_File_Bytes(result_file), HasSubstr("<heat id=\"7\""));

    // A heat the table has taken away again is no heat, and has no times.
    table.Loaded_Model().Label_heats_Click();
    show_field(14);
    EXPECT_EQ(text(settime.Label_heattime), "");
    EXPECT_EQ(text(settime.Label_elapsed), "");
    settime.Text_kanoe_num->setText("13");
    dialogs.answer_message("No heat selected! Click a heat in the heat table.", platform::vbOK);
    settime.Command_XML->click();
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
}

TEST_F(MarathonWindowsTest, ShowEarlierEntryOpensTheEarlierRecordingInThePhotoFinishWindowAndComesBack) {
    const std::string first = enter_first_time_of_competitor_12();
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;

    const std::string second = open("second.qd2");
    show_field(25);
    frm_dualentry& dialog = program->marathon.Dual_Entry;
    std::vector<std::string> seen;
    QTimer::singleShot(0, &dialog, [&] {
        dialog.Command_show_old->click();
        seen.push_back(program->finish_window.State().Open_File_Path + " " +
                       program->finish_window.Lbl_frameno->text().toStdString());
        dialog.Command_show_current->click();
        seen.push_back(program->finish_window.State().Open_File_Path + " " +
                       program->finish_window.Lbl_frameno->text().toStdString());
        dialog.CancelButton->click();
    });
    settime.Command_XML->click();
    EXPECT_EQ(seen, (std::vector<std::string>{first + " 0011", second + " 0025"}));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
}

// A left click as the operator makes it: the press and the release on the control under the
// point, which Qt hands on to the containers when the control leaves them.
void Click(QWidget* container, QPoint at) {
    QWidget* target = container->childAt(at) ? container->childAt(at) : container;
    const QPointF local = target->mapFrom(container, at);
    QMouseEvent press(QEvent::MouseButtonPress, local, target->mapToGlobal(local), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QApplication::sendEvent(target, &release);
}

TEST_F(MarathonWindowsTest, OnlyAClickOnTheBackgroundOrTheHeatsFrameDeselectsTheHeats) {
    open("heat.qd2");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    Form_Kelvaron_marathon& table = program->marathon.Heat_Table;
    Form_Kelvaron_marathon_Model& model = table.Loaded_Model();
    model.Text_heat_Click(1);
    ASSERT_EQ(model.last_Selected_Heat(), 2);
    QWidget* client = table.centralWidget();
    const auto centre_of = [&](QWidget* control) { return control->mapTo(client, control->rect().center()); };

    // The front-office folder's status, the folder itself (its picker cancelled) and the frame
    // around them keep the heat that the time entry works on.
    Click(client, centre_of(table.Label_fodf_status));
    EXPECT_EQ(model.last_Selected_Heat(), 2);
    dialogs.answer_folder("");
    Click(client, centre_of(table.Label_fodf));
    EXPECT_EQ(model.last_Selected_Heat(), 2);
    const QRect data = table.Frame_Kelvaron_data->geometry();
    Click(client, QPoint(data.right() - 3, data.bottom() - 3));
    EXPECT_EQ(model.last_Selected_Heat(), 2);
    EXPECT_EQ(table.Text_heat[1]->palette().color(QPalette::Base), QColor(128, 255, 128));

    // The column header and the window's own background deselect them.
    Click(client, centre_of(table.Label_heats));
    EXPECT_EQ(model.last_Selected_Heat(), 0);
    model.Text_heat_Click(1);
    const QRect classes = table.Frame_classes->geometry();
    Click(client, QPoint(classes.right() + 3, classes.top() + 3));
    EXPECT_EQ(model.last_Selected_Heat(), 0);
}

// However the duplicate dialog ends after "Show earlier entry" (Do nothing, Escape, the close box,
// Override old entry), the photo-finish window shows again the recording and field where "Set
// time" was pressed, and every showing starts with only "Show earlier entry" enabled; the override
// stores that position with its elapsed time.
TEST_F(MarathonWindowsTest, EveryWayTheDuplicateDialogEndsComesBackToWhereSetTimeWasPressed) {
    const std::string first = enter_first_time_of_competitor_12();
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;

    const std::string second = open("second.qd2");
    frm_dualentry& dialog = program->marathon.Dual_Entry;
    const auto escape = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &key);
    };
    const struct {
        const char* way;
        std::function<void()> end;
        bool replaces;
    } ways[] = {
        {"Do nothing", [&] { dialog.CancelButton->click(); }, false},
        {"Escape", escape, false},
        {"the close box", [&] { dialog.close(); }, false},
        {"Override old entry", [&] { dialog.Override->click(); }, true},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        show_field(25);
        const std::string elapsed = text(settime.Label_elapsed);
        std::vector<std::string> seen;
        QTimer::singleShot(0, &dialog, [&] {
            EXPECT_TRUE(dialog.Command_show_old->isEnabled());
            EXPECT_FALSE(dialog.Command_show_current->isEnabled());
            dialog.Command_show_old->click();
            seen.push_back(position());
            if (way.replaces) dialogs.answer_message("New result saved", platform::vbOK);
            way.end();
        });
        settime.Command_XML->click();
        EXPECT_EQ(seen, std::vector<std::string>{first + " 0011"});
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(position(), second + " 0025");
        EXPECT_EQ(text(settime.Label_elapsed), elapsed);
        EXPECT_EQ(result_text().find("<video_file>" + second) != std::string::npos, way.replaces);
        if (way.replaces)
            EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\"><elapsed_time>" + elapsed +
                                                 "</elapsed_time><video_file>" + second +
                                                 "</video_file><video_frame>0025</video_frame></competitor>"));
    }
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
}

// The earlier entry's recording is gone: "Show earlier entry" says so and the position where "Set
// time" was pressed stays shown; "Override old entry" then stores that position.
TEST_F(MarathonWindowsTest, AnEarlierRecordingThatIsGoneLeavesTheSetTimePositionShownForTheOverride) {
    const std::string first = enter_first_time_of_competitor_12();
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    std::filesystem::remove(first);

    const std::string second = open("second.qd2");
    show_field(25);
    const std::string elapsed = text(settime.Label_elapsed);
    frm_dualentry& dialog = program->marathon.Dual_Entry;
    dialogs.answer_message("File does not exist!", platform::vbOK).answer_message("New result saved", platform::vbOK);
    QTimer::singleShot(0, &dialog, [&] {
        dialog.Command_show_old->click();
        EXPECT_EQ(position(), second + " 0025");
        EXPECT_TRUE(dialog.Command_show_old->isEnabled());
        EXPECT_FALSE(dialog.Command_show_current->isEnabled());
        dialog.Override->click();
    });
    settime.Command_XML->click();
    EXPECT_EQ(position(), second + " 0025");
    EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"12\"><elapsed_time>" + elapsed +
                                         "</elapsed_time><video_file>" + second +
                                         "</video_file><video_frame>0025</video_frame></competitor>"));
}

// An entry goes to the heat the clicked row holds at "Set time": an edit of the row's number or
// name shows in the time entry at once, as typed; a number that another row holds too, a blank
// number, and the blank rows of a new heat file take no entry.
TEST_F(MarathonWindowsTest, AnEntryGoesToTheHeatTheClickedRowHoldsNow) {
    open("heat.qd2");
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    Form_Kelvaron_marathon& table = program->marathon.Heat_Table;
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    show_field(9);

    Type(table.Text_heat[0], "17");
    Type(table.Text_heat_name[0], "K1 Final <A>");
    EXPECT_EQ(text(settime.Lbl_heatID), "17");
    EXPECT_EQ(text(settime.Lbl_heatname), "K1 Final <A>");
    EXPECT_EQ(settime.Lbl_heatname->textFormat(), Qt::PlainText);
    settime.Text_kanoe_num->setText("12");
    settime.Command_XML->click();
    EXPECT_THAT(result_text(), HasSubstr("<heat id=\"17\" name=\"K1 Final &lt;A>\" start_time=\"10:00:00\"/>"));
    EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");

    const std::string no_number = "The selected heat has no heat number! Type it in the heat's number box in the heat "
                                  "table, then click that box.";
    const struct {
        const char* what;
        std::function<void()> change;
        std::string said;
    } refusals[] = {
        {"a number another row holds", [&] { Type(table.Text_heat[1], "17"); },
         "Heat number 17 is held by rows 1 and 2 of the heat table! Give each heat its own number, then click the "
         "competitor's heat."},
        {"a blank number", [&] { Type(table.Text_heat[0], " "); }, no_number},
        {"a new heat file",
         [&] {
             dialogs.answer_message("A marathon file exists already. Replace it by a new one with empty heats?",
                                    platform::vbYes);
             table.item_create_marathon_file->trigger();
         },
         no_number},
    };
    settime.Text_kanoe_num->setText("13");
    for (const auto& refused : refusals) {
        SCOPED_TRACE(refused.what);
        refused.change();
        dialogs.answer_message(refused.said, platform::vbOK);
        settime.Command_XML->click();
        EXPECT_EQ(text(settime.Label_num_competitors), "1 entries");
    }
    EXPECT_EQ(text(settime.Lbl_heatID), "");
}

// The elapsed time on a clock that goes round at midnight; a field before the heat's start (up to
// 12 hours before it) stores nothing and says so, naming the start and the field's time of day.
TEST_F(MarathonWindowsTest, ElapsedTimesGoRoundAtMidnightAndAFieldBeforeTheStartStoresNothing) {
    open("night.qd2", 300000);  // 00:05:00
    dialogs.answer_message("Created a new Marathon result file", platform::vbOK);
    switch_marathon();
    Form_Kelvaron_marathon& table = program->marathon.Heat_Table;
    Frm_Kelvaron_Marathon_settime& settime = program->marathon.Settime;
    show_field(1);
    ASSERT_EQ(text(settime.Label_heattime), " 05:00,00");
    const std::string before = "The field shown (00:05:00,00) is before the start of heat 7 (%)! Click the competitor's "
                               "heat in the heat table, or mend the heat's start time.";
    const struct {
        const char* start;
        const char* elapsed;
        bool stored;
    } starts[] = {
        {"23:55:00", " 10:00,00", true},       // the evening before
        {"00:00:00", " 05:00,00", true},       // ordinary
        {"12:05:01", " 11:59:59,00", true},    // more than 12 hours before the field
        {"00:05:01", "-00:01,00", false},      // a second after the field
        {"12:05:00", "-12:00:00,00", false},   // 12 hours after the field
    };
    int32_t competitor = 0, stored = 0;
    for (const auto& start : starts) {
        SCOPED_TRACE(start.start);
        Type(table.Text_start[0], start.start);
        EXPECT_EQ(text(settime.Label_elapsed), start.elapsed);
        settime.Text_kanoe_num->setText(std::to_string(++competitor).c_str());
        if (!start.stored) {
            std::string said = before;
            said.replace(said.find('%'), 1, start.start);
            dialogs.answer_message(said, platform::vbOK);
        }
        settime.Command_XML->click();
        if (start.stored) {
            ++stored;
            EXPECT_THAT(result_text(), HasSubstr("<competitor nbr=\"" + std::to_string(competitor) +
                                                 "\"><elapsed_time>" + std::string(start.elapsed).substr(1) +
                                                 "</elapsed_time>"));
        }
        EXPECT_EQ(text(settime.Label_num_competitors), std::to_string(stored) + " entries");
    }
}

}  // namespace
}  // namespace kv::test

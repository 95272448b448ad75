// The frame-picture export window: its points taken from the field slider, the export that
// shows every field between them and hands each to the picture saver, its position, and the
// Debug menu's "Export form" with the real photo-finish window.
#include "dormant/Export_Main_Window.h"
#include "dormant/Frm_export.h"
#include "dormant/Frm_export_Model.h"
#include "dormant/Frm_export_Shell.h"
#include "finish_window/Frm_kanot_2.h"
#include "finish_window_test_fixture.h"
#include "mouse_clicks.h"
#include "marked_heat_recordings.h"
#include "recording/cls_AVI_handler.h"
#include "support/settings.h"
#include "support/globals.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The photo-finish window as a log of what the export window asked of it.
class Logging_Main_Window final : public Export_Main_Window {
public:
    // Read and written by the model like the real slider, but without a range. Setting it is not
    // logged; the scroll entry carries its value, so "scroll 12" shows that 12 was set before the
    // scroll was called.
    int32_t slider = 0;
    std::vector<std::string> calls;

    int32_t Slider_Value() const override { return slider; }
    void Set_Slider_Value(int32_t value) override { slider = value; }
    void Slider_play_Scroll() override { calls.push_back("scroll " + std::to_string(slider)); }
    void Set_Focus() override { calls.push_back("focus"); }
    void Save_Jpeg(const std::string& filename) override { calls.push_back("save " + filename); }
};

// The export window as a log: its labels, beeps, position and pointer.
class Logging_Export_Shell final : public Frm_export_Shell {
public:
    std::map<std::string, std::string> labels;
    int beeps = 0, pointer_resets = 0;
    int32_t left = 0, top = 0;
    bool hidden = false;

    void Set_Label(const std::string& name, const std::string& caption) override { labels[name] = caption; }
    std::string Label_Text(const std::string& name) const override {
        // Looks the name up without adding it, so a label that was never set reads as empty text,
        // the same as a point not yet taken.
        const auto found = labels.find(name);
        return found == labels.end() ? std::string() : found->second;
    }
    void Move_To(int32_t l, int32_t t) override {
        left = l;
        top = t;
    }
    int32_t Left() const override { return left; }
    int32_t Top() const override { return top; }
    void Default_Mouse_Pointer() override { ++pointer_resets; }
    void Beep() override { ++beeps; }
    void Hide_Window() override { hidden = true; }
};

// Runs the export model between the two logs with a real recording handler, whose open file
// supplies the heat number for the picture names.
class FrmExportModelTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
    }
    // The file name matters here, since the picture names are built from it. A failed assertion
    // leaves only this helper, not the test that called it.
    void open(const std::string& name) {
        const std::string path = temp_path("root/" + name);
        Write_Heat(path, 2);
        ASSERT_TRUE(recording.Open_File(path));
    }
    // Writes the captions directly, because the model reads its points back from the label texts.
    // This lets a test give points that no click could produce, such as "end".
    void export_points(const std::string& in_point, const std::string& out_point) {
        window.labels["Lbl_inpoint"] = in_point;
        window.labels["Lbl_outpoint"] = out_point;
        model.Cmd_export_Click();
    }
    // The full path expected for a picture. The model only passes it on, so the folder need not
    // exist.
    std::string picture(const std::string& name) const { return temp_path("root/temp/kanottest/" + name); }

    cls_AVI_handler recording;
    Logging_Export_Shell window;
    Logging_Main_Window main_window;
    // Declared last because it works on the three members above, which must be constructed before
    // it and destroyed after it.
    Frm_export_Model model{window, main_window, recording};
};

// Both end points are included, so 12 to 14 gives three pictures. Each field is scrolled into view
// before its picture is asked for; the other way round, the picture would show the field before.
// The name joins the heat number of Heat7_final and the field number filled up to four digits:
// Heat7_0012.jpg.
TEST_F(FrmExportModelTest, ExportShowsEveryFieldFromInToOutAndAsksForItsPicture) {
    open("Heat7_final.qd2");
    export_points("12", "14");
    EXPECT_THAT(main_window.calls,
                ElementsAre("scroll 12", "save " + picture("Heat7_0012.jpg"), "scroll 13",
                            "save " + picture("Heat7_0013.jpg"), "scroll 14", "save " + picture("Heat7_0014.jpg")));
    // The picture saver writes nothing.
    EXPECT_FALSE(std::filesystem::exists(temp_path("root/temp")));
    EXPECT_EQ(window.beeps, 0);
}

TEST_F(FrmExportModelTest, ExportWithoutBothPointsOnlyBeeps) {
    open("Heat7_final.qd2");
    const std::vector<std::pair<std::string, std::string>> cases = {{"12", ""}, {"", "14"}, {"", ""}};
    // One beep for each incomplete pair, three in all, whichever of the points is empty.
    for (const auto& [in_point, out_point] : cases) export_points(in_point, out_point);
    EXPECT_EQ(window.beeps, 3);
    EXPECT_THAT(main_window.calls, IsEmpty());
}

// Both points are present, so there is no beep; the run from 14 to 12 simply has no fields.
TEST_F(FrmExportModelTest, AnOutPointBelowTheInPointExportsNothing) {
    open("Heat7_final.qd2");
    export_points("14", "12");
    EXPECT_THAT(main_window.calls, IsEmpty());
    EXPECT_EQ(window.beeps, 0);
}

TEST_F(FrmExportModelTest, FieldsOfLongRecordingsAreExportedWithAllTheirDigits) {
    // Beyond 32767 fields (eleven minutes of video): counted in 32 bits.
    open("heat3_long.qd2");
    // Four digits are a minimum width and not a limit: 40000 keeps all five. The lower-case heat3
    // of the file name also yields its number.
    export_points("40000", "40001");
    EXPECT_THAT(main_window.calls, ElementsAre("scroll 40000", "save " + picture("Heat3_40000.jpg"), "scroll 40001",
                                               "save " + picture("Heat3_40001.jpg")));
}

// Equal points export exactly one field. With no number in the file name, the part before the
// underscore is just Heat.
TEST_F(FrmExportModelTest, ARecordingWithoutHeatNumberGivesPicturesWithoutOne) {
    open("final.qd2");
    export_points("7", "7");
    EXPECT_THAT(main_window.calls, ElementsAre("scroll 7", "save " + picture("Heat_0007.jpg")));
}

// "end" is not empty, so it passes the check for missing points and fails as a number. The in
// point 12 is valid, yet nothing is scrolled: both points are converted before the first field is
// shown.
TEST_F(FrmExportModelTest, APointThatIsNoNumberIsReportedAndExportsNothing) {
    open("Heat7_final.qd2");
    export_points("12", "end");
    EXPECT_THAT(take_error_reports(), ElementsAre(::testing::HasSubstr("Cmd_export_Click of Form Frm_export")));
    EXPECT_THAT(main_window.calls, IsEmpty());
}

// Each label takes the slider's value at the moment of its click, so moving the slider to 45
// afterwards leaves the in point at 31.
TEST_F(FrmExportModelTest, APointTakesTheShownFieldAndGivesTheSliderTheFocus) {
    main_window.slider = 31;
    model.Lbl_inpoint_Click();
    main_window.slider = 45;
    model.Lbl_outpoint_Click();
    EXPECT_EQ(window.labels["Lbl_inpoint"], "31");
    EXPECT_EQ(window.labels["Lbl_outpoint"], "45");
    EXPECT_THAT(main_window.calls, ElementsAre("focus", "focus"));
}

// The settings hold 15 units to a pixel: 1500 and 3000 load as 100 and 200, and the position 40,
// 20 is stored as 600 and 300. The entry must be written before Form_Load, which reads it.
TEST_F(FrmExportModelTest, TheWindowKeepsItsPositionInTheSettings) {
    Write_Ini("windowpos", "Frm_export", "1500,3000,0,0", Ini_file_path);
    model.Form_Load();
    EXPECT_EQ(window.left, 100);
    EXPECT_EQ(window.top, 200);
    EXPECT_TRUE(model.Loaded());
    window.left = 40;
    window.top = 20;
    model.Unload();
    EXPECT_EQ(Read_Ini("windowpos", "Frm_export", Ini_file_path, ""), "600,300,0,0");
    EXPECT_TRUE(window.hidden);
    EXPECT_FALSE(model.Loaded());
}

TEST_F(FrmExportModelTest, AMouseMoveOverTheWindowResetsTheScreensPointer) {
    model.Form_MouseMove();
    EXPECT_EQ(window.pointer_resets, 1);
}

// The export window connected to the real photo-finish window as the program connects them.
class FrmExportWindowTest : public FinishWindowTest {
protected:
    // The order follows the dependencies: the settings file first, then the recording, the form
    // that uses it, and the heat results that use both. The form and the export window need each
    // other, so they are built first and connected afterwards, before Form_Load runs.
    void SetUp() override {
        FinishWindowTest::SetUp();
        create_settings_file();
        recording.emplace();
        form.emplace(*recording, print);
        heat.emplace(*recording, Lane_Marks(), *form, results_window);
        export_window.emplace(*recording);
        form->Connect(*heat, results_window, companions, companions, *export_window);
        export_window->Connect(*form);
        ASSERT_TRUE(form->Form_Load(""));
    }
    // Takes the windows down in reverse order, the recording last. No event loop runs here to
    // carry out deleteLater, so the pending deletions are delivered by hand while the recording
    // still exists.
    void TearDown() override {
        export_window.reset();
        heat.reset();
        form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        FinishWindowTest::TearDown();
    }
    void open_heat() {
        const std::string path = temp_path("root/Heat7_final.qd2");
        Write_Heat(path, 4);
        form->Open_Recording(path);
        ASSERT_TRUE(recording->File_open());
    }
    // A left click on a control, as the operator gives it.
    static void click(QWidget* control) { Click_Control(control); }

    Print_State print;
    // Stands before the two members that are given it, so that it is constructed first and
    // outlives them.
    std::vector<std::string> companion_calls;
    Recording_Results_Window results_window{companion_calls};
    Recording_Companions companions{companion_calls};
    // Optional, so that SetUp and TearDown decide when each object is built and destroyed.
    std::optional<cls_AVI_handler> recording;
    std::optional<Frm_kanot_2> form;
    std::optional<Heat_Results> heat;
    std::optional<Frm_export> export_window;
};

TEST_F(FrmExportWindowTest, ExportFormShowsAndHidesTheExportWindowWithItsCheckMark) {
    EXPECT_FALSE(export_window->isVisible());
    form->item_export_form->trigger();
    EXPECT_TRUE(export_window->isVisible());
    EXPECT_TRUE(form->item_export_form->isChecked());
    EXPECT_EQ(export_window->windowTitle(), "Export");
    form->item_export_form->trigger();
    EXPECT_FALSE(export_window->isVisible());
    EXPECT_FALSE(form->item_export_form->isChecked());
}

TEST_F(FrmExportWindowTest, TheDebugMenuShowsTheExportWindowClosedByItsFrameAsHidden) {
    form->item_export_form->trigger();
    // Closing by the frame bypasses the menu item, which keeps its check mark until the menu is
    // about to open. The menu is not really opened here, so its signal is sent by hand; after that
    // a trigger shows the window again instead of hiding it.
    export_window->close();
    emit form->menu_debug->aboutToShow();
    EXPECT_FALSE(form->item_export_form->isChecked());
    form->item_export_form->trigger();
    EXPECT_TRUE(export_window->isVisible());
}

TEST_F(FrmExportWindowTest, ThePointsAndTheExportWorkOnThePhotoFinishWindow) {
    open_heat();
    form->item_export_form->trigger();
    form->Slider_play->setValue(2);
    click(export_window->Lbl_inpoint);
    form->Slider_play->setValue(5);
    click(export_window->Lbl_outpoint);
    EXPECT_EQ(export_window->Lbl_inpoint->text(), "2");
    EXPECT_EQ(export_window->Lbl_outpoint->text(), "5");
    // Moves the slider away from the out point, so that the 5 found afterwards can only come from
    // the export.
    form->Slider_play->setValue(1);
    export_window->Cmd_export->click();
    // The last field exported is the one shown, and no picture file is written.
    EXPECT_EQ(form->Slider_play->value(), 5);
    EXPECT_EQ(form->Lbl_frameno->text(), "0005");
    EXPECT_FALSE(std::filesystem::exists(temp_path("root/temp")));
}

TEST_F(FrmExportWindowTest, ClosingTheWindowStoresItsPositionAndUnloadsIt) {
    form->item_export_form->trigger();
    // At 15 units to a pixel, 60 and 80 are stored as 900 and 1200.
    export_window->move(60, 80);
    export_window->close();
    EXPECT_EQ(Read_Ini("windowpos", "Frm_export", Ini_file_path, ""), "900,1200,0,0");
    EXPECT_FALSE(export_window->Model().Loaded());
    // The menu has not been opened since the close, so the item is still ticked and this trigger
    // takes the tick away. Reaching the window for that loads it again without showing it.
    form->item_export_form->trigger();  // unticks: loads it hidden
    EXPECT_TRUE(export_window->Model().Loaded());
    EXPECT_FALSE(export_window->isVisible());
}

}  // namespace
}  // namespace kv::test

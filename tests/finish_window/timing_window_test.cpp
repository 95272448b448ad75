// Timing a heat in the real windows, offscreen: the photo-finish window joined to the results
// window with a generated recording open. The field display's labels, presses on the markers
// with the S key and through the Result menu, the heat ranked in the docked results window, a
// click on a place, Ctrl+1 to 9, the lap label, the key grey of the overlay, the guard of the
// field display, and the export of the timed heat.
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Picture_Box.h"
#include "finish_window/overlay_context.h"
#include "finish_window/overlay_labels.h"
#include "finish_window/press_dispatch.h"
#include "platform/drives.h"
#include "results/Frm_results.h"
#include "results/export_settings.h"
#include "support/error_report.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/text_helpers.h"
#include "support/settings.h"
#include "support/system_queries.h"
#include "support/time_helpers.h"

#include "finish_window_test_fixture.h"
#include "generator/test_pattern.h"
#include "marked_heat_recordings.h"
#include "timing_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>
#include <climits>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::HasSubstr;

// Camera data in every frame: the recording date and time and a shutter of 1/50.
tools::Recording_Spec Heat_Plan_With_Camera_Data(int64_t frames, const tools::Header_Spec& header = Heat_Header()) {
    // A plan for a recording in which the camera's clock stands still while the race time runs on
    // from field to field. A label that mixed up the two sources would show at once.
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(frames, 1, header);
    plan.metadata_for = [](int64_t, int) {
        tools::DV_Metadata metadata;
        metadata.recorded = tools::DV_Date_Time{2010, 6, 12, 10, 31, 40};
        metadata.shutter = 300;
        return std::optional<tools::DV_Metadata>(metadata);
    };
    return plan;
}

// Runs the two real windows on one recording object. Tests act through Qt events, the slider and
// the fake keyboard, clock, drives and dialogs, then read labels, result rows and pixels of the
// grabbed window. The members are optionals so that SetUp and TearDown decide the order in which
// they come and go.
class TimingWindowTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        create_settings_file();
        // The export state outlives a single test, so it is reset both before and after each one.
        Reset_Export_State();
        drives_seam_.emplace(&drives);
        // The windows are built on this recording object, so it is made before them and goes after
        // them.
        recording.emplace();
        program.emplace(*recording);
        window = &program->finish_window;
    }
    // The windows go first, while the recording and the fake drives they use still exist. Objects
    // handed to deleteLater are then deleted by force, as no event loop runs here to do it, and
    // only after that are the recording and the drives taken away.
    void TearDown() override {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        drives_seam_.reset();
        Reset_Export_State();
        FinishWindowTest::TearDown();
    }

    // The program's start with the recording on the command line, the window shown.
    Frm_kanot_2& load(const std::string& path) {
        // The path goes in quoted, as on a real command line, and Form_Load opens it. Handling the
        // pending events afterwards lets the window be laid out and painted before a test reads
        // from it.
        EXPECT_TRUE(window->Form_Load("\"" + path + "\""));
        window->show();
        QApplication::processEvents();
        EXPECT_TRUE(recording->File_open());
        return *window;
    }
    std::string write(const tools::Recording_Spec& plan, const std::string& name = "heat.qd2") {
        const std::string path = temp_path("root/" + name);
        tools::Write_QD_Recording(path, plan);
        return path;
    }
    std::string label(QLabel* text) const { return text->text().toStdString(); }

    // Both events are delivered directly, so what the press causes is done when this returns. The
    // release carries NoButton as the state, since the button is already up by then.
    void click_picture(Qt::MouseButton button, QPointF at) {
        QWidget* picture = window->Picture_large;
        QMouseEvent press(QEvent::MouseButtonPress, at, picture->mapToGlobal(at), button, button, Qt::NoModifier);
        QApplication::sendEvent(picture, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, picture->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(picture, &release);
    }
    // Positions are in pixels of the 720 by 576 picture; lane 4, for example, lies at (100, 60 +
    // 80 * 4) = (100, 380).
    QPointF marker(int lane) const { return {Marker_X(lane), Marker_Y(lane)}; }
    // An S-press with the left button on the lane's marker.
    void s_click(int lane) {
        // The key has to be down while the press is handled, because that is what makes the press
        // time a lane. It is let go again so that later clicks are plain ones.
        keys.press(Attach_Key);
        click_picture(Qt::LeftButton, marker(lane));
        keys.release(Attach_Key);
    }
    // A right press on the lane's marker; the entry of the Result menu is chosen once it is up.
    void choose_from_result_menu(int lane, const char* entry) {
        // The press on the picture is expected to return only after the menu has closed, so the
        // choice must be queued beforehand: the zero timer fires once the menu's own event loop
        // runs. Triggering an action does not close the menu, hence the close(), without which the
        // press would not return. This order also keeps was_up alive for the lambda that refers to
        // it.
        bool was_up = false;
        QTimer::singleShot(0, window, [this, entry, &was_up] {
            QMenu* menu = window->menu_result;
            was_up = menu->isVisible();
            if (QAction* action = menu->findChild<QAction*>(entry)) action->trigger();
            menu->close();
        });
        click_picture(Qt::RightButton, marker(lane));
        EXPECT_TRUE(was_up) << entry;
    }
    void step_to(int field) {
        // QSlider reports only a change of value, so stepping to the field already shown draws
        // nothing again.
        window->Slider_play->setValue(field);
        QApplication::processEvents();
    }
    void key_on_slider(int key, Qt::KeyboardModifiers modifiers) {
        // Sent to the slider itself, so it does not matter which widget has the focus.
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(window->Slider_play, &press);
    }
    // The field picture as the screen shows it: grabbed from the window.
    QImage shown_picture() const {
        // Grabbing the whole window also catches widgets lying on top of the picture. The
        // picture's corner is mapped to window coordinates to cut out just its area.
        const QImage whole = window->grab().toImage();
        const QPoint at = window->Picture_large->mapTo(window, QPoint(0, 0));
        return whole.copy(QRect(at, window->Picture_large->size()));
    }
    // Counts exact matches only. QRect's bottom() and right() are the last row and column inside
    // the area, hence the <=. The area must lie within the image.
    static int count_pixels(const QImage& image, const QRect& area, const QColor& colour) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (QColor(image.pixel(x, y)) == colour) ++count;
        return count;
    }
    // Copies the rows from top to bottom, blank ones included, so a whole table can be compared at
    // once.
    std::vector<Result_Row> shown_rows() const {
        std::vector<Result_Row> rows;
        const Frm_results& form = program->results_window;
        for (int16_t i = 0; i < form.Row_Count(); ++i) rows.push_back(form.Row(i));
        return rows;
    }
    Frm_results& results_window() { return program->results_window; }

    std::optional<cls_AVI_handler> recording;
    std::optional<Program_Windows> program;
    Frm_kanot_2* window = nullptr;
    platform::FakeDrives drives;

private:
    std::optional<platform::ScopedSeam<platform::Drives>> drives_seam_;
};

TEST_F(TimingWindowTest, TheFieldDisplayShowsCameraClockShutterFieldAndTimes) {
    Frm_kanot_2& form = load(write(Heat_Plan_With_Camera_Data(30)));
    // No result yet: the first field, and the delta time counts from it.
    EXPECT_EQ(form.Slider_play->value(), 1);
    // Field 1 lies 9990 ms after the start, shown as 00:09,99 with a leading blank. The camera's
    // date and time come from the recording's metadata and have no part in that.
    EXPECT_EQ(label(form.Lbl_cam_time), "2010-06-12 10:31:40");
    EXPECT_EQ(label(form.Lbl_exp_time), "1/50");
    EXPECT_EQ(label(form.Lbl_frameno), "0001");
    EXPECT_EQ(label(form.Lbl_elapsed_time), " 00:09,99");
    EXPECT_EQ(label(form.Lbl_delta_time), " 00:00,00");

    step_to(2);  // the second field of the frame: 20 ms later
    EXPECT_EQ(label(form.Lbl_frameno), "0002");
    EXPECT_EQ(label(form.Lbl_elapsed_time), " 00:10,01");
    EXPECT_EQ(label(form.Lbl_delta_time), " 00:00,02");

    step_to(3);
    // Releasing the button over the delta label makes the shown field the new reference: field 3
    // lies at 9990 + 2 * 20 = 10030 ms.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), form.Lbl_delta_time->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(form.Lbl_delta_time, &release);
    EXPECT_EQ(form.State().Delta_Reference_Time, 10030);
    EXPECT_EQ(label(form.Lbl_delta_time), " 00:00,00");
    step_to(2);  // before the reference
    // Field 2 lies 20 ms before the reference. A time before it is shown as dashes, not as a
    // negative number, and the elapsed time is not affected.
    EXPECT_EQ(label(form.Lbl_delta_time), "---");
    EXPECT_EQ(label(form.Lbl_elapsed_time), " 00:10,01");
}

TEST_F(TimingWindowTest, AFieldWithoutACaptureRecordShowsNoRaceTime) {
    tools::Recording_Spec plan = Heat_Plan_With_Camera_Data(10);
    // The clock is copied because the lambda goes into the plan itself and should not refer back
    // to it.
    const tools::Capture_Clock heat_clock = plan.clock;
    plan.record_for = [heat_clock](int64_t frame, int) -> std::optional<tools::Capture_Record> {
        if (frame == 3) return std::nullopt;
        return heat_clock.Record(frame);
    };
    Frm_kanot_2& form = load(write(plan));
    // Each frame holds two fields, so frame 3 has the fields 5 and 6. Without a capture record
    // both race-time labels are blank, while the field number and the camera's data still show.
    step_to(5);  // frame 3
    EXPECT_EQ(label(form.Lbl_frameno), "0005");
    EXPECT_EQ(label(form.Lbl_elapsed_time), "");
    EXPECT_EQ(label(form.Lbl_delta_time), "");
    EXPECT_EQ(label(form.Lbl_exp_time), "1/50");  // the camera's data is there all the same
    // Field 7 lies at 9990 + 6 * 20 = 10110 ms: a gap in the records does not shift the times
    // after it.
    step_to(7);
    EXPECT_EQ(label(form.Lbl_elapsed_time), " 00:10,11");
}

TEST_F(TimingWindowTest, AHeatTimedOnTheMarkersIsRankedInTheDockedResultsWindow) {
    const std::string path = write(Heat_Plan_With_Camera_Data(30));
    Frm_kanot_2& form = load(path);
    Frm_results& results = results_window();
    ASSERT_TRUE(results.Model().Loaded());
    EXPECT_TRUE(results.isVisible());
    EXPECT_EQ(results.x(), form.Right_Edge());

    // Field 21 lies at 9990 + 20 * 20 = 10390 ms, the time given to both lanes pressed on it.
    step_to(21);
    const QRect corner = Place_String_Rect(720, 576);
    // The place number is drawn in white, and the picture may hold white there already, so the
    // test looks at the increase.
    const int white_before = count_pixels(shown_picture(), corner, Qt::white);
    s_click(4);
    EXPECT_EQ(form.Slider_play->value(), 21);
    EXPECT_GT(count_pixels(shown_picture(), corner, Qt::white), white_before + 200);  // the place number
    // Both lanes get the same race time, and the click time decides the tie. The fake clock is
    // moved on so that lane 2's click is clearly the later one.
    clock.advance(700);
    s_click(2);  // the same field, clicked later: the worse place of the tie
    step_to(25);
    s_click(1);
    // A status needs no finish time. Lanes that have one still take a place, after the lanes with
    // a time.
    choose_from_result_menu(3, "item_set_disq");
    choose_from_result_menu(5, "item_set_did_not_start");
    choose_from_result_menu(6, "item_set_did_not_finish");
    // The next field drawn leaves the place number behind.
    step_to(26);
    EXPECT_EQ(count_pixels(shown_picture(), corner, Qt::white), 0);

    // Field 25 lies at 10470 ms, 80 ms behind the winner, so lane 1 shows +0,08. Rows with a
    // status have no difference.
    std::vector<Result_Row> expected = {
        {"1", "4", " 00:10,39", "+0,00"}, {"2", "2", " 00:10,39", "+0,00"}, {"3", "1", " 00:10,47", "+0,08"},
        {"4", "3", "DSQ", ""},            {"5", "5", "DNS", ""},            {"6", "6", "DNF", ""},
    };
    // The table always has 12 rows here; the six added ones are blank.
    expected.resize(12);
    EXPECT_EQ(shown_rows(), expected);
    EXPECT_EQ(results.Lbl_heat->text(), "Final A");
    // The first boat's finish is the delta reference.
    EXPECT_EQ(form.State().Delta_Reference_Time, 10390);

    // Every change is in the file: closed and opened again, the heat is the same.
    form.item_close->trigger();
    // Closing empties the table and the heat's name, so the rows seen after reopening can only
    // have been read back from the file.
    EXPECT_EQ(shown_rows(), std::vector<Result_Row>(12));
    EXPECT_EQ(results.Lbl_heat->text(), "");
    form.Open_Recording(path);
    EXPECT_EQ(shown_rows(), expected);
    // Opening shows the winner's finish field.
    EXPECT_EQ(form.Slider_play->value(), 21);
}

TEST_F(TimingWindowTest, APlaceClickAndCtrlDigitsJumpToTheFinishFields) {
    // Each lane is given its race time, click time and finish field. Time and field have to agree:
    // 21, 25 and 29 lie at 10390, 10470 and 10550 ms. The disqualified lane has 0 for its field.
    tools::Header_Spec header = Heat_Header();
    header.heats[0].lanes[2] = {10390, 500, 21};
    header.heats[0].lanes[5] = {10470, 600, 25};
    header.heats[0].lanes[3] = {10550, 700, 29};
    header.heats[0].lanes[6] = {Status_DSQ, 800, 0};
    Frm_kanot_2& form = load(write(Heat_Plan_With_Camera_Data(30, header)));
    EXPECT_EQ(form.Slider_play->value(), 21);  // the winner's finish

    Frm_results& results = results_window();
    // The labels count from 0, so index 1 is the second place. The press alone makes the jump; no
    // release is sent.
    QLabel* second = results.Lbl_result_rank[1];
    const QPointF at(second->rect().center());
    QMouseEvent press(QEvent::MouseButtonPress, at, second->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(second, &press);
    EXPECT_EQ(form.Slider_play->value(), 25);
    EXPECT_EQ(label(form.Lbl_frameno), "0025");
    EXPECT_GT(count_pixels(shown_picture(), Place_String_Rect(720, 576), Qt::white), 200);

    // The digit is the place, not the lane: third is lane 3 with field 29.
    key_on_slider(Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(form.Slider_play->value(), 29);
    EXPECT_EQ(label(form.Lbl_frameno), "0029");
    key_on_slider(Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(form.Slider_play->value(), 21);
    // The fourth place has no finish field to go to, so the slider ends at the first field, 1.
    key_on_slider(Qt::Key_4, Qt::ControlModifier);  // DSQ: no finish field
    EXPECT_EQ(form.Slider_play->value(), 1);
    // The slider keeps its own keys.
    key_on_slider(Qt::Key_Right, Qt::NoModifier);
    EXPECT_EQ(form.Slider_play->value(), 2);
    EXPECT_EQ(label(form.Lbl_frameno), "0002");
}

TEST_F(TimingWindowTest, APressOnTheLaneResultBoxCountsAsAPressOnThePictureBelowIt) {
    const std::string path = write(Heat_Plan_With_Camera_Data(30));
    Frm_kanot_2& form = load(path);
    step_to(21);
    // The box covers part of the picture, and its mouse positions are its own and in twips. 50 and
    // 20 pixels inside a box at (50, 200) make (100, 220), the marker of lane 2 at 60 + 80 * 2.
    form.Pict_lane_result->move(50, 200);
    keys.press(Attach_Key);
    form.Pict_lane_result_MouseDown(vbLeftButton, 0, 50 * 15, 20 * 15);  // twips of the box: (100, 220) in the picture
    keys.release(Attach_Key);
    EXPECT_EQ(form.Model().Results.Lane_Results(2).Result_Time, 10390);
    EXPECT_EQ(results_window().Row(0).lane, "2");
}

TEST_F(TimingWindowTest, TheResultsWindowFollowsMinimisingAndRestoring) {
    Frm_kanot_2& form = load(write(Heat_Plan_With_Camera_Data(3)));
    Frm_results& results = results_window();
    ASSERT_TRUE(results.isVisible());
    form.showMinimized();
    // The change of window state reaches the form as an event, so pending events are handled
    // before the results window is looked at.
    QApplication::processEvents();
    EXPECT_FALSE(results.isVisible());
    form.showNormal();
    QApplication::processEvents();
    EXPECT_TRUE(results.isVisible());
    // Restoring docks the results window again as well as showing it.
    EXPECT_EQ(results.x(), form.Right_Edge());
}

TEST_F(TimingWindowTest, TheLapCountShowsAsALabelInTheOverlay) {
    // The lower right corner of the 720 by 576 picture: columns 540 to 719, rows 530 to 575.
    const QRect lap_area(540, 530, 180, 46);
    {
        tools::Recording_Spec plan = Heat_Plan_With_Camera_Data(5);
        // The count is set on the capture clock, which makes the record stored with each frame.
        plan.clock.lap_count = 3;
        load(write(plan, "laps.qd2"));
        const QImage shown = shown_picture();
        EXPECT_GT(count_pixels(shown, lap_area, QColor(0, 255, 0)), 50);  // the green text
        EXPECT_GT(count_pixels(shown, lap_area, Qt::white), 200);         // on its white label
    }
    // Opened in the same window straight after the recording with laps, so a label left behind in
    // the overlay would be counted below.
    window->Open_Recording(write(Heat_Plan_With_Camera_Data(5), "no laps.qd2"));
    const QImage shown = shown_picture();
    EXPECT_EQ(count_pixels(shown, lap_area, QColor(0, 255, 0)), 0);
    EXPECT_EQ(count_pixels(shown, lap_area, Qt::white), 0);
}

TEST_F(TimingWindowTest, AKeyGreyOverlayPixelLeavesTheFieldAndAnyOtherCoversIt) {
    load(write(Heat_Plan_With_Camera_Data(5)));
    // The three pixels are the exact key grey, a grey one step off in blue, and black. Only an
    // exact match lets the field through.
    Overlay_Context().Set_Pixel(650, 20, RGB(128, 128, 128));
    Overlay_Context().Set_Pixel(652, 20, RGB(128, 128, 129));
    Overlay_Context().Set_Pixel(654, 20, RGB(0, 0, 0));
    // Drawing another field puts the overlay and the picture together again, with the pixels just
    // set.
    step_to(3);
    const QImage shown = shown_picture();
    // The field's own colour has been through the video coding and is only close to the pattern,
    // while overlay pixels must come out exactly. Field 3 is the first field of its frame, hence
    // the first field's colour.
    EXPECT_TRUE(Near(shown.pixel(650, 20), tools::test_pattern::Field_1_Colour));
    EXPECT_EQ(QColor(shown.pixel(652, 20)), QColor(128, 128, 129));
    EXPECT_EQ(QColor(shown.pixel(654, 20)), QColor(0, 0, 0));
}

// An error report that lets the events through while it shows, as the report window does.
class Event_Letting_Error_View final : public ErrorReportView {
public:
    // Run from inside show_report_window, that is, while the code that reported the error has not
    // yet returned.
    std::function<void()> while_shown;
    std::vector<std::string> reports;
    void show_report_window() override {
        if (while_shown) while_shown();
    }
    void set_report_text(const std::string& text) override {
        text_ = text;
        reports.push_back(text);
    }
    std::string report_text() const override { return text_; }

private:
    std::string text_;
};

TEST_F(TimingWindowTest, AFieldRequestedWhileOneIsDrawnIsNotDrawnAndTheGuardIsClearedAfterAnError) {
    Frm_kanot_2& form = load(write(Heat_Plan_With_Camera_Data(10)));
    // Declared before the seam that points to it, so it outlives the seam.
    Event_Letting_Error_View view;
    platform::ScopedSeam<ErrorReportView> seam(&view);
    std::vector<std::string> shown_during_report;
    // Asks for field 7 in the middle of the failed drawing of field 3. The label read afterwards
    // tells whether that request was carried out.
    view.while_shown = [&] {
        form.Set_Slider_Value(7);
        form.Slider_play_Scroll();
        shown_during_report.push_back(label(form.Lbl_frameno));
    };
    // A delta reference that the field's time cannot be counted from: the race-time labels
    // fail while the field is drawn.
    form.State().Delta_Reference_Time = INT32_MIN;
    // Field 3 lies at 10030 ms, and taking INT32_MIN from it goes beyond 32 bits. The field number
    // is set before the race-time labels fail, so it already reads 0003.
    form.Set_Slider_Value(3);
    form.Slider_play_Scroll();
    // A nested drawing would have met the same bad reference and left a second report.
    ASSERT_EQ(view.reports.size(), 1u);
    EXPECT_THAT(view.reports[0], HasSubstr("Update_frame_time of Form frm_kanot_2"));
    EXPECT_EQ(shown_during_report, std::vector<std::string>{"0003"});  // the nested request drew nothing

    view.while_shown = nullptr;
    form.State().Delta_Reference_Time = 0;
    // The same request that drew nothing during the report now goes through, which shows that the
    // guard does not stay set after an error.
    form.Set_Slider_Value(7);
    form.Slider_play_Scroll();
    EXPECT_EQ(label(form.Lbl_frameno), "0007");
    EXPECT_EQ(label(form.Lbl_elapsed_time), " 00:10,11");
}

TEST_F(TimingWindowTest, TheTimedHeatIsExportedAsCsvAndXmlIntoTheChosenShare) {
    // The export folder lies one level below the mounted share. The remote text further down is
    // the share's own name, without this last level added.
    const std::string folder = temp_path("root/share/results");
    std::filesystem::create_directories(folder);
    drives.mount(temp_path("root/share"), platform::Drive_Type::Network, "//office/results");
    load(write(Heat_Plan_With_Camera_Data(30), "K1_heat7_2010.qd2"));
    step_to(21);
    // Lane 2 is pressed first here and so gets the first place of the tie, the reverse of the
    // ranking test.
    s_click(2);
    s_click(4);
    step_to(25);
    s_click(1);
    choose_from_result_menu(3, "item_set_disq");

    Frm_results& results = results_window();
    // The answer has to be ready before the click, since the folder dialog is asked for while the
    // click is handled.
    dialogs.answer_folder(folder);
    QMouseEvent click(QEvent::MouseButtonRelease, QPointF(2, 2), results.Lbl_export_folder->mapToGlobal(QPointF(2, 2)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(results.Lbl_export_folder, &click);
    // The choice is written to the settings file at once, not only when something is exported.
    EXPECT_EQ(Read_Ini("Canoe", "export_folder", Ini_file_path, ""), folder);
    EXPECT_EQ(results.Lbl_export_folder->text().toStdString(), folder);
    EXPECT_EQ(results.Text_remote->text().toStdString(), "//office/results");

    results.Opt_exp_format[1]->click();
    results.Cmd_export->click();
    const std::string csv_path = folder + "/KV_Result_HeatFinal A.csv";
    // Times lose the leading blank they have in the window. The disqualified lane's line ends
    // after its status, with no field for a difference, and a line with "end" closes the file. The
    // computer's name is asked for because it varies with the machine.
    EXPECT_EQ(Read_File_Bytes(csv_path), "Test Regatta;Final A;10-06-12 10:31:40;" + Get_Computer_Name() +
                                             "\r\n"
                                             "1;2;00:10,39;+0,00\r\n"
                                             "2;4;00:10,39;+0,00\r\n"
                                             "3;1;00:10,47;+0,08\r\n"
                                             "4;3;DSQ\r\n"
                                             "end\r\n");
    EXPECT_EQ(results.Text_export_mess->toPlainText().toStdString(), "Exported results to file:\n" + csv_path);
    // Puts away the message of the first export before the second one is started.
    results.Cmd_result_export_OK->click();

    results.Opt_exp_format[2]->click();
    EXPECT_EQ(Read_Ini("Canoe", "expformat", Ini_file_path, ""), "2");
    results.Cmd_export->click();
    // This name carries Heat7, whereas the CSV file is named after the heat's name, Final A.
    const std::string xml_path = folder + "/KV_Result_Heat7.xml";
    const std::string xml = Read_File_Bytes(xml_path);
    EXPECT_THAT(xml, HasSubstr("<event>Test Regatta</event>"));
    EXPECT_THAT(xml, HasSubstr("<racetype>course</racetype>"));
    EXPECT_THAT(xml, HasSubstr("<heat id=\"Final A\" name=\"\" start_time=\"10:30:00,00\"/>"));
    EXPECT_THAT(xml, HasSubstr("<result id=\"Final A\">"));
    EXPECT_THAT(xml, HasSubstr("<competitor nbr=\"2\"><elapsed_time>00:10,39</elapsed_time><delta_time>+0,00</delta_time>"
                               "<place>1</place></competitor>"));
    EXPECT_THAT(xml, HasSubstr("<competitor nbr=\"1\"><elapsed_time>00:10,47</elapsed_time><delta_time>+0,08</delta_time>"
                               "<place>3</place></competitor>"));
    // Place follows directly on DSQ in this text, so a delta_time element for a lane without a
    // time would fail the check.
    EXPECT_THAT(xml, HasSubstr("<competitor nbr=\"3\"><elapsed_time>DSQ</elapsed_time><place>4</place></competitor>"));
    EXPECT_EQ(results.Text_export_mess->toPlainText().toStdString(), "Exported results to file:\n" + xml_path);
}

}  // namespace
}  // namespace kv::test

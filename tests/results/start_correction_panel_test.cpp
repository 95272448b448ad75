// The start-time correction panel of the results window, driven through its logic on
// recordings made by the test: selecting a step, holding an arrow button, storing on release,
// the reset, and what happens when the file cannot take the correction or the recording goes
// away during a hold.
#include "platform/system_colours.h"
#include "support/error_report.h"
#include "support/globals.h"
#include "support/mouse_buttons.h"
#include "support/time_helpers.h"

#include "results_model_fixture.h"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <limits>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int16_t Up = 0;
constexpr int16_t Down = 1;
constexpr int16_t Hours = 0, Minutes = 1, Seconds = 2, Hundredths = 3;
// The recorded start of every heat here: 10:00:00.00.
constexpr int32_t Recorded_Start = 36000000;
const Colour_Ref Orange = RGB(255, 128, 0);

// Two boats: lane 2 in 2:05.00, lane 4 in 2:07.30.
Heat_Plan Two_Boats(int32_t correction = 0) {
    Heat_Plan plan;
    plan.lanes = {{2, 125000, 300, 2}, {4, 127300, 400, 3}};
    plan.correction = correction;
    return plan;
}

class StartCorrectionPanelTest : public FrmResultsModelTest {
protected:
    // The button face of the application's palette: an unselected correction digit.
    const Colour_Ref Face = platform::GetSysColor(15);

    // The recording opened as the photo-finish window opens it: the recorded start set, the
    // heat ranked (which loads and shows the correction), the recorded start shown.
    std::string open_heat(const Heat_Plan& plan, const std::string& name = "heat.qd2") {
        const std::string path = Write_Heat_Recording(temp_path(name), plan);
        open_file(path);
        return path;
    }
    void open_file(const std::string& path) {
        EXPECT_TRUE(recording().Open_File(path));
        if (!model().Loaded()) model().Form_Load();
        model().orig_Start_Local_Time = Recorded_Start;
        heat().Complete_Result_Array();
        model().Display_Original_Start_Time();
    }
    // Presses arrow `button`; the release comes in events pass `release_at` (none: 0), and
    // `during(pass)` runs in every pass before it.
    void hold(int16_t button, int release_at, const std::function<void(int)>& during = {}) {
        int pass = 0;
        window.on_events = [&, button, release_at] {
            ++pass;
            if (during) during(pass);
            if (pass == release_at) model().Cmd_time_MouseUp(button, vbLeftButton, 0, 0, 0);
        };
        model().Cmd_time_MouseDown(button, vbLeftButton, 0, 0, 0);
        window.on_events = nullptr;
        passes = pass;
    }
    void release(int16_t button) { model().Cmd_time_MouseUp(button, vbLeftButton, 0, 0, 0); }

    // Heat 1's correction and the header's update time as the file holds them.
    static int32_t Stored_Correction(const std::string& path) {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        return reader.Heat_Start_Correction(1);
    }
    static std::string Stored_Update_Time(const std::string& path) {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        return reader.Header_Document().Update_Time();
    }
    Time_Row_Digits shown(const std::string& row) { return window.time_labels[row]; }

    int passes = 0;
};

TEST_F(StartCorrectionPanelTest, ARecordingOpensWithItsStartAndStoredCorrectionShown) {
    open_heat(Two_Boats(-62500));
    EXPECT_EQ(heat().Compensate_Mill, -62500);
    EXPECT_EQ(shown("Lbl_hms"), (Time_Row_Digits{"10", "00", "00", "00"}));
    EXPECT_EQ(shown("Lbl_hms_correction"), (Time_Row_Digits{"00", "01", "02", "50"}));
    EXPECT_EQ(window.correction_fore, RGB(255, 0, 0));
    EXPECT_TRUE(window.minus_visible);
    EXPECT_EQ(model().Corrected_Start_Local_Time, Recorded_Start - 62500);
    EXPECT_EQ(shown("Lbl_hms_corrected"), (Time_Row_Digits{"09", "58", "57", "50"}));
    // The rows count from the corrected start: an earlier start makes every time longer.
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000 + 62500, false));
}

TEST_F(StartCorrectionPanelTest, AClickOnACorrectionDigitSelectsItsStep) {
    open_heat(Two_Boats());
    model().Lbl_hms_correction_Click(Seconds);
    EXPECT_EQ(model().Correction_Step, 1000);
    EXPECT_EQ(window.correction_back, (std::array<Colour_Ref, 4>{Face, Face, Orange, Face}));
    model().Lbl_hms_correction_Click(Hours);
    EXPECT_EQ(model().Correction_Step, 3600000);
    EXPECT_EQ(window.correction_back, (std::array<Colour_Ref, 4>{Orange, Face, Face, Face}));

    // A click on a start time or a press on the correction frame clears the selection.
    model().Lbl_hms_Click(Minutes);
    EXPECT_EQ(model().Correction_Step, 0);
    EXPECT_EQ(window.correction_back, (std::array<Colour_Ref, 4>{Face, Face, Face, Face}));
    model().Lbl_hms_correction_Click(Hundredths);
    model().Frm_correction_MouseDown();
    EXPECT_EQ(model().Correction_Step, 0);

    // The selection survives opening another recording.
    model().Lbl_hms_correction_Click(Minutes);
    open_heat(Two_Boats(500), "other.qd2");
    EXPECT_EQ(model().Correction_Step, 60000);
}

TEST_F(StartCorrectionPanelTest, AShortClickIsOneStepStoredOnRelease) {
    const std::string path = open_heat(Two_Boats());
    model().Lbl_hms_correction_Click(Minutes);
    hold(Up, 1);
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(clock.slept(), 200u);
    EXPECT_EQ(heat().Compensate_Mill, 60000);
    EXPECT_EQ(Stored_Correction(path), 60000);
    EXPECT_EQ(shown("Lbl_hms_correction"), (Time_Row_Digits{"00", "01", "00", "00"}));
    EXPECT_EQ(window.correction_fore, RGB(0, 0, 255));
    EXPECT_FALSE(window.minus_visible);
    EXPECT_EQ(shown("Lbl_hms_corrected"), (Time_Row_Digits{"10", "01", "00", "00"}));
    // A later start makes every time shorter.
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000 - 60000, false));
    EXPECT_EQ(window.rows[1].time, Display_Mill_Time(127300 - 60000, false));

    hold(Down, 1);
    hold(Down, 1);
    EXPECT_EQ(Stored_Correction(path), -60000);
    EXPECT_TRUE(window.minus_visible);
    EXPECT_EQ(window.correction_fore, RGB(255, 0, 0));
}

// The hours button held for six repetitions: one hour at the press and one after each pause of
// 200, 150, 100, 50 and 50 ms; the release comes in the sixth pass, after a pause of 50 ms.
// Neither the file nor the rows change before the release.
TEST_F(StartCorrectionPanelTest, AHeldButtonRepeatsFasterAndFaster) {
    const std::string path = open_heat(Two_Boats());
    const std::string rows_before = window.rows[0].time;
    model().Lbl_hms_correction_Click(Hours);
    std::vector<uint32_t> ticks{clock.tick_ms()};
    std::vector<int32_t> shown_hours;
    hold(Up, 6, [&](int pass) {
        ticks.push_back(clock.tick_ms());
        if (pass > 1) shown_hours.push_back(std::stoi(shown("Lbl_hms_correction")[0]));
        if (pass == 3) {
            EXPECT_EQ(Stored_Correction(path), 0);
            EXPECT_EQ(window.rows[0].time, rows_before);
        }
    });
    std::vector<uint32_t> pauses;
    for (size_t i = 1; i < ticks.size(); ++i) pauses.push_back(ticks[i] - ticks[i - 1]);
    EXPECT_THAT(pauses, ElementsAre(200, 150, 100, 50, 50, 50));
    EXPECT_THAT(shown_hours, ElementsAre(1, 2, 3, 4, 5));
    EXPECT_EQ(heat().Compensate_Mill, 6 * 3600000);
    EXPECT_EQ(Stored_Correction(path), 6 * 3600000);
    EXPECT_EQ(shown("Lbl_hms_corrected"), (Time_Row_Digits{"16", "00", "00", "00"}));
    EXPECT_FALSE(model().Time_Button_Held);
}

TEST_F(StartCorrectionPanelTest, WithoutAStepTheReleaseStillStoresAndRefillsTheRows) {
    const std::string path = open_heat(Two_Boats(230));
    const std::string written_before = Stored_Update_Time(path);
    clock.set_now(QDateTime(QDate(2011, 6, 5), QTime(14, 30, 0)));
    window.rows[0] = Result_Row{};
    hold(Down, 2);
    EXPECT_EQ(heat().Compensate_Mill, 230);
    EXPECT_EQ(Stored_Correction(path), 230);
    EXPECT_NE(Stored_Update_Time(path), written_before);
    EXPECT_EQ(Stored_Update_Time(path), General_Date_Time(clock.now()));
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000 - 230, false));
}

TEST_F(StartCorrectionPanelTest, ARightClickOnACorrectionDigitResetsAndStores) {
    const std::string path = open_heat(Two_Boats(-62500));
    model().Lbl_hms_correction_Click(Seconds);
    model().Lbl_hms_correction_MouseDown(Minutes, vbLeftButton, 0, 0, 0);  // only the right button resets
    EXPECT_EQ(heat().Compensate_Mill, -62500);

    model().Lbl_hms_correction_MouseDown(Minutes, vbRightButton, 0, 0, 0);
    EXPECT_EQ(heat().Compensate_Mill, 0);
    EXPECT_EQ(model().Correction_Step, 0);
    EXPECT_EQ(window.correction_back, (std::array<Colour_Ref, 4>{Face, Face, Face, Face}));
    EXPECT_EQ(shown("Lbl_hms_correction"), (Time_Row_Digits{"00", "00", "00", "00"}));
    EXPECT_FALSE(window.minus_visible);
    EXPECT_EQ(shown("Lbl_hms_corrected"), shown("Lbl_hms"));
    EXPECT_EQ(Stored_Correction(path), 0);
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000, false));
}

TEST_F(StartCorrectionPanelTest, WithoutARecordingTheButtonsDigitsAndResetDoNothing) {
    model().Form_Load();
    heat().Compensate_Mill = 700;
    window.on_events = [] { ADD_FAILURE() << "no hold without a recording"; };
    model().Lbl_hms_correction_Click(Hours);
    model().Cmd_time_MouseDown(Up, vbLeftButton, 0, 0, 0);
    model().Cmd_time_MouseUp(Up, vbLeftButton, 0, 0, 0);
    model().Lbl_hms_correction_MouseDown(Hours, vbRightButton, 0, 0, 0);
    EXPECT_EQ(heat().Compensate_Mill, 700);
    EXPECT_EQ(model().Correction_Step, 0);
    EXPECT_EQ(window.correction_back, (std::array<Colour_Ref, 4>{}));
    EXPECT_THAT(window.time_labels, IsEmpty());
}

// Mend: a correction that the file cannot take is not kept on the screen alone. The operator is
// told, and the panel and the rows go back to what the file holds.
TEST_F(StartCorrectionPanelTest, AReadOnlyRecordingKeepsShowingWhatTheFileHolds) {
    const std::string path = Write_Heat_Recording(temp_path("heat.qd2"), Two_Boats(230));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string bytes_before = Read_File_Bytes(path);
    open_file(path);
    ASSERT_TRUE(recording().Read_only());
    model().Lbl_hms_correction_Click(Seconds);
    dialogs.answer_message("Can\u00B4t alter this file, it is Read only!", platform::vbOK);
    hold(Up, 3);
    EXPECT_EQ(heat().Compensate_Mill, 230);
    EXPECT_EQ(recording().Heat_Start_Correction(1), 230);
    EXPECT_EQ(shown("Lbl_hms_correction"), (Time_Row_Digits{"00", "00", "00", "23"}));
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000 - 230, false));
    EXPECT_EQ(Read_File_Bytes(path), bytes_before);
    EXPECT_THAT(take_error_reports(), IsEmpty());

    // Releasing without a change has nothing to tell.
    model().Deselect_Correction_Items();
    hold(Up, 1);
    EXPECT_EQ(Read_File_Bytes(path), bytes_before);
}

TEST_F(StartCorrectionPanelTest, AHeaderThatCannotBeWrittenKeepsShowingWhatTheFileHolds) {
    const std::string path = open_heat(Two_Boats(230));
    // A heat comment that leaves no room for the header before the frames.
    recording().Heat_comment(1, std::string(200000, 'x'));
    model().Lbl_hms_correction_Click(Minutes);
    dialogs.answer_message("The header does not fit into the file*", platform::vbOK)
        .answer_message("The start correction could not be written into the file.*", platform::vbOK);
    hold(Down, 2);
    EXPECT_EQ(heat().Compensate_Mill, 230);
    EXPECT_EQ(recording().Heat_Start_Correction(1), 230);
    EXPECT_EQ(shown("Lbl_hms_correction"), (Time_Row_Digits{"00", "00", "00", "23"}));
    EXPECT_EQ(window.rows[0].time, Display_Mill_Time(125000 - 230, false));
    EXPECT_EQ(Stored_Correction(path), 230);
}

// Mend: the hold lets events through, and there the recording can go away. The hold ends at
// once and its release stores nothing: not into a recording opened meanwhile, not even into the
// same file opened again.
TEST_F(StartCorrectionPanelTest, AHoldWhoseRecordingGoesAwayEndsAndStoresNothing) {
    struct Case {
        const char* name;
        // Takes the recording away; the file open afterwards, if any.
        std::function<std::string(const std::string& first)> away;
    };
    const Case cases[] = {
        {"another recording opened", [this](const std::string&) { return open_heat(Two_Boats(500), "other.qd2"); }},
        {"the same file opened again",
         [this](const std::string& first) {
             open_file(first);
             return first;
         }},
        {"the recording closed",
         [this](const std::string&) {
             recording().Close_File();
             model().Clear_Heat_Data();
             return std::string();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first = open_heat(Two_Boats(), std::string(c.name) + ".qd2");
        model().Lbl_hms_correction_Click(Hours);
        const int32_t before_away = heat().Compensate_Mill;
        std::string now_open;
        std::string bytes_now_open;
        hold(Up, 0, [&](int pass) {
            if (pass != 2) return;
            now_open = c.away(first);
            if (!now_open.empty()) bytes_now_open = Read_File_Bytes(now_open);
        });
        EXPECT_EQ(passes, 2);
        EXPECT_EQ(before_away, 0);
        const int32_t shown_after = heat().Compensate_Mill;
        release(Up);
        EXPECT_EQ(heat().Compensate_Mill, shown_after);
        EXPECT_EQ(Stored_Correction(first), 0);
        if (!now_open.empty()) { EXPECT_EQ(Read_File_Bytes(now_open), bytes_now_open); }
    }
}

TEST_F(StartCorrectionPanelTest, AHoldEndsWhenTheProgramIsExiting) {
    const std::string path = open_heat(Two_Boats());
    model().Lbl_hms_correction_Click(Seconds);
    hold(Up, 0, [&](int) { Exiting = true; });
    Exiting = false;
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(heat().Compensate_Mill, 1000);
    EXPECT_EQ(Stored_Correction(path), 0);
}

// Mend: a step that would take the correction or the corrected start beyond 32 bits stops the
// repetition with a report; the correction keeps its last value and the release stores it.
TEST_F(StartCorrectionPanelTest, AStepBeyondThirtyTwoBitsStopsTheHoldWithAReport) {
    const int32_t last = std::numeric_limits<int32_t>::max() - Recorded_Start - 5;
    const std::string path = open_heat(Two_Boats(last));
    model().Lbl_hms_correction_Click(Hundredths);
    window.on_events = [] { ADD_FAILURE() << "the hold stops at the failing step"; };
    model().Cmd_time_MouseDown(Up, vbLeftButton, 0, 0, 0);
    window.on_events = nullptr;
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Cmd_time_MouseDown of Form Frm_results"));
    EXPECT_THAT(reports[0], HasSubstr("Overflow"));
    EXPECT_EQ(heat().Compensate_Mill, last);

    clock.set_now(QDateTime(QDate(2011, 6, 5), QTime(14, 30, 0)));
    release(Up);
    EXPECT_EQ(Stored_Correction(path), last);
    EXPECT_EQ(Stored_Update_Time(path), General_Date_Time(clock.now()));
}

TEST_F(StartCorrectionPanelTest, ClearingTheHeatDataShowsZerosEverywhere) {
    open_heat(Two_Boats(-62500));
    model().Clear_Heat_Data();
    const Time_Row_Digits zeros{"00", "00", "00", "00"};
    EXPECT_EQ(shown("Lbl_hms"), zeros);
    EXPECT_EQ(shown("Lbl_hms_correction"), zeros);
    EXPECT_EQ(shown("Lbl_hms_corrected"), zeros);
    EXPECT_FALSE(window.minus_visible);
    EXPECT_EQ(window.correction_fore, RGB(0, 0, 255));
}

}  // namespace
}  // namespace kv::test

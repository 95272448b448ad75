#include "heat/Heat_Results.h"

#include "recording/cls_AVI_handler.h"
#include "support/time_helpers.h"

#include "heat_recordings.h"
#include "heat_test_doubles.h"
#include "kv_test.h"
#include "result_row_print.h"

#include <gmock/gmock.h>
#include <optional>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The heat on a recording object of the test's own, with the windows and the lane markers as
// doubles: eight markers for lanes 0 to 7, each showing 77 before the heat sets them.
class HeatResultsTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        for (int16_t lane = 0; lane < 8; ++lane) lane_marks.markers.push_back({lane, 77});
        lane_marks.log = &calls;
        recording_.emplace();
        heat_.emplace(*recording_, lane_marks, main_window, results_window);
        results_window.heat = &*heat_;
    }
    void TearDown() override {
        heat_.reset();
        recording_.reset();
        KvTest::TearDown();
    }

    Heat_Results& results() { return *heat_; }
    cls_AVI_handler& recording() { return *recording_; }

    // Writes and opens a recording of the heat.
    std::string open(const Heat_Plan& heat, const std::string& name = "heat.qd2") {
        const std::string path = Write_Heat_Recording(temp_path(name), heat);
        EXPECT_TRUE(recording().Open_File(path));
        return path;
    }

    // The lanes of places 1 to `count`.
    std::vector<int> first_places(int count) const {
        std::vector<int> lanes;
        for (int place = 1; place <= count; ++place) lanes.push_back(heat_->Place_Results(place).Lane);
        return lanes;
    }

    // Heat 1 of the recording as the file holds it, read by a recording object of its own.
    static std::vector<int32_t> file_times(const std::string& path) {
        cls_AVI_handler reader;
        EXPECT_TRUE(reader.Open_File(path));
        std::vector<int32_t> times;
        for (int16_t lane = 0; lane < 16; ++lane) times.push_back(reader.Heat_result(1, lane));
        return times;
    }

    Logging_Main_Window main_window;
    Logging_Results_Window results_window;
    Marker_List lane_marks;
    // What the results window and the markers were asked, in order.
    std::vector<std::string>& calls = results_window.calls;
    std::vector<Result_Row>& rows = results_window.rows;
    std::string& heat_label = results_window.heat_label;
    std::string& capture_label = results_window.capture_label;
    std::vector<Marker_List::Marker>& markers = lane_marks.markers;

private:
    std::optional<cls_AVI_handler> recording_;
    std::optional<Heat_Results> heat_;
};

// Two lanes tied on time (lane 4 clicked later), a third finisher, and the three status codes.
Heat_Plan Sample_Heat() {
    Heat_Plan heat;
    heat.lanes = {{4, 41230, 900, 20}, {2, 41230, 300, 21}, {6, 42010, 950, 23},
                  {1, Status_DSQ, 400, 0}, {3, Status_DNS, 500, 0}, {5, Status_DNF, 600, 0}};
    return heat;
}

TEST_F(HeatResultsTest, TheRecomputationReadsRanksAndFillsTheRows) {
    open(Sample_Heat());
    results().Complete_Result_Array();
    EXPECT_THAT(first_places(8), ElementsAre(2, 4, 6, 1, 3, 5, 0, 7));
    EXPECT_EQ(results().Lane_Results(4).Result_Time, 41230);
    EXPECT_EQ(results().Lane_Results(4).Click_Time, 900);
    EXPECT_EQ(results().Lane_Results(4).Goal_Field, 20);
    EXPECT_EQ(results().Lane_Results(0).Result_Time, No_Time);  // stored 0
    EXPECT_EQ(calls, (std::vector<std::string>{"Display_Compensate_Mill 0", "Clear_Results"}));

    EXPECT_EQ(rows[0].place, "1");
    EXPECT_EQ(rows[0].lane, "2");
    EXPECT_EQ(rows[0].time, Display_Mill_Time(41230, false));
    EXPECT_EQ(rows[0].gap, "+0,00");
    EXPECT_EQ(rows[1].lane, "4");
    EXPECT_EQ(rows[1].gap, "+0,00");
    EXPECT_EQ(rows[2].gap, "+0,78");
    EXPECT_EQ(rows[3].time, "DSQ");
    EXPECT_EQ(rows[4].time, "DNS");
    EXPECT_EQ(rows[5].time, "DNF");
    EXPECT_EQ(rows[5].gap, "");
    EXPECT_EQ(rows[6].place, "");  // blanked before the fill; nothing listed after the codes
    EXPECT_EQ(heat_label, "12");
    EXPECT_EQ(capture_label, recording().Capture_time());
    EXPECT_EQ(results().Timed_Count, 3);

    EXPECT_EQ(markers[4].time, 41230);
    EXPECT_EQ(markers[1].time, Status_DSQ);
    EXPECT_EQ(markers[0].time, 0);  // no result: back to 0
    EXPECT_EQ(markers[7].time, 0);
    EXPECT_EQ(main_window.calls, (std::vector<std::string>{"New_graphics", "Slider_play_Scroll"}));
}

TEST_F(HeatResultsTest, TheCorrectionIsLoadedAndShiftsOnlyTheShownTimes) {
    Heat_Plan heat = Sample_Heat();
    heat.correction = -1500;
    open(heat);
    results().Complete_Result_Array();
    EXPECT_EQ(results().Compensate_Mill, -1500);
    EXPECT_THAT(first_places(3), ElementsAre(2, 4, 6));
    EXPECT_EQ(rows[0].time, Display_Mill_Time(42730, false));
    EXPECT_EQ(rows[2].gap, "+0,78");
    EXPECT_EQ(results().Place_Results(1).Result_Time, 41230);  // stored times stay uncorrected
}

TEST_F(HeatResultsTest, TheLookUpsWorkOnTheRankedHeat) {
    open(Sample_Heat());
    results().Complete_Result_Array();
    EXPECT_EQ(results().Lane_To_Place(4), 2);
    EXPECT_EQ(results().Lane_To_Place(6), 3);
    EXPECT_EQ(results().Lane_To_Place(3), 0);  // DNS
    EXPECT_EQ(results().Go_to_Goal_field(1), 21);
    EXPECT_EQ(results().Go_to_Goal_field(3), 23);
    EXPECT_EQ(results().Go_to_Goal_field(4), 0);
    EXPECT_EQ(results().Go_to_Goal_field(0), 0);
    EXPECT_EQ(results().Go_to_Goal_field(17), 0);
    EXPECT_EQ(results().Find_Place(6), 3);
    markers.resize(2);
    EXPECT_EQ(results().Find_Place(6), 0);  // only as many places as markers are searched
}

// Mend: a finish field too large for 16 bits no longer stops the load, so no lane keeps a
// result of the recording before.
TEST_F(HeatResultsTest, AFinishFieldTooLargeLosesOnlyItsFieldAndTheOtherLanesAreRead) {
    Heat_Plan before;
    for (int16_t lane = 0; lane < 16; ++lane) before.lanes.push_back({lane, 90000 + lane, 1, 5});
    open(before, "before.qd2");
    results().Complete_Result_Array();

    Heat_Plan heat;
    heat.lanes = {{2, 51000, 10, 40000}, {5, 52000, 20, 31}, {9, Status_DSQ, 30, 0}};
    open(heat, "after.qd2");
    results().Complete_Result_Array();
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Load_All_Heats_Array_from_File of Form Frm_kanot_2"));
    EXPECT_THAT(reports[0], HasSubstr("Overflow"));

    EXPECT_EQ(results().Lane_Results(2).Result_Time, 51000);
    EXPECT_EQ(results().Lane_Results(2).Goal_Field, 0);
    EXPECT_EQ(results().Lane_Results(5).Goal_Field, 31);
    for (int16_t lane : {3, 4, 15}) EXPECT_EQ(results().Lane_Results(lane).Result_Time, No_Time) << lane;
    EXPECT_THAT(first_places(4), ElementsAre(2, 5, 9, 0));
    EXPECT_EQ(rows[0].lane, "2");
    EXPECT_EQ(rows[3].place, "");
}

TEST_F(HeatResultsTest, WithoutAnOpenRecordingEveryLaneHasNoResult) {
    open(Sample_Heat());
    results().Complete_Result_Array();
    recording().Close_File();
    results().Compensate_Mill = 700;
    rows.assign(12, Result_Row{"kept", "", "", ""});
    results().Complete_Result_Array();
    for (const Lane_Result& lane : results().Lane_Results) {
        EXPECT_EQ(lane.Result_Time, No_Time);
        EXPECT_EQ(lane.Click_Time, 0);
        EXPECT_EQ(lane.Goal_Field, 0);
    }
    EXPECT_EQ(results().Compensate_Mill, 0);
    EXPECT_EQ(results().Timed_Count, 0);
    EXPECT_EQ(results().Lane_To_Place(2), 0);
    EXPECT_EQ(results().Go_to_Goal_field(1), 0);
    EXPECT_EQ(rows[0].place, "");  // blanked, and the fill writes nothing without a recording
}

TEST_F(HeatResultsTest, TheFillChangesNothingButTheCountWithoutARecording) {
    results().Timed_Count = 5;
    results().Fill_Results();
    EXPECT_EQ(results().Timed_Count, 0);
    EXPECT_EQ(rows[0].place, "old");
    EXPECT_EQ(heat_label, "old");
    EXPECT_EQ(markers[0].time, 77);
}

// Mend: sixteen placed lanes fill the twelve rows and no more; the later places' markers still
// get their times.
TEST_F(HeatResultsTest, MorePlacesThanRowsFillEveryRowAndNoMore) {
    Heat_Plan heat;
    for (int16_t lane = 0; lane < 16; ++lane) heat.lanes.push_back({lane, 50000 + lane * 100, lane, lane + 1});
    open(heat);
    for (int16_t lane = 8; lane < 16; ++lane) markers.push_back({lane, 0});
    results().Complete_Result_Array();
    EXPECT_TRUE(take_error_reports().empty());
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[11].place, "12");
    EXPECT_EQ(rows[11].lane, "11");
    EXPECT_EQ(markers[15].time, 51500);
    EXPECT_EQ(results().Timed_Count, 16);
    EXPECT_EQ(heat_label, "12");
}

TEST_F(HeatResultsTest, StoringWritesTheSixteenLanesIntoTheFile) {
    const std::string path = open(Sample_Heat());
    results().Complete_Result_Array();
    results().Lane_Results(0) = {0, 60000, 1234, 30};
    results().Lane_Results(4).Result_Time = No_Time;
    EXPECT_TRUE(results().Save_Results_to_File());
    const std::vector<int32_t> times = file_times(path);
    EXPECT_EQ(times[0], 60000);
    EXPECT_EQ(times[4], No_Time);
    EXPECT_EQ(times[7], No_Time);  // an empty lane read as No_Time is stored as such
    EXPECT_EQ(times[1], Status_DSQ);
}

TEST_F(HeatResultsTest, ClearingAllResultsZeroesTheHeatInTheFileAndEmptiesTheRows) {
    const std::string path = open(Sample_Heat());
    results().Complete_Result_Array();
    results().Clear_All_Results();
    EXPECT_EQ(file_times(path), std::vector<int32_t>(16, 0));
    cls_AVI_handler reader;
    ASSERT_TRUE(reader.Open_File(path));
    EXPECT_EQ(reader.Heat_Clicktime(1, 4), 0);
    EXPECT_EQ(reader.Heat_Goalfield(1, 4), 0);
    EXPECT_EQ(rows[0].place, "");
    EXPECT_EQ(results().Timed_Count, 0);
    EXPECT_EQ(results().Place_Results(1).Result_Time, No_Time);
}

// Mend: when the header cannot be written, the lanes in the header go back to what the file
// holds, so the ranking shows the file's results, and the operator is told.
TEST_F(HeatResultsTest, AHeaderThatCannotBeWrittenKeepsShowingWhatTheFileHolds) {
    const std::string path = open(Sample_Heat());
    results().Complete_Result_Array();
    recording().Read_only(true);
    dialogs.answer_message("The results could not be written into the file.*", platform::vbOK);
    results().Clear_All_Results();
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Write_XML_header of Class Module cls_AVI_handler"));

    EXPECT_EQ(recording().Heat_result(1, 4), 41230);
    EXPECT_EQ(recording().Heat_Clicktime(1, 4), 900);
    EXPECT_EQ(results().Lane_Results(4).Result_Time, 41230);
    EXPECT_EQ(rows[0].lane, "2");
    EXPECT_EQ(rows[0].time, Display_Mill_Time(41230, false));
    EXPECT_EQ(file_times(path)[4], 41230);
}

TEST_F(HeatResultsTest, TheMainWindowsClearBlanksRowsHeatAndCaptureTime) {
    results().Clear_Results();
    EXPECT_EQ(rows, std::vector<Result_Row>(12));
    EXPECT_EQ(heat_label, "");
    EXPECT_EQ(capture_label, "");
}

TEST_F(HeatResultsTest, InitialisingSetsEveryPlaceToNoTime) {
    results().Place_Results(3).Result_Time = 5000;
    results().Lane_all_Heats_Array_Initalize();
    for (const Lane_Result& place : results().Place_Results) EXPECT_EQ(place.Result_Time, No_Time);
}

// The Result menu's entries act on the lane under the last press on the picture; "Clear this
// lane" clears every marker's time before it stores No_Time for the lane.
TEST_F(HeatResultsTest, TheResultMenusHandlersActOnTheLaneUnderTheCursor) {
    const std::string path = open(Sample_Heat());
    results().Complete_Result_Array();
    main_window.frameno = "0017";
    const struct {
        void (Heat_Results::*handler)();
        int16_t lane;
        int32_t stored;  // 0: the shown field's race time
    } entries[] = {
        {&Heat_Results::item_set_disq_Click, 7, Status_DSQ},
        {&Heat_Results::item_set_did_not_finish_Click, 8, Status_DNF},
        {&Heat_Results::item_set_did_not_start_Click, 9, Status_DNS},
        {&Heat_Results::item_clear_lane_Click, 10, No_Time},
    };
    for (const auto& entry : entries) {
        main_window.lane_under_cursor = entry.lane;
        (results().*entry.handler)();
        EXPECT_EQ(file_times(path)[static_cast<size_t>(entry.lane)], entry.stored) << entry.lane;
    }
    calls.clear();
    main_window.lane_under_cursor = 11;
    results().item_clear_lane_Click();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "Clear_Lane_Times");
    EXPECT_EQ(file_times(path)[11], No_Time);
}

}  // namespace
}  // namespace kv::test

// Attaching results to lanes on generated recordings, through the window's logic: the shown
// field's race time and number, the override question, one hundredth more, the status codes,
// read-only files, a header that cannot be written, a recording replaced on disk, and the heat
// read back after reopening.
#include "finish_window/lane_marks.h"
#include "platform/dialogs.h"
#include "recording/vdv_converter.h"
#include "support/time_helpers.h"

#include "../recording/old_vdv_files.h"
#include "timing_test_fixture.h"

#include <filesystem>
#include <functional>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class AttachTimeTest : public TimingTest {};

TEST_F(AttachTimeTest, TheShownFieldsRaceTimeAndNumberGoIntoTheFileAndTheRows) {
    const std::string path = open();
    show(21);
    ASSERT_EQ(window.labels["Lbl_frameno"], "0021");
    clock.set_tick(50000);
    window.calls.clear();
    results().Attach_Time(3, 0, false);

    const Lane_Result& lane = results().Lane_Results(3);
    EXPECT_EQ(lane.Result_Time, Race_Time_Of_Field(21));
    EXPECT_EQ(lane.Goal_Field, 21);
    EXPECT_GE(lane.Click_Time, 50000);
    EXPECT_EQ(file_lanes(path)[3], (File_Lane{Race_Time_Of_Field(21), lane.Click_Time, 21}));
    EXPECT_EQ(rows()[0], (Result_Row{"1", "3", Display_Mill_Time(Race_Time_Of_Field(21), false), "+0,00"}));
    EXPECT_EQ(rows()[1].place, "");
    EXPECT_EQ(results().Timed_Count, 1);
    // Lane 3's marker shows the result.
    EXPECT_EQ(Lane_Marks().Item(3).time(), Race_Time_Of_Field(21));
    // The first timed boat: the delta time counts from its finish.
    EXPECT_EQ(model().State.Delta_Reference_Time, Race_Time_Of_Field(21));
    EXPECT_EQ(window.labels["Lbl_delta_time"], " 00:00,00");
    // Redrawn, the slider focused and the field drawn again at the end.
    const std::vector<std::string> asked = actions();
    EXPECT_THAT(asked, Contains("Draw_Graphics(true,false)"));
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[asked.size() - 2], "SliderPlay_Focus");
    EXPECT_EQ(asked.back(), "Slider_play_Scroll");
    EXPECT_THAT(dialogs.prompt_texts(), IsEmpty());
}

TEST_F(AttachTimeTest, AnExistingResultIsReplacedOnlyAfterOK) {
    const std::string path = open();
    show(21);
    results().Attach_Time(3, 0, false);
    const Lane_Result first = results().Lane_Results(3);

    show(31);
    dialogs.answer_message("Override existing result?", platform::vbCancel);
    results().Attach_Time(3, 0, false);
    EXPECT_EQ(results().Lane_Results(3).Result_Time, first.Result_Time);
    EXPECT_EQ(results().Lane_Results(3).Click_Time, first.Click_Time);
    EXPECT_EQ(file_lanes(path)[3], (File_Lane{first.Result_Time, first.Click_Time, 21}));

    dialogs.answer_message("Override existing result?", platform::vbOK);
    results().Attach_Time(3, 0, false);
    EXPECT_EQ(results().Lane_Results(3).Result_Time, Race_Time_Of_Field(31));
    EXPECT_EQ(results().Lane_Results(3).Goal_Field, 31);
    EXPECT_EQ(file_lanes(path)[3].goal, 31);
}

TEST_F(AttachTimeTest, OneHundredthMoreOnTheSameFieldTakesTheWorsePlace) {
    open();
    show(21);
    results().Attach_Time(4, 0, true);
    results().Attach_Time(3, 0, false);
    EXPECT_EQ(results().Lane_Results(4).Result_Time, Race_Time_Of_Field(21) + 10);
    EXPECT_EQ(results().Lane_Results(4).Goal_Field, 21);
    EXPECT_THAT(first_places(2), ElementsAre(3, 4));
    EXPECT_EQ(rows()[1].gap, "+0,01");
}

TEST_F(AttachTimeTest, StatusCodesAreStoredWithFinishFieldZero) {
    const std::string path = open();
    show(21);
    results().Attach_Time(3, 0, false);
    results().Attach_Time(5, Status_DSQ, false);
    results().Attach_Time(2, Status_DNS, false);
    results().Attach_Time(6, Status_DNF, false);

    const std::vector<File_Lane> lanes = file_lanes(path);
    EXPECT_EQ(lanes[5].time, Status_DSQ);
    EXPECT_EQ(lanes[2].time, Status_DNS);
    EXPECT_EQ(lanes[6].time, Status_DNF);
    for (int lane : {5, 2, 6}) {
        EXPECT_EQ(lanes[static_cast<size_t>(lane)].goal, 0) << lane;
        EXPECT_NE(lanes[static_cast<size_t>(lane)].click, 0) << lane;  // stamped too
        EXPECT_EQ(results().Lane_To_Place(static_cast<int16_t>(lane)), 0) << lane;
    }
    EXPECT_THAT(first_places(4), ElementsAre(3, 5, 2, 6));
    EXPECT_EQ(rows()[1], (Result_Row{"2", "5", "DSQ", ""}));
    EXPECT_EQ(rows()[2], (Result_Row{"3", "2", "DNS", ""}));
    EXPECT_EQ(rows()[3], (Result_Row{"4", "6", "DNF", ""}));
}

TEST_F(AttachTimeTest, AStatusCodeWhileOneBoatHasATimeMovesTheDeltaReferenceToTheShownField) {
    open();
    show(21);
    results().Attach_Time(3, 0, false);
    show(40);
    results().Attach_Time(5, Status_DSQ, false);
    EXPECT_EQ(model().State.Delta_Reference_Time, Race_Time_Of_Field(40));
    // With a second timed boat the reference stays.
    results().Attach_Time(4, 0, false);
    show(50);
    results().Attach_Time(6, Status_DNF, false);
    EXPECT_EQ(model().State.Delta_Reference_Time, Race_Time_Of_Field(40));
}

TEST_F(AttachTimeTest, ClearingALaneAsksOnlyWhenItHasAResult) {
    const std::string path = open();
    show(21);
    results().Attach_Time(3, 0, false);
    Lane_Under_Cursor = 4;
    results().item_clear_lane_Click();  // no result: no question
    EXPECT_EQ(file_lanes(path)[4].time, No_Time);

    Lane_Under_Cursor = 3;
    dialogs.answer_message("Override existing result?", platform::vbOK);
    results().item_clear_lane_Click();
    EXPECT_EQ(file_lanes(path)[3].time, No_Time);
    EXPECT_EQ(results().Timed_Count, 0);
    EXPECT_EQ(rows()[0].place, "");
}

TEST_F(AttachTimeTest, AReadOnlyRecordingRefusesEveryAttachment) {
    const std::string path = temp_path("locked.qd2");
    Write_Heat(path, 30);
    make_read_only(path);
    model().Open_Recording(path);
    ASSERT_TRUE(recording().Read_only());
    show(21);
    const std::vector<File_Lane> before = file_lanes(path);
    Lane_Under_Cursor = 3;
    for (auto entry : {&Heat_Results::item_set_time_Click, &Heat_Results::item_set_disq_Click,
                       &Heat_Results::item_set_did_not_finish_Click, &Heat_Results::item_set_did_not_start_Click,
                       &Heat_Results::item_set_time_plus_Click, &Heat_Results::item_clear_lane_Click}) {
        dialogs.answer_message("File is read-only!", platform::vbOK);
        (results().*entry)();
    }
    EXPECT_EQ(file_lanes(path), before);
    EXPECT_EQ(results().Lane_Results(3).Result_Time, No_Time);
    EXPECT_EQ(rows()[0].place, "");
}

// Mend: when the header cannot be written, the screen shows what the file holds: the arrays,
// the rows and the markers go back to it, and the operator is told.
TEST_F(AttachTimeTest, AHeaderThatCannotBeWrittenLeavesTheResultsTheFileHolds) {
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(30, 1, Heat_Header());
    // Room for the header as it is and hardly a character more.
    plan.layout.data_offset = 20 + static_cast<int64_t>(plan.xml.size()) + 100 + 2;
    plan.layout.write_marker = false;
    const std::string path = temp_path("tight.qd2");
    tools::Write_QD_Recording(path, plan);
    model().Open_Recording(path);
    ASSERT_TRUE(recording().File_open());
    show(21);

    dialogs.answer_message("The header does not fit into the file and was not written: *", platform::vbOK);
    dialogs.answer_message("The results could not be written into the file.*", platform::vbOK);
    results().Attach_Time(3, 0, false);

    EXPECT_EQ(results().Lane_Results(3).Result_Time, No_Time);
    EXPECT_EQ(recording().Heat_result(1, 3), 0);
    EXPECT_EQ(file_lanes(path)[3].time, 0);
    EXPECT_EQ(results().Timed_Count, 0);
    EXPECT_EQ(rows()[0].place, "");
    EXPECT_EQ(Lane_Marks().Item(3).time(), 0);
}

// Mend: another program renames a file over the open recording (here the recording as it was
// opened). The operator's stores into the open file are refused with a message that asks to
// open it again, the file at the path stays as it is, and the window does not show them as
// stored.
TEST_F(AttachTimeTest, StoresIntoARecordingReplacedOnDiskAreRefused) {
    const struct {
        const char* name;
        const char* heat_id_asked;  // the answer to the question before the store, if it asks one
        std::function<void()> store;
        const char* failure;  // the caller's own message after the refusal, if it has one
        std::function<void()> expect_shown_as_before;
    } stores[] = {
        {"a time attached", nullptr, [&] { results().Attach_Time(3, 0, false); },
         "The results could not be written into the file.*",
         [&] {
             EXPECT_EQ(results().Lane_Results(3).Result_Time, No_Time);
             EXPECT_EQ(rows()[0].place, "");
         }},
        {"the start correction", nullptr,
         [&] {
             results().Compensate_Mill = 1500;
             results().Store_Start_Correction();
         },
         "The start correction could not be written into the file.*",
         [&] { EXPECT_EQ(results().Compensate_Mill, 0); }},
        {"the heat ID of the Specials menu", "Final B", [&] { model().item_set_heat_id_Click(); }, nullptr, [] {}},
    };
    int number = 0;
    for (const auto& store : stores) {
        SCOPED_TRACE(store.name);
        const std::string path = open(Heat_Header(), 30, "heat" + std::to_string(++number) + ".qd2");
        show(21);
        const std::string as_opened = Read_File_Bytes(path);
        const std::string copy = path + ".copy";
        std::filesystem::copy_file(path, copy);
        std::filesystem::rename(copy, path);

        dialogs.clear();
        if (store.heat_id_asked) dialogs.answer_input("Give Heat ID!", store.heat_id_asked);
        dialogs.answer_message(path + " is no longer the file of that name: *", platform::vbOK);
        if (store.failure) dialogs.answer_message(store.failure, platform::vbOK);
        store.store();
        EXPECT_EQ(dialogs.prompt_texts().size(), 1u + (store.heat_id_asked ? 1u : 0u) + (store.failure ? 1u : 0u));
        EXPECT_EQ(Read_File_Bytes(path), as_opened);
        store.expect_shown_as_before();
    }
}

// Mend: converting the older recording of the same name while its qd2 is open in the window is
// refused; the open recording and its results stay, and a later time is stored in it.
TEST_F(AttachTimeTest, ConvertingOntoTheOpenRecordingLeavesItAndItsResults) {
    const std::string path = open(Heat_Header(), 30, "old1.qd2");
    show(21);
    results().Attach_Time(3, 0, false);
    const std::string source = temp_path("old1.vdv");
    Write_Old_VDV(source, {});
    dialogs.answer_open_file(source);
    dialogs.answer_message("Can't convert into " + path + ": it is the recording open in the main window. Close it first.",
                           platform::vbOK);
    VDV_Converter(recording()).item_convert_Click();

    show(31);
    results().Attach_Time(4, 0, false);
    const std::vector<File_Lane> lanes = file_lanes(path);
    EXPECT_EQ(lanes[3].time, Race_Time_Of_Field(21));
    EXPECT_EQ(lanes[4].time, Race_Time_Of_Field(31));
    EXPECT_THAT(first_places(2), ElementsAre(3, 4));
}

// The finish field is kept in 16 bits: a field beyond them is an overflow, reported, and the
// lane's record stays exactly as it was.
TEST_F(AttachTimeTest, AFinishFieldBeyond16BitsLeavesTheLaneAsItWas) {
    const std::string path = open();
    show(21);
    results().Attach_Time(3, 0, false);
    const Lane_Result before = results().Lane_Results(3);
    window.labels["Lbl_frameno"] = "40000";
    dialogs.answer_message("Override existing result?", platform::vbOK);
    results().Attach_Time(3, 0, false);

    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Attach_Time of Form frm_kanot_2"));
    EXPECT_THAT(reports[0], HasSubstr("p_Active_Result = 1Lane = 3"));
    EXPECT_THAT(reports[0], HasSubstr("Overflow"));
    const Lane_Result after = results().Lane_Results(3);
    EXPECT_EQ(after.Result_Time, before.Result_Time);
    EXPECT_EQ(after.Click_Time, before.Click_Time);
    EXPECT_EQ(after.Goal_Field, before.Goal_Field);
    EXPECT_EQ(file_lanes(path)[3], (File_Lane{before.Result_Time, before.Click_Time, 21}));
}

TEST_F(AttachTimeTest, ALaneOutsideTheHeatIsReportedAndNothingChanges) {
    const std::string path = open();
    show(21);
    const std::vector<File_Lane> before = file_lanes(path);
    results().Attach_Time(16, 0, false);
    const auto reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_THAT(reports[0], HasSubstr("Subscript out of range"));
    EXPECT_EQ(file_lanes(path), before);
}

// Mend: a field whose frame has no capture record has no race time; no time is attached from
// it, while a status code still is.
TEST_F(AttachTimeTest, AFieldWithoutARaceTimeTakesNoTimeButAStatusCode) {
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(30, 1, Heat_Header());
    const tools::Capture_Clock clock_of_heat = plan.clock;
    plan.record_for = [clock_of_heat](int64_t frame, int) -> std::optional<tools::Capture_Record> {
        if (frame == 11) return std::nullopt;
        return clock_of_heat.Record(frame);
    };
    const std::string path = temp_path("gap.qd2");
    tools::Write_QD_Recording(path, plan);
    model().Open_Recording(path);
    show(21);  // frame 11
    EXPECT_EQ(window.labels["Lbl_frameno"], "0021");
    EXPECT_EQ(window.labels["Lbl_elapsed_time"], "");
    EXPECT_EQ(window.labels["Lbl_delta_time"], "");

    dialogs.answer_message("The shown field has no race time!", platform::vbOK);
    results().Attach_Time(3, 0, false);
    EXPECT_EQ(file_lanes(path)[3].time, 0);
    results().Attach_Time(3, Status_DNF, false);
    EXPECT_EQ(file_lanes(path)[3].time, Status_DNF);
    EXPECT_EQ(file_lanes(path)[3].goal, 0);
}

TEST_F(AttachTimeTest, AfterClosingAndReopeningTheSixteenLanesComeBackFromTheFile) {
    const std::string path = open();
    std::vector<File_Lane> attached(16);
    for (int16_t lane = 0; lane < 16; ++lane) {
        if (lane % 4 == 3) {
            const int32_t code = lane == 3 ? Status_DSQ : lane == 7 ? Status_DNS : lane == 11 ? Status_DNF : No_Time;
            results().Attach_Time(lane, code, false);
        } else {
            show(11 + 3 * lane);
            results().Attach_Time(lane, 0, lane == 5);
        }
        const Lane_Result& result = results().Lane_Results(lane);
        attached[static_cast<size_t>(lane)] = {result.Result_Time, result.Click_Time, result.Goal_Field};
    }
    EXPECT_EQ(attached[0], (File_Lane{Race_Time_Of_Field(11), attached[0].click, 11}));
    EXPECT_EQ(attached[5].time, Race_Time_Of_Field(26) + 10);
    EXPECT_EQ(attached[15].time, No_Time);

    model().Close_File();
    for (const Lane_Result& lane : results().Lane_Results) EXPECT_EQ(lane.Result_Time, No_Time);
    EXPECT_EQ(rows()[0].place, "");
    EXPECT_EQ(file_lanes(path), attached);

    model().Open_Recording(path);
    for (int16_t lane = 0; lane < 16; ++lane) {
        const Lane_Result& result = results().Lane_Results(lane);
        EXPECT_EQ((File_Lane{result.Result_Time, result.Click_Time, result.Goal_Field}), attached[static_cast<size_t>(lane)])
            << lane;
    }
    EXPECT_THAT(first_places(4), ElementsAre(0, 1, 2, 4));
    EXPECT_EQ(results().Timed_Count, 12);
    EXPECT_EQ(rows()[11].lane, "14");  // the twelfth row: the last timed boat; the codes have no row
}

}  // namespace
}  // namespace kv::test

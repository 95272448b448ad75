// The race time of the field drawn last, field numbering and the recording's timing members.
#include "recording/cls_AVI_handler.h"

#include "support/errors.h"

#include "display_recordings.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using tools::Recording_Spec;

// A race-time test plans a recording, writes it to a temporary file, opens it and reads the timing
// members after a draw. The expected times are frame stamp minus 10, minus the heat start, minus
// any goal compensation that applies, plus 20 for a second field: stamp 6040 with start 1000 gives
// 5030 and 5050.
class RaceTimeTest : public KvTest {
protected:
    // A recording whose heat 1 starts at `header_start` in the header and at `record_start` in
    // the capture records; frame f is stamped first_stamp + 40 (f - 1).
    Recording_Spec plan(int32_t header_start, int32_t record_start, uint32_t first_stamp, int64_t frames = 3) {
        tools::Header_Spec header;
        // The two starts are set separately so that a test can tell which of them a race time was
        // reckoned from; a header start of 0 leaves the choice to the record's start.
        header.heats[0].start_pc_mill = header_start;
        header.heats[0].start_local_mill = 36000000;
        Recording_Spec p = Quick_Plan(frames, 1, header);
        p.clock.heat_start_pc = record_start;
        p.clock.first_stamp = first_stamp;
        return p;
    }
    std::string write(const Recording_Spec& p) {
        // The counter gives each recording of a test its own file, so a test that writes several
        // does not overwrite an earlier one.
        const std::string path = temp_path("heat" + std::to_string(++count_) + ".qd2");
        tools::Write_QD_Recording(path, p);
        return path;
    }
    // The race times of fields 1 to `fields`.
    std::vector<std::optional<int32_t>> times(const std::string& path, int32_t fields) {
        cls_AVI_handler recording;
        // ASSERT_TRUE would not compile here, since it returns without a value from a function
        // that returns a vector. After a failed open the loop below therefore still runs.
        EXPECT_TRUE(recording.Open_File(path));
        std::vector<std::optional<int32_t>> result;
        QImage box = Picture_Box(72, 58);
        for (int32_t field = 1; field <= fields; ++field) {
            // The draw has to come first, because the time asked for next belongs to the field
            // drawn last. A field without a time still adds a nullopt, so entry n stays field n +
            // 1.
            recording.Draw_field_3(field, box, false, 1, false);
            result.push_back(recording.Multi_TimeStamp(1));
        }
        return result;
    }
    int count_ = 0;
};

using Times = std::vector<std::optional<int32_t>>;

// In the first recording the two starts differ, so the result shows that the header wins: the
// record's 777 would have given 6030 - 777 = 5253 for field 1. In the second the header holds 0
// and the record's 1000 is used.
TEST_F(RaceTimeTest, TheStartComesFromTheHeaderOrElseFromTheCaptureRecord) {
    // Frame stamps 6030, 6070: the heat started at 1000.
    EXPECT_EQ(times(write(plan(1000, 777, 6040)), 4), (Times{5030, 5050, 5070, 5090}));
    EXPECT_EQ(times(write(plan(0, 1000, 6040)), 4), (Times{5030, 5050, 5070, 5090}));
}

TEST_F(RaceTimeTest, GoalCompensationBelow500AppliesToBothFields) {
    struct Row {
        int16_t compensation;
        int32_t first, second;
    };
    // The compensation is subtracted, so 30 gives 5030 - 30 = 5000 and -30 gives 5060. 499 is
    // still applied, 5030 - 499 = 4531, while 500 and above leave the time as it was.
    const Row rows[] = {{30, 5000, 5020}, {-30, 5060, 5080}, {499, 4531, 4551}, {500, 5030, 5050}, {1000, 5030, 5050}};
    for (const Row& row : rows) {
        SCOPED_TRACE("compensation " + std::to_string(row.compensation));
        Recording_Spec p = plan(1000, 0, 6040, 1);
        p.clock.goal_compensation = row.compensation;
        EXPECT_EQ(times(write(p), 2), (Times{row.first, row.second}));
    }
}

TEST_F(RaceTimeTest, TheCaptureClockWrapsDuringTheHeat) {
    // Past 2^31 (where the signed reading of the clock turns negative) and past 2^32.
    Recording_Spec signed_wrap = plan(2147480000, 0, 2147483600u, 3);
    EXPECT_EQ(times(write(signed_wrap), 6), (Times{3590, 3610, 3630, 3650, 3670, 3690}));
    // The first stamp is 2^32 - 80, so the third wraps round to exactly 0. That 0 must count as a
    // stamp like any other: 0 - 10 + 5000 = 4990 for field 5.
    Recording_Spec clock_wrap = plan(-5000, 0, 4294967216u, 3);  // -80, -40, 0 on a signed reading
    EXPECT_EQ(times(write(clock_wrap), 6), (Times{4910, 4930, 4950, 4970, 4990, 5010}));
    Recording_Spec unsigned_grid = plan(-5000, 0, 4294967256u, 3);  // -40, 0, 40
    EXPECT_EQ(times(write(unsigned_grid), 6), (Times{4950, 4970, 4990, 5010, 5030, 5050}));
}

TEST_F(RaceTimeTest, AFrameWithoutACaptureRecordHasNoRaceTime) {
    Recording_Spec p = plan(1000, 0, 6040, 3);
    const tools::Capture_Clock clock = p.clock;
    // The lambda keeps its own copy of the clock, so it does not depend on p, the object it is
    // stored in. Frame 2 holds fields 3 and 4, which are the two gaps expected below.
    p.record_for = [clock](int64_t frame, int) -> std::optional<tools::Capture_Record> {
        if (frame == 2) return std::nullopt;
        return clock.Record(frame);
    };
    const std::string path = write(p);
    EXPECT_EQ(times(path, 6), (Times{5030, 5050, std::nullopt, std::nullopt, 5110, 5130}));

    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    QImage box = Picture_Box(72, 58);
    recording.Draw_field_3(1, box, false, 1, false);
    // A 0 here is a value the frame has, and differs from the nullopt that the same member gives
    // for a frame without a record.
    EXPECT_EQ(recording.Old_HeatStart(), 0);
    EXPECT_EQ(recording.Frame_time(), 36000000);
    EXPECT_EQ(recording.Capture_mill_time(), 6040);
    EXPECT_EQ(recording.Timestamp_long(), 0);
    EXPECT_EQ(recording.Timestamp_string(), "\r\nDV frame timestamp = 0");
    // Field 3 is the first field of frame 2, the one without a record, so nothing of frame 1 may
    // remain in the members.
    recording.Draw_field_3(3, box, false, 1, false);
    EXPECT_EQ(recording.Old_HeatStart(), std::nullopt);
    EXPECT_EQ(recording.Frame_time(), std::nullopt);
    EXPECT_EQ(recording.Capture_mill_time(), std::nullopt);
    EXPECT_EQ(recording.Timestamp_string(), "");
}

TEST_F(RaceTimeTest, RecordingsWithoutCaptureRecordsHaveNoRaceTime) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(write(plan(1000, 0, 6040))));
    QImage box = Picture_Box(72, 58);
    // Drawing from the qd recording first makes sure there is a race time that opening the next
    // file could wrongly leave behind.
    recording.Draw_field_3(1, box, false, 1, false);
    ASSERT_TRUE(recording.Multi_TimeStamp(1));
    ASSERT_TRUE(recording.Open_File(Copy_Fixture("pal_timecode.dv", temp_path("clip.dv"))));
    EXPECT_EQ(recording.Draw_field_3(1, box, false, 1, false), cls_AVI_handler::Draw_Result::Drawn);
    EXPECT_EQ(recording.Multi_TimeStamp(1), std::nullopt) << "not the qd recording's time";
    EXPECT_EQ(recording.mill_per_frame(), 40);
}

TEST_F(RaceTimeTest, FieldNumberingOfTheFieldsDrawn) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(write(plan(1000, 0, 6040))));
    QImage box = Picture_Box(72, 58);
    struct Row {
        int32_t field, frame;
        int16_t parity;
    };
    // The frame is (field + 1) / 2 in whole numbers, and the parity is 1 for odd and 2 for even
    // fields: field 6 is frame 3, parity 2.
    for (const Row& row : {Row{1, 1, 1}, Row{2, 1, 2}, Row{3, 2, 1}, Row{6, 3, 2}}) {
        recording.Draw_field_3(row.field, box, false, 1, false);
        EXPECT_EQ(recording.eff_frameno(), row.frame);
        EXPECT_EQ(recording.Field_To_Show(), row.parity);
        EXPECT_EQ(recording.xField_To_Show(), row.parity);
        EXPECT_EQ(recording.Current_Field(), row.field);
        EXPECT_EQ(recording.xCurrent(), row.field);
        EXPECT_EQ(recording.Current_net(), row.field + 1) << "counted from a first field of 0";
    }
    EXPECT_EQ(recording.mill_per_frame(), 20);
    EXPECT_EQ(recording.Num_fields(), 6);
    EXPECT_EQ(recording.num_Fields_Gross(), 6);
}

TEST_F(RaceTimeTest, FieldCountsBeyond16Bits) {
    Recording_Spec p = plan(1000, 0, 6040, 16384);
    // The planned count stays 16384 although only one frame is written, and the fields are
    // reckoned from that count. Two per frame make 32768, one more than a signed 16-bit integer
    // can hold.
    p.written_frames = 1;
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(write(p)));
    EXPECT_EQ(recording.Num_fields(), 32768);
    EXPECT_EQ(recording.Seconds(), 655) << "16384 / 25 = 655.36";
}

TEST_F(RaceTimeTest, HeaderTimesNeedAFileName) {
    cls_AVI_handler recording;
    // Without an open file the header times are a plain 0, whereas a heat that an open recording's
    // header lacks raises an error, as the end of the test shows.
    EXPECT_EQ(recording.Start_local_Mill_Time(1), 0);
    EXPECT_EQ(recording.Start_PC_Mill_time(1), 0);
    ASSERT_TRUE(recording.Open_File(write(plan(1000, 0, 6040))));
    EXPECT_EQ(recording.Start_local_Mill_Time(1), 36000000);
    EXPECT_EQ(recording.Start_PC_Mill_time(1), 1000);
    EXPECT_EQ(recording.Capture_time(), "10-06-12 10:31:40");
    recording.Capture_time("10-06-13 08:00:00");
    EXPECT_EQ(recording.Capture_time(), "10-06-13 08:00:00");
    try {
        recording.Start_PC_Mill_time(9);
        FAIL() << "heat 9 is not in the header";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errObjectNotSet);
    }
}

TEST_F(RaceTimeTest, SynchronisationMembers) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(write(plan(1000, 0, 6040, 4))));
    // A field lasts 20 ms, so 100 ms is 100 / 20 = 5 fields, counted on from field 1.
    EXPECT_EQ(recording.Synch_time(100), 6) << "100 ms is 5 fields after field 1";
    EXPECT_EQ(recording.Synchronised_Field(), 6);
    EXPECT_EQ(recording.Synch_percentage(50), 4) << "half of 8 fields";
    recording.Video_Offset(2);
    // The offset 2 is added to the argument and the sum is kept in range: 1 + 2 = 3, 10 + 2 = 12
    // comes down to 4, the number of frames, and -10 + 2 = -8 comes up to 1.
    EXPECT_EQ(recording.Synch_model(1), 3);
    EXPECT_EQ(recording.Synch_model(10), 4);
    EXPECT_EQ(recording.Synch_model(-10), 1);
    recording.set_Synchtype(3);
    EXPECT_EQ(recording.Synch_type(), 3);
    EXPECT_FALSE(recording.has_Base_Time());
    EXPECT_EQ(recording.Formatted_Time(), "0.00");
}

}  // namespace
}  // namespace kv::test

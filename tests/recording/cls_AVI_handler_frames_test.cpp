// Reading frames of every stream, the capture record inside them and the frame stamp.
#include "recording/cls_AVI_handler.h"
#include "support/globals.h"

#include "../tools/file_range.h"
#include "recording_files.h"

#include <filesystem>

namespace kv::test {
namespace {

using tools::Capture_Record;
using tools::Recording_Spec;

// Offset of the first frame in a qd2 file, counted from 0 and equal to the length of its header.
constexpr int64_t Data = 100005;
// Bytes of one PAL DV frame, which is also the distance from one frame place to the next.
constexpr int64_t Frame = 144000;

// Most tests describe a recording as a plan, write it with qd() and compare what the object reads
// with that plan or with the raw bytes of the file.
class FrameReadingTest : public KvTest {
protected:
    std::string qd(const std::string& name, const Recording_Spec& plan) {
        const std::string path = temp_path(name);
        tools::Write_QD_Recording(path, plan);
        return path;
    }
    // Copies the bytes, so a test can keep one frame while it reads the next into the same object.
    static std::vector<uint8_t> data_of(const cls_AVI_handler& recording) {
        const auto data = recording.Frame_Data();
        return {data.begin(), data.end()};
    }
};

TEST_F(FrameReadingTest, EveryFrameOfEveryStreamOfATwoStreamRecording) {
    const Recording_Spec plan = Quick_Plan(3, 2);
    const std::string path = qd("two.qd2", plan);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    for (int32_t frame = 1; frame <= 3; ++frame) {
        for (int16_t stream = 1; stream <= 2; ++stream) {
            SCOPED_TRACE("frame " + std::to_string(frame) + " stream " + std::to_string(stream));
            ASSERT_TRUE(recording.Read_Frame(frame, stream));
            // The streams of a frame lie side by side, and then the next frame follows. Frame 2 of
            // stream 2 has three places before it: 100005 + 3 * 144000 = 532005. Frame_Position
            // counts from 1 and gives 532006.
            const int64_t offset = Data + ((frame - 1) * 2 + (stream - 1)) * Frame;
            EXPECT_EQ(recording.Frame_Position(), offset + 1);
            EXPECT_EQ(recording.Frame_in_store(), frame);
            EXPECT_EQ(recording.Stream_In_Store(), stream);
            EXPECT_EQ(data_of(recording), Read_Range(path, offset, Frame));
            ASSERT_TRUE(recording.Capture_Record().has_value());
            // The object returns the clock as a signed number while the plan holds it unsigned, so
            // one side is cast before comparing.
            EXPECT_EQ(static_cast<uint32_t>(recording.Capture_Record()->Capture_mill_time()), plan.clock.Stamp(frame));
            EXPECT_EQ(recording.Frame_Stamp(), Frame_Stamp_Of(static_cast<int32_t>(plan.clock.Stamp(frame))));
        }
    }
    EXPECT_EQ(recording.SSCD_Offset(), 12000) << "found on the first frame read, kept for both streams";
    EXPECT_TRUE(recording.SSCD_Searched());
}

TEST_F(FrameReadingTest, StreamTwoIsDistinctAndTheStreamsOfOneFrameShareTheirRecord) {
    const std::string path = qd("two.qd2", Quick_Plan(2, 2));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(2, 2));
    // Kept as a copy, because the next read replaces the frame. The pictures of the two streams
    // must differ while the stamp stays the same.
    const auto second = data_of(recording);
    const auto stamp = recording.Frame_Stamp();
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_NE(data_of(recording), second);
    EXPECT_EQ(recording.Frame_Stamp(), stamp);
}

TEST_F(FrameReadingTest, FrameNumbersOutsideTheRecording) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("four.qd2", Quick_Plan(4, 2))));
    // A number that is too high is lowered to the last frame, but one below 1 is refused, as is a
    // stream the recording does not have.
    ASSERT_TRUE(recording.Read_Frame(5000, 1));
    EXPECT_EQ(recording.Frame_in_store(), 4) << "beyond the end reads the last frame";

    EXPECT_FALSE(recording.Read_Frame(0, 1));
    EXPECT_FALSE(recording.Read_Frame(-3, 2));
    EXPECT_FALSE(recording.Read_Frame(1, 3)) << "the recording has two streams";
    EXPECT_FALSE(recording.Read_Frame(1, 0));
    EXPECT_EQ(recording.Frame_in_store(), 4) << "a refused read leaves the buffer as it was";
    EXPECT_TRUE(recording.Capture_Record().has_value());
}

TEST_F(FrameReadingTest, AFrameTheFileDoesNotHoldIsAFailedRead) {
    const std::string path = qd("short.qd2", Quick_Plan(5, 2));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.num_frames(), 5);
    // The file loses its end while it is open (a copy of it still being made, say).
    std::filesystem::resize_file(path, 100005 + 3 * 2 * 144000 + 1000);

    ASSERT_TRUE(recording.Read_Frame(3, 2)) << "the last frame's bytes are all there";
    ASSERT_TRUE(recording.Capture_Record().has_value());
    EXPECT_FALSE(recording.Read_Frame(4, 1));
    // Unlike a refused number, a read that fails in the file empties the buffer. Frame 3 was in it
    // a moment ago, and neither its picture nor its time may pass for that of frame 4.
    EXPECT_EQ(recording.Frame_in_store(), 0);
    EXPECT_TRUE(recording.Frame_Data().empty());
    EXPECT_FALSE(recording.Capture_Record().has_value()) << "no race time from a frame that is not there";
    EXPECT_FALSE(recording.Frame_Stamp().has_value());
}

// A recording cut short (a full disk, a copy that broke off) offers the frames its file holds,
// not fields that are not there, and the operator is told once.
TEST_F(FrameReadingTest, ARecordingShorterThanItsHeaderOffersTheFramesItHolds) {
    Recording_Spec plan = Quick_Plan(3, 2);
    tools::Header_Spec header;
    header.num_frames = 5;  // the header promises more than the file holds
    header.num_streams = 2;
    // The plan still writes three frames. Only the header text is replaced, so the file and its
    // header disagree.
    plan.xml = tools::Build_Header_XML(header);
    const std::string path = qd("short.qd2", plan);
    // Frame 3 of stream 2 is not whole: frame 3 is not held.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    // The message comes while the file is being opened, so its answer has to be in place before.
    dialogs.answer_message("The file holds 2 of the 5 frames its header says; it may have been cut short. Only the "
                           "frames it holds are shown: " + path,
                           platform::vbOK);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.num_frames(), 2);
    // Two fields for each frame held, not for the five frames the header promises.
    EXPECT_EQ(recording.Num_fields(), 4);
    EXPECT_EQ(recording.Header_Document().Frames_no(), 5) << "the header stays as the file has it";
    ASSERT_TRUE(recording.Read_Frame(2, 2));
    ASSERT_TRUE(recording.Read_Frame(5, 1)) << "beyond the end reads the last frame held";
    EXPECT_EQ(recording.Frame_in_store(), 2);
    EXPECT_TRUE(recording.Capture_Record().has_value());

    // The same for a vdv file's record.
    const std::string vdv = temp_path("short.vdv");
    Write_VDV(vdv, {.streams = 2, .frames = 3});
    // Two whole frames of two streams after a record of 21974 bytes, and 10 bytes of the third
    // frame, which do not count.
    std::filesystem::resize_file(vdv, 21974 + 2 * 2 * 144000 + 10);
    dialogs.answer_message("The file holds 2 of the 3 frames its header says; it may have been cut short. Only the "
                           "frames it holds are shown: " + vdv,
                           platform::vbOK);
    ASSERT_TRUE(recording.Open_File(vdv));
    EXPECT_EQ(recording.num_frames(), 2);

    // A header that says no frames still opens with none; a whole file says nothing.
    for (int64_t frames : {0, 3}) {
        header.num_frames = frames;
        plan.xml = tools::Build_Header_XML(header);
        ASSERT_TRUE(recording.Open_File(qd("whole.qd2", plan)));
        EXPECT_EQ(recording.num_frames(), frames);
    }
}

TEST_F(FrameReadingTest, FramesWithoutACaptureRecordHaveNoRaceTime) {
    Recording_Spec plan = Quick_Plan(4);
    // Frames 1 and 3 get no record, so the first frame read has none, and frame 3 follows one that
    // has. The lambda refers to the plan itself, which therefore has to outlive the writing.
    plan.record_for = [&](int64_t frame, int) -> std::optional<Capture_Record> {
        if (frame == 1 || frame == 3) return std::nullopt;
        return plan.clock.Record(frame);
    };
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("gaps.qd2", plan)));

    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_FALSE(recording.Capture_Record().has_value());
    EXPECT_FALSE(recording.Frame_Stamp().has_value());
    // The search has run on frame 1 and found nothing. That must not settle the matter for the
    // whole recording, as the next read shows.
    EXPECT_TRUE(recording.SSCD_Searched());

    ASSERT_TRUE(recording.Read_Frame(2, 1));
    ASSERT_TRUE(recording.Capture_Record().has_value()) << "found on a later frame";
    EXPECT_EQ(recording.SSCD_Offset(), 12000);
    EXPECT_EQ(recording.Frame_Stamp(), Frame_Stamp_Of(static_cast<int32_t>(plan.clock.Stamp(2))));

    // The offset is known by now, but frame 3 has ordinary picture bytes there. The record has to
    // be recognised anew in each frame, or these bytes would be read as a time.
    ASSERT_TRUE(recording.Read_Frame(3, 1));
    EXPECT_FALSE(recording.Capture_Record().has_value()) << "not the DV bytes there, not frame 2's record";
    EXPECT_FALSE(recording.Frame_Stamp().has_value());
    // Without a record the members that read from it answer with 0 and an empty text instead of
    // failing.
    EXPECT_EQ(recording.Lap_Count(), 0);
    EXPECT_EQ(recording.Read_Comment(), "");
}

TEST_F(FrameReadingTest, ARecordOutOfReachIsNotTaken) {
    Recording_Spec plan = Quick_Plan(2);
    // At this offset the search still finds the mark and reports where it is, yet no record is
    // offered. A known offset therefore does not mean that there is a record.
    plan.capture_record_offset = 20000;
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("far.qd2", plan)));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_EQ(recording.SSCD_Offset(), 20000);
    EXPECT_FALSE(recording.Capture_Record().has_value());
    ASSERT_TRUE(recording.Read_Frame(2, 1));
    EXPECT_FALSE(recording.Capture_Record().has_value());
    EXPECT_FALSE(recording.Frame_Stamp().has_value());
}

TEST_F(FrameReadingTest, CaptureRecordFields) {
    Recording_Spec plan = Quick_Plan(1);
    Capture_Record record = plan.clock.Record(1);
    record.dv_frame_stamp = 77;
    record.heat_start_pc = 5000;
    record.frame_time_of_day = 36000123;
    record.comment = "Heat 4";
    record.linear_buffer = true;
    record.lap_count = 3;
    // A negative value shows that the sign survives the way through the file.
    record.goal_compensation = -30;
    plan.record_for = [&](int64_t, int) { return std::optional(record); };
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("fields.qd2", plan)));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    const DV_extra_data& seen = *recording.Capture_Record();
    EXPECT_EQ(seen.Timestamp_long(), 77);
    EXPECT_EQ(static_cast<uint32_t>(seen.Capture_mill_time()), record.capture_mill);
    EXPECT_EQ(seen.Old_HeatStart(), 5000);
    EXPECT_EQ(seen.Frame_time(), 36000123);
    EXPECT_EQ(seen.Goal_compensation(), -30);
    EXPECT_EQ(recording.Read_Comment(), "Heat 4");
    EXPECT_TRUE(recording.Linear_buffer());
    EXPECT_EQ(recording.Lap_Count(), 3);
    // The address is that of the record's first byte, where its mark stands.
    ASSERT_NE(recording.Extra_Data_Addr(), nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recording.Extra_Data_Addr()), 4), "SSCD");
}

TEST_F(FrameReadingTest, WriteCommentRewritesTheRecordInPlace) {
    const std::string path = qd("comment.qd2", Quick_Plan(2, 2));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    ASSERT_TRUE(recording.Read_Frame(2, 2));
    // The comment field holds 80 characters, so the last 20 of these 100 are dropped.
    recording.Write_comment(std::string(100, 'c'));
    // Frame 2 of stream 2 is the fourth place, with three before it, and the record starts 12000
    // bytes into it. The comment lies 82 bytes into the record, whose mark must still be intact.
    const auto bytes = Read_Range(path, Data + 3 * Frame + 12000, 192);
    EXPECT_EQ(Text(bytes, 0, 4), "SSCD");
    EXPECT_EQ(Text(bytes, 82, 80), std::string(80, 'c'));
    // Reads the frame again, so the comment comes from the file and not from the buffer it was
    // written from.
    ASSERT_TRUE(recording.Read_Frame(2, 2));
    EXPECT_EQ(recording.Read_Comment(), std::string(80, 'c'));
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_EQ(recording.Read_Comment(), "") << "only that frame changed";
}

TEST_F(FrameReadingTest, FrameStampRoundsTheCaptureClockToFortyMilliseconds) {
    struct Row {
        int32_t clock;
        int32_t stamp;
    };
    // The clock is rounded to the nearest multiple of 40, then 10 is taken off: 1019 goes to 1000
    // and gives 990, and 1021 goes to 1040 and gives 1030. A clock exactly halfway goes to the
    // even multiple, so 1020 (25.5) and 1060 (26.5) both become 26 * 40 = 1040 and give 1030.
    const std::vector<Row> rows = {{1000, 990}, {1019, 990}, {1020, 1030}, {1021, 1030}, {1060, 1030}, {1061, 1070}};
    Recording_Spec plan = Quick_Plan(static_cast<int64_t>(rows.size()));
    // Sets the clock of each frame by hand, so that frame i + 1 carries the clock of row i.
    for (const Row& row : rows) plan.clock.stamps.push_back(static_cast<uint32_t>(row.clock));
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("stamps.qd2", plan)));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].clock);
        EXPECT_EQ(Frame_Stamp_Of(rows[i].clock), rows[i].stamp);
        ASSERT_TRUE(recording.Read_Frame(static_cast<int32_t>(i + 1), 1));
        EXPECT_EQ(recording.Frame_Stamp(), rows[i].stamp);
    }
    // The lowest value rounds to -2147483640, and taking off 10 leaves the 32-bit range, so there
    // is no stamp. The highest rounds to 2147483640 and still fits.
    EXPECT_EQ(Frame_Stamp_Of(-2147483647 - 1), std::nullopt) << "beyond 32 bits after the 10 ms";
    EXPECT_EQ(Frame_Stamp_Of(2147483647), 2147483630);
}

TEST_F(FrameReadingTest, VdvReadsStreamOneWhateverStreamIsAsked) {
    const std::string path = temp_path("old.vdv");
    Write_VDV(path, {.record_length = 22000, .streams = 2, .frames = 3, .selection_start = 7});
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    for (int32_t frame = 1; frame <= 3; ++frame) {
        ASSERT_TRUE(recording.Read_Frame(frame, 2));
        // The position is that of stream 1 although stream 2 was asked for. The step from frame to
        // frame still spans both streams: frame 2 starts at 22000 + 2 * 144000 + 1 = 310001.
        EXPECT_EQ(recording.Frame_Position(), 22000 + (frame - 1) * 2 * Frame + 1);
        // Holds what came back when stream 2 was asked for, which the next check shows to be
        // stream 1's frame.
        const auto stream_two = data_of(recording);
        EXPECT_EQ(stream_two, Bytes_Of(Marked_Frame(frame, 1)));
        ASSERT_TRUE(recording.Read_Frame(frame, 1));
        EXPECT_EQ(data_of(recording), stream_two);
        EXPECT_EQ(recording.Start_Field(), 7);
        EXPECT_FALSE(recording.Capture_Record().has_value());
    }
    EXPECT_EQ(recording.Source_Format().biSizeImage, 144000u);
    EXPECT_EQ(recording.Source_Format().biBitCount, 24);
}

TEST_F(FrameReadingTest, RawDvFramesAndATruncatedLastFrame) {
    std::string content = Read_File_Bytes(Fixture("pal_timecode.dv"));
    content.resize(content.size() - 1000);  // 1.99 frames: counted as 2, the second is not whole
    const std::string path = temp_path("cut.dv");
    Write_File_Bytes(path, content);
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    // Here the frame that is not whole is counted, unlike in a qd2 file cut short before opening.
    // It only turns out to be missing when it is read, and that read empties the buffer as well.
    EXPECT_EQ(recording.num_frames(), 2);
    ASSERT_TRUE(recording.Read_Frame(1, 1));
    EXPECT_EQ(data_of(recording), Read_Range(path, 0, Frame));
    EXPECT_FALSE(recording.Read_Frame(2, 1));
    EXPECT_EQ(recording.Frame_in_store(), 0);
    EXPECT_TRUE(recording.Frame_Data().empty());
}

TEST_F(FrameReadingTest, RecordingBeyondTwoGigabytes) {
    // Frame 40000 of a one-stream recording lies near 5.8 GB; the frames before it are holes.
    tools::Header_Spec header;
    header.num_frames = 40000;
    const std::string xml = tools::Build_Header_XML(header);
    const std::string path = temp_path("long.qd2");
    Recording_Spec plan = Quick_Plan(1);
    std::vector<uint8_t> frame = tools::Encode_Spec_Picture(plan, 1, 1);
    tools::Capture_Record record;
    record.capture_mill = 123456781;
    tools::Place_Capture_Record(frame, record);
    {
        tools::QD_File_Writer writer(path, xml, 1);
        // The frames are written out of order and everything between them is skipped, so the test
        // needs little disk space where the file system supports holes.
        writer.Write_Frame(40000, 1, frame.data());
        writer.Write_Frame(16000, 1, frame.data());
        writer.Close();
    }
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.num_frames(), 40000);
    EXPECT_EQ(recording.Num_fields(), 80000);
    // Frame 16000 starts at about 2.3 GB, just beyond what a signed 32-bit offset can hold, and
    // frame 40000 lies beyond an unsigned one as well.
    for (int32_t n : {16000, 40000}) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(recording.Read_Frame(n, 1));
        EXPECT_EQ(recording.Frame_Position(), Data + (int64_t{n} - 1) * Frame + 1);
        EXPECT_GT(recording.Frame_Position(), int64_t{1} << 31);
        EXPECT_EQ(data_of(recording), frame);
        ASSERT_TRUE(recording.Capture_Record().has_value());
        // 123456781 is rounded to 123456800, the nearest multiple of 40, and 10 is taken off.
        EXPECT_EQ(recording.Frame_Stamp(), 123456790);
    }
    ASSERT_TRUE(recording.Read_Frame(20000, 1)) << "a hole reads as a frame of zeros";
    EXPECT_FALSE(recording.Capture_Record().has_value());
}

TEST_F(FrameReadingTest, TraceDataAndForcedRereads) {
    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(qd("one.qd2", Quick_Plan(1))));
    // These calls come before any frame has been read. The test asks no more than that they return
    // and that the frame can be read normally afterwards.
    recording.Get_Current_Trace_data(0);
    recording.Get_Current_Trace_data(5000);  // not in the table: ignored
    recording.Force_Reread_Frame();
    EXPECT_TRUE(recording.Read_Frame(1, 1));
}

}  // namespace
}  // namespace kv::test

/*
 * These tests write multi-camera recordings from made-up capture buffers and then read the file
 * back, as raw bytes, as a header record or through the recording object. A write call asks each
 * camera for its buffers in turn and stores the frames interleaved behind one header record, which
 * carries counts, start and marker fields and heat entries. Appending calls go on from what the
 * file holds, so state lives both in the writer and in the file. The remaining cases cover
 * progress reports, overflow and input that is refused.
 */
#include "dormant/Cls_DVmulti_writer.h"

#include "generator/recording_generator.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"

#include "kv_test.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

namespace kv::test {
namespace {

// Bytes of the header record at the start of the file. The frame with 0-based index i begins at
// Record + i * Frame, so index 3 begins at 21974 + 432000 = 453974.
constexpr int64_t Record = 21974;
constexpr int64_t Frame = 144000;

// Byte 200 and 201 of a marked frame: its buffer and camera.
constexpr size_t Mark_At = 200;

// A camera whose buffers are made on request: marked frames, or DV frames given by the test,
// each with a capture record (none for the buffers listed in `untagged`).
class Fake_Camera final : public Capture_Buffers {
public:
    Fake_Camera(int camera, int32_t buffers) : camera_(camera), buffers_(buffers) {}

    int32_t Buff_num() override { return buffers_; }
    // The span points into this camera's scratch buffer and holds only until the next call on the
    // same camera. Separate cameras have separate buffers, so their spans can be held side by
    // side.
    std::span<const uint8_t> get_Buffaddr(int32_t buffer) override {
        if (auto dv = dv_frames.find(buffer); dv != dv_frames.end()) {
            scratch_ = dv->second;
        } else {
            // The rest of the frame carries the camera number; the marks are written over it
            // afterwards. A buffer number is cut to one byte, so marks are distinct only up to
            // buffer 255.
            scratch_.assign(static_cast<size_t>(Frame), static_cast<uint8_t>(camera_));
            scratch_[0] = 0x1F;
            scratch_[Mark_At] = static_cast<uint8_t>(buffer);
            scratch_[Mark_At + 1] = static_cast<uint8_t>(camera_);
        }
        // The record goes in after the frame content, so it also overwrites those bytes of a DV
        // frame given by the test.
        if (!untagged.contains(buffer)) tools::Place_Capture_Record(scratch_, record(buffer));
        // Shortening comes last: the capture record lies at byte 12000, which a frame of 1000
        // bytes no longer has.
        if (short_buffer == buffer) scratch_.resize(1000);
        return scratch_;
    }

    // The capture record of buffer b.
    std::function<tools::Capture_Record(int32_t)> record = [](int32_t b) {
        tools::Capture_Record r;
        // Buffers are 40 apart, so buffer 2 is stamped 1080 and buffer 3 would be 1120.
        r.capture_mill = static_cast<uint32_t>(1000 + 40 * b);
        return r;
    };
    // Keyed by buffer number from 1; a buffer without an entry gets a marked frame.
    std::map<int32_t, std::vector<uint8_t>> dv_frames;
    std::set<int32_t> untagged;
    // Buffers count from 1, so 0 means that none is cut short.
    int32_t short_buffer = 0;

private:
    int camera_;
    int32_t buffers_;
    std::vector<uint8_t> scratch_;
};

// Keeps the progress reports in the order they arrive, repeats included. The writer is given a
// pointer to it, so it is declared ahead of the writer and outlives it.
struct Percent_Log final : DVmulti_writer_Events {
    void PercentDone(int16_t percent) override { seen.push_back(percent); }
    std::vector<int16_t> seen;
};

class DVmultiWriterTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        trace.set_viewer_present(true);
        path = temp_path("heat.vdv");
    }
    // The pointers go to the elements of the caller's vector and are collected anew for each call,
    // so the vector may change between calls but not during one.
    void write(Cls_DVmulti_writer& writer, std::vector<Fake_Camera>& cameras, bool append) {
        std::vector<Capture_Buffers*> all;
        for (auto& camera : cameras) all.push_back(&camera);
        writer.Write_DV_streams2(all, append);
    }
    // Cameras are numbered from 1, the same number that mark_of reads back as the second value.
    std::vector<Fake_Camera> cameras(int count, int32_t buffers) {
        std::vector<Fake_Camera> made;
        for (int c = 1; c <= count; ++c) made.emplace_back(c, buffers);
        return made;
    }
    // The header record at the start of the file.
    VDV_header record_in(const std::string& path) {
        VDV_header header;
        std::ifstream file(path, std::ios::binary);
        // Read straight from disk, not through the writer, so a test sees what was really stored.
        // The byte count below catches a file shorter than a header.
        file.read(reinterpret_cast<char*>(header.bytes.data()), static_cast<std::streamsize>(header.bytes.size()));
        EXPECT_EQ(file.gcount(), static_cast<std::streamsize>(header.bytes.size()));
        return header;
    }
    // Buffer and camera of the frame at `index` (0-based) of the file.
    std::pair<int, int> mark_of(const std::string& bytes, int64_t index) {
        const auto at = static_cast<size_t>(Record + index * Frame + static_cast<int64_t>(Mark_At));
        // The cast to unsigned comes first because char may be signed, and a mark above 127 would
        // then come out negative.
        return {static_cast<uint8_t>(bytes[at]), static_cast<uint8_t>(bytes[at + 1])};
    }
    bool traced(const std::string& text) {
        return std::any_of(trace.lines().begin(), trace.lines().end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    std::string path;
};

TEST_F(DVmultiWriterTest, TwoCamerasGoInterleavedBehindTheHeaderRecordWithProgressEveryTenPercent) {
    Percent_Log log;
    Cls_DVmulti_writer writer(&log);
    writer.filename(path);
    auto two = cameras(2, 50);
    write(writer, two, false);

    const std::string bytes = Read_File_Bytes(path);
    // An assertion that stops the test, since the loop below indexes into these bytes without a
    // check of its own.
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), Record + 100 * Frame);
    for (int d = 1; d <= 50; ++d)
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(mark_of(bytes, (d - 1) * 2 + (c - 1)), std::make_pair(d, c)) << d << " " << c;
    const VDV_header header = record_in(path);
    EXPECT_EQ(header.Magic(), "VNDV");
    EXPECT_EQ(header.Record_Length(), Record);
    EXPECT_EQ(header.Stream_Count(), 2);
    EXPECT_EQ(header.Frame_Count(), 50);
    EXPECT_EQ(header.Heat_Tag(), "HEID");

    // With 50 buffers, buffer d stands for 2d percent, so buffers 5, 10, 15 and so on hit a
    // multiple of ten. Each value comes twice, because there are two cameras.
    std::vector<int16_t> expected;
    for (int16_t p = 10; p <= 100; p += 10) expected.insert(expected.end(), {p, p});
    EXPECT_EQ(log.seen, expected);
    // The file is closed; its number stays taken until Close_File.
    EXPECT_GT(writer.File_Number(), 0);
    EXPECT_EQ(writer.File_size(), Record + 100 * Frame);
    writer.Close_File();
    EXPECT_EQ(writer.File_Number(), 0);
}

TEST_F(DVmultiWriterTest, ProgressComesForEveryBufferThatRoundsToAMultipleOfTen) {
    // 200 buffers: buffer d is d / 2 percent, halves rounded to the even number, so buffers 19,
    // 20 and 21 all give 10 and buffer 1 gives 0.
    Percent_Log log;
    Cls_DVmulti_writer writer(&log);
    writer.filename(path);
    auto one = cameras(1, 200);
    write(writer, one, false);
    std::vector<int16_t> expected{0};
    for (int16_t p = 10; p <= 90; p += 10) expected.insert(expected.end(), {p, p, p});
    // The last value comes only twice: buffer 199 is 99.5, rounded to 100, and buffer 200 is 100,
    // but there is no buffer 201.
    expected.insert(expected.end(), {100, 100});
    EXPECT_EQ(log.seen, expected);
}

TEST_F(DVmultiWriterTest, TheRecordingObjectOpensTheWrittenRecordWithItsStreamsFramesAndCaptureRecords) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto two = cameras(2, 2);
    // Three frames are made although each camera offers only two buffers. The third is not written
    // by the first call; the appending call below borrows it.
    for (int c = 0; c < 2; ++c)
        for (int32_t d = 1; d <= 3; ++d)
            two[static_cast<size_t>(c)].dv_frames[d] = tools::Encode_DV_Frame(tools::Paint_Test_Frame(d, c + 1));
    write(writer, two, false);
    // A third frame of each camera by an appending call.
    auto later = cameras(2, 1);
    for (int c = 0; c < 2; ++c) {
        later[static_cast<size_t>(c)].dv_frames[1] = two[static_cast<size_t>(c)].dv_frames[3];
        later[static_cast<size_t>(c)].record = [](int32_t) {
            tools::Capture_Record r;
            // 1120 is 1000 + 40 * 3, so the capture times run on as if this were buffer 3 of the
            // first call.
            r.capture_mill = 1120;
            return r;
        };
    }
    write(writer, later, true);
    writer.Close_File();

    cls_AVI_handler recording;
    ASSERT_TRUE(recording.Open_File(path));
    EXPECT_EQ(recording.Num_Video_streams(), 2);
    EXPECT_EQ(recording.num_frames(), 3);
    for (int32_t f = 1; f <= 3; ++f) {
        ASSERT_TRUE(recording.Read_Frame(f, 1)) << f;
        const std::span<const uint8_t> data = recording.Frame_Data();
        ASSERT_EQ(data.size(), 144000u);
        // Frame 1 too is whole: the header record lies ahead of it, not over it.
        std::vector<uint8_t> expected = two[0].dv_frames[f];
        // The camera placed a capture record in the frame before handing it over, so the expected
        // bytes need the same one. Frame 3 was buffer 1 of the later cameras and takes its record
        // from there.
        tools::Place_Capture_Record(expected, f < 3 ? two[0].record(f) : later[0].record(1));
        EXPECT_TRUE(std::equal(data.begin(), data.end(), expected.begin())) << f;
    }
    // Camera 2's frames lie between camera 1's.
    const std::string bytes = Read_File_Bytes(path);
    // The order in the file is frame 1 of cameras 1 and 2, then frame 2 of cameras 1 and 2, so
    // camera 2's second frame has 0-based index 3.
    const auto camera_2_frame_2 = static_cast<size_t>(Record + 3 * Frame);
    EXPECT_EQ(tools::Decode_Capture_Record(reinterpret_cast<const uint8_t*>(bytes.data()) + camera_2_frame_2 + 12000)
                  .capture_mill,
              1080u);

    QImage picture(720, 576, QImage::Format_RGB32);
    EXPECT_EQ(recording.Draw_field_3(1, picture, false, 1, false), cls_AVI_handler::Draw_Result::Drawn);
    const tools::Pattern_Reading reading = tools::Read_Test_Pattern(picture);
    EXPECT_EQ(reading.frame_number, 1);
    EXPECT_EQ(reading.stream, 1);
    recording.Close_File();
}

TEST_F(DVmultiWriterTest, TheFirstStartedBufferAndTheLastMarkerGiveTheirFields) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto two = cameras(2, 12);
    for (auto& camera : two)
        camera.record = [](int32_t b) {
            tools::Capture_Record r;
            // The count is 0 up to buffer 6 and then runs 1, 2, 3, so buffer 7 is the first
            // started one.
            r.started_count = b >= 7 ? static_cast<int16_t>(b - 6) : 0;
            r.marker_flag = b == 9 || b == 11;
            return r;
        };
    write(writer, two, false);
    const VDV_header header = record_in(path);
    // A field number is twice the frame number. The first started buffer, 7, gives 14; of the
    // marked buffers 9 and 11 the later one wins and gives 22.
    EXPECT_EQ(header.Heat_Start_Field(), 14);
    EXPECT_EQ(header.Marker_Field(), 22);
    EXPECT_TRUE(traced("*Write_DV_streams2, rewritten DV_header ++++++++++++++++++++++++++"));
}

TEST_F(DVmultiWriterTest, WithoutStartOrMarkerTheFieldsStayEmptyAndOnlyTheCountsAreWritten) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto one = cameras(1, 4);
    write(writer, one, false);
    const VDV_header header = record_in(path);
    EXPECT_EQ(header.Heat_Start_Field(), 0);
    EXPECT_EQ(header.Marker_Field(), 0);
    EXPECT_EQ(header.Stream_Count(), 1);
    EXPECT_EQ(header.Frame_Count(), 4);
    // The trace line belongs to the rewriting of the header with a start or a marker, and here
    // there is neither.
    EXPECT_FALSE(traced("rewritten DV_header"));
}

TEST_F(DVmultiWriterTest, AppendingCallsAddFramesAndCountFieldsFromTheStartOfTheFile) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto first = cameras(2, 3);
    write(writer, first, false);
    auto second = cameras(2, 4);
    for (auto& camera : second)
        camera.record = [](int32_t b) {
            tools::Capture_Record r;
            // Buffer 2 is the first started one of this call, but 3 frames are already in the
            // file, so it is frame 5 of the recording.
            r.started_count = b >= 2 ? 1 : 0;
            r.marker_flag = b == 3;
            return r;
        };
    write(writer, second, true);
    // A third call whose buffers also carry a start keeps the first start.
    write(writer, second, true);

    const std::string bytes = Read_File_Bytes(path);
    // The three calls add 3, 4 and 4 frames for each camera: 11 frames, or 22 with both cameras.
    ASSERT_EQ(static_cast<int64_t>(bytes.size()), Record + 2 * 11 * Frame);
    // Index 5 is the last frame of the first call, index 6 the first of the second call and index
    // 21 the last of the third, so the seams between calls show neither gap nor overlap.
    EXPECT_EQ(mark_of(bytes, 5), std::make_pair(3, 2));
    EXPECT_EQ(mark_of(bytes, 6), std::make_pair(1, 1));
    EXPECT_EQ(mark_of(bytes, 21), std::make_pair(4, 2));
    const VDV_header header = record_in(path);
    EXPECT_EQ(header.Frame_Count(), 11);
    EXPECT_EQ(header.Heat_Start_Field(), 2 * (3 + 2));
    // Unlike the start, the marker moves with each call that has one: the second call alone would
    // give 2 * (3 + 3) = 12, and the third puts it at 20.
    EXPECT_EQ(header.Marker_Field(), 2 * (7 + 3));

    // A new writer appending to the file goes on behind its frames.
    Cls_DVmulti_writer other;
    other.filename(path);
    auto third = cameras(2, 1);
    // This writer has written nothing before, so the 11 frames it counts on from can only come
    // from the file.
    write(other, third, true);
    EXPECT_EQ(record_in(path).Frame_Count(), 12);
    EXPECT_EQ(record_in(path).Heat_Start_Field(), 10);
}

TEST_F(DVmultiWriterTest, AppendingCallsChangeTheCountsStartMarkerAndWhatTheWriterWasToldOnly) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    writer.Heat_ID(0, "Heat 1");
    writer.Heat_Start(0, 1111);
    auto first = cameras(1, 2);
    write(writer, first, false);
    // Another writer stores a heat entry and a correction, the recording object the selection.
    {
        VDV_header stored = record_in(path);
        stored.Heat_ID_Bytes(1)[0] = 'B';
        stored.Heat_Start_Tick(1, 2222);
        stored.Heat_Start_Correction(1, -40);
        // Opening for both reading and writing keeps the existing content, so only the header
        // bytes at the front are replaced and the frames stay.
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        file.write(reinterpret_cast<const char*>(stored.bytes.data()), static_cast<std::streamsize>(stored.bytes.size()));
    }
    {
        cls_AVI_handler recording;
        ASSERT_TRUE(recording.Open_File(path));
        recording.Selection_start(3);
        recording.Selection_end(4);
    }
    // Taken after both outside changes. It is then edited only where the two appending calls may
    // change the header and compared byte for byte, so a stray change anywhere in the record
    // shows.
    VDV_header expected = record_in(path);

    // An appending call of this writer, whose own record knows nothing of those and was told
    // heat entry 2 since its first call; then one of a new writer told heat 0's ID and heat 1's
    // start, and an empty ID, which changes nothing.
    auto marked = cameras(1, 2);
    for (auto& camera : marked)
        camera.record = [](int32_t b) {
            tools::Capture_Record r;
            // Both buffers are started, so the first of them, frame 3 of the recording, gives the
            // start; the marker on buffer 2 is frame 4.
            r.started_count = 1;
            r.marker_flag = b == 2;
            return r;
        };
    writer.Heat_ID(2, "Late heat");
    writer.Heat_Start(2, 4444);
    write(writer, marked, true);
    Cls_DVmulti_writer other;
    other.filename(path);
    other.Heat_ID(0, "Other");
    other.Heat_Start(1, 3333);
    other.Heat_ID(3, "");
    auto more = cameras(1, 1);
    write(other, more, true);

    // 2 frames of the first call, 2 of the second and 1 of the new writer.
    expected.Frame_Count(5);
    expected.Heat_Start_Field(2 * 3);
    expected.Marker_Field(2 * 4);
    // Cleared first because the old entry is longer: writing "Other" over "Heat 1" would leave the
    // final 1 standing.
    std::fill_n(expected.Heat_ID_Bytes(0), VDV_header::Heat_ID_Size, 0);
    std::memcpy(expected.Heat_ID_Bytes(0), "Other", 5);
    expected.Heat_Start_Tick(1, 3333);
    std::memcpy(expected.Heat_ID_Bytes(2), "Late heat", 9);
    expected.Heat_Start_Tick(2, 4444);
    const VDV_header written = record_in(path);
    EXPECT_EQ(written.bytes, expected.bytes);
    EXPECT_EQ(written.Heat_ID(0), "Other");
    EXPECT_EQ(written.Heat_ID(1), "B") << "what no writer here was told stays";
    EXPECT_EQ(written.Heat_Start_Tick(0), 1111);
    EXPECT_EQ(written.Heat_Start_Correction(1), -40);
    EXPECT_EQ(written.Heat_ID(2), "Late heat");
    EXPECT_EQ(written.Selection_End(), 4);
}

TEST_F(DVmultiWriterTest, NothingIsWrittenWithoutCamerasOrBuffers) {
    Write_File_Bytes(path, "old");
    Cls_DVmulti_writer writer;
    writer.filename(path);
    std::vector<Fake_Camera> none;
    write(writer, none, true);
    EXPECT_EQ(Read_File_Bytes(path), "old");
    // A new recording replaces the old file, even when there is nothing to write.
    write(writer, none, false);
    EXPECT_FALSE(std::filesystem::exists(path));

    // Cameras without buffers differ from no cameras at all: the file is created, but not even a
    // header record goes into it.
    auto empty = cameras(2, 0);
    write(writer, empty, false);
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
}

TEST_F(DVmultiWriterTest, AFrameWithoutCaptureRecordIsReportedAndWrittenAllTheSame) {
    // The answer has to be in place before the write, which puts up this message along the way.
    dialogs.answer_message("SSCD fail", platform::vbOK);
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto one = cameras(1, 3);
    one[0].untagged = {2};
    // Its bytes where a record's flags would be do not count as a start or a marker.
    one[0].dv_frames[2] = std::vector<uint8_t>(static_cast<size_t>(Frame), 0xFF);
    write(writer, one, false);
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(Record + 3 * Frame));
    // One message for the one frame without a record; the other two raise none.
    EXPECT_EQ(dialogs.prompt_texts(), std::vector<std::string>{"SSCD fail"});
    EXPECT_EQ(record_in(path).Heat_Start_Field(), 0);
    EXPECT_EQ(record_in(path).Marker_Field(), 0);
}

TEST_F(DVmultiWriterTest, AMarkerBeyondTheSixteenBitFieldIsReportedNotWrapped) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    auto one = cameras(1, 1);
    // A real recording comes first, so that the enlarged file still has a header that the
    // appending call accepts.
    write(writer, one, false);
    // 16383 frames in the file (sparse): the next frame's field is 32768.
    std::filesystem::resize_file(path, static_cast<uintmax_t>(Record + 16383 * Frame));
    // Frame 16383 would still fit, as 2 * 16383 = 32766, but frame 16384 gives 32768, one more
    // than a signed 16-bit number holds. The file is now about 2.36 GB, so positions in it also go
    // beyond 32 signed bits.
    one[0].record = [](int32_t) {
        tools::Capture_Record r;
        r.marker_flag = true;
        return r;
    };
    // With trapping off the failure leaves the call as an exception, which lets the test look at
    // its number.
    Trap_Errors = false;
    try {
        write(writer, one, true);
        FAIL() << "the marker was not reported";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.number(), errOverflow);
    }
    // The frame and the counts are in the file all the same.
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(Record + 16384 * Frame));
    // The frame count holds although the marker failed, so a failed marker does not cost the
    // frames already written.
    EXPECT_EQ(record_in(path).Frame_Count(), 16384);
    EXPECT_EQ(record_in(path).Marker_Field(), 0);

    // With error trapping on, the report goes to the error window.
    Trap_Errors = true;
    write(writer, one, true);
    ASSERT_EQ(take_error_reports().size(), 1u);
    EXPECT_EQ(record_in(path).Frame_Count(), 16385);
}

TEST_F(DVmultiWriterTest, WhatTheRecordingCannotHoldIsRefusedBeforeAnyFrame) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    // Demands exactly one report since the last check. Taking the reports also empties the list,
    // so each refusal below is judged by itself.
    auto reported = [&](const std::string& text) {
        const std::vector<std::string> reports = take_error_reports();
        return reports.size() == 1 && reports[0].find(text) != std::string::npos &&
               reports[0].find("Write_DV_streams2 of Class Module Cls_DVmulti_writer") != std::string::npos;
    };
    auto six = cameras(6, 1);
    write(writer, six, false);
    EXPECT_TRUE(reported("9, A recording holds at most 5 camera streams"));
    // Too many cameras are noticed before the file is created.
    EXPECT_FALSE(std::filesystem::exists(path));

    auto one = cameras(1, 2);
    write(writer, one, false);
    const std::string written = Read_File_Bytes(path);
    // Another number of cameras, and a file that is not such a recording.
    auto two = cameras(2, 1);
    // The file was written for one camera. Appending two would break the interleaving, so the call
    // is refused and the bytes must not change.
    write(writer, two, true);
    EXPECT_TRUE(reported("The file is no recording of 2 camera streams"));
    EXPECT_EQ(Read_File_Bytes(path), written);
    // 30000 bytes are more than the 21974 of a header record, so it is the content, not the
    // length, that gives this file away.
    Write_File_Bytes(path, std::string(30000, 'x'));
    write(writer, one, true);
    EXPECT_TRUE(reported("The file is no recording of 1 camera streams"));
    EXPECT_EQ(Read_File_Bytes(path), std::string(30000, 'x'));

    auto short_one = cameras(1, 2);
    short_one[0].short_buffer = 1;
    write(writer, short_one, false);
    EXPECT_TRUE(reported("9, Subscript out of range"));
    // The header record is already in the file when the short buffer is met; no part of the frame
    // follows it.
    EXPECT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(Record));
}

TEST_F(DVmultiWriterTest, HeatEntriesGoIntoTheHeaderRecord) {
    Cls_DVmulti_writer writer;
    writer.filename(path);
    writer.Heat_ID(0, "Heat 1");
    writer.Heat_ID(1, "Final A");
    writer.Heat_ID(1, "an ID longer than ten");  // zero-filled, not copied
    writer.Heat_Start(3, 123456);
    EXPECT_EQ(writer.Heat_Start_Correction(2), 0);
    // Heat numbers run from 0 to 3, so these are the nearest values outside on either side.
    for (const int16_t heat : {-1, 4}) {
        EXPECT_THROW(writer.Heat_ID(heat, "x"), RuntimeError);
        EXPECT_THROW(writer.Heat_Start(heat, 1), RuntimeError);
        EXPECT_THROW(writer.Heat_Start_Correction(heat), RuntimeError);
    }
    // 40000 is above 32767, the largest signed 16-bit value.
    EXPECT_THROW(writer.goal_line(0, 0, 40000, 0), RuntimeError);
    // The start tick is taken from the test's clock, which makes the value exact.
    clock.set_tick(987654);
    writer.Set_Heat_start();
    EXPECT_EQ(writer.Heat_Start_Tick(), 987654);

    auto one = cameras(1, 1);
    write(writer, one, false);
    const VDV_header header = record_in(path);
    EXPECT_EQ(header.Heat_ID(0), "Heat 1");
    // The overlong ID also wiped out "Final A", which had been stored for this heat before.
    EXPECT_EQ(header.Heat_ID(1), "");
    EXPECT_EQ(header.Heat_Start_Tick(3), 123456);
    EXPECT_EQ(header.Heat_Tag(), "HEID");
}

}  // namespace
}  // namespace kv::test

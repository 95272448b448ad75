// The capture record inside each frame and the capture station's clock.
#include "file_range.h"
#include "generator/recording_generator.h"
#include "kv_test.h"

namespace kv::tools {
namespace {

using test::Le16;
using test::Le32;

// The test values have different bytes, so a wrong byte order or a shifted field cannot go
// unnoticed. The negative ones show two's complement: -2 is stored as 0xFFFFFFFE.
TEST(CaptureRecordTest, FieldsLieAtTheirOffsetsLittleEndian) {
    Capture_Record r;
    r.dv_frame_stamp = 0x01020304;
    r.capture_mill = 0xA1B2C3D4;
    r.heat_start_pc = -2;
    r.frame_time_of_day = 37800123;
    r.comment = "start camera";
    r.linear_buffer = true;
    r.lap_count = 3;
    r.camera_number = 2;
    r.goal_compensation = -30;
    const auto a = Encode_Capture_Record(r);
    const std::vector<uint8_t> bytes(a.begin(), a.end());

    ASSERT_EQ(bytes.size(), 192u);
    EXPECT_EQ(test::Text(bytes, 0, 4), "SSCD");
    EXPECT_EQ(Le32(bytes, 12), 0x01020304u);
    EXPECT_EQ(Le32(bytes, 24), 0xA1B2C3D4u);
    EXPECT_EQ(Le32(bytes, 28), 0xFFFFFFFEu);
    EXPECT_EQ(Le32(bytes, 32), 37800123u);
    // The length 13 is given because a string built from the literal alone would end before the
    // zero byte, and the terminator is part of the check.
    EXPECT_EQ(test::Text(bytes, 82, 13), std::string("start camera\0", 13));
    EXPECT_EQ(Le16(bytes, 164), 0xFFFF) << "True is -1";
    EXPECT_EQ(Le16(bytes, 166), 3);
    EXPECT_EQ(Le16(bytes, 170), 2);
    EXPECT_EQ(Le16(bytes, 172), static_cast<uint16_t>(-30));
    // Everything else is zero.
    for (size_t i : {4u, 11u, 16u, 23u, 36u, 81u, 162u, 163u, 168u, 174u, 191u}) EXPECT_EQ(bytes[i], 0) << i;
    EXPECT_EQ(Decode_Capture_Record(bytes.data()), r);
}

// The comment field takes 80 bytes, 82 to 161. Of 100 characters 79 are kept, the last at byte
// 160, and byte 161 stays zero.
TEST(CaptureRecordTest, CommentKeepsAtMost79BytesAndItsTerminator) {
    Capture_Record r;
    r.comment = std::string(100, 'c');
    const auto bytes = Encode_Capture_Record(r);
    EXPECT_EQ(bytes[82 + 78], 'c');
    EXPECT_EQ(bytes[82 + 79], 0);
    EXPECT_EQ(Decode_Capture_Record(bytes.data()).comment, std::string(79, 'c'));
}

TEST(CaptureRecordTest, PlacedAtByte12000UnlessToldOtherwise) {
    // The filler 0xEE shows where the record ends: bytes 11999 and 12192 on either side of its 192
    // bytes must keep it.
    std::vector<uint8_t> frame(144000, 0xEE);
    Capture_Record r;
    r.capture_mill = 1020;
    Place_Capture_Record(frame, r);
    EXPECT_EQ(frame[11999], 0xEE);
    EXPECT_EQ(test::Text(frame, 12000, 4), "SSCD");
    EXPECT_EQ(Le32(frame, 12024), 1020u);
    EXPECT_EQ(frame[12192], 0xEE);
    // From this offset only 191 bytes are left, one too few. The offset one lower fits exactly.
    EXPECT_THROW(Place_Capture_Record(frame, r, 144000 - 191), std::out_of_range);
    EXPECT_NO_THROW(Place_Capture_Record(frame, r, 144000 - 192));
}

// Frames count from 1. The third stamp is 2^32 - 80 + 80, which wraps to 0, while that frame's
// time of day goes on to 36000080.
TEST(CaptureRecordTest, ClockStampsFramesFortyMillisecondsApartAndWrapsAt2To32) {
    Capture_Clock clock;
    clock.first_stamp = 4294967216u;  // 2^32 - 80
    clock.heat_start_pc = 4000;
    clock.first_time_of_day = 36000000;
    const uint32_t expected[] = {4294967216u, 4294967256u, 0u, 40u, 80u};
    for (int64_t f = 1; f <= 5; ++f) {
        const Capture_Record r = clock.Record(f);
        EXPECT_EQ(r.capture_mill, expected[f - 1]) << f;
        EXPECT_EQ(r.frame_time_of_day, 36000000 + 40 * (f - 1)) << "the time of day runs on through the wrap";
        EXPECT_EQ(r.heat_start_pc, 4000);
        EXPECT_EQ(r.dv_frame_stamp, static_cast<uint32_t>(f - 1));
    }
}

// With a list of stamps the time of day follows their distances: frame 3 gives 500 + (1101 - 1019)
// = 582. Frames 0 and 4 lie outside the list of three.
TEST(CaptureRecordTest, ClockTakesGivenStampsAndStep) {
    Capture_Clock clock;
    clock.stamps = {1019, 1060, 1101};
    clock.first_time_of_day = 500;
    EXPECT_EQ(clock.Record(2).capture_mill, 1060u);
    EXPECT_EQ(clock.Record(3).frame_time_of_day, 582);
    EXPECT_THROW(clock.Stamp(4), std::out_of_range);
    EXPECT_THROW(clock.Stamp(0), std::out_of_range);

    Capture_Clock fast;
    fast.first_stamp = 0;
    fast.step_ms = 33;
    // Frame 31 is 30 steps after the first: 30 * 33 = 990.
    EXPECT_EQ(fast.Stamp(31), 990u);
}

}  // namespace
}  // namespace kv::tools

// Field numbering and the race time of a field, worked out from a capture stamp and a heat start.
#include "recording/race_time.h"
#include "support/errors.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FieldNumbering, FieldsToFramesAndParities) {
    struct Row {
        int32_t field, frame;
        int16_t parity;
    };
    const Row rows[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}, {32767, 16384, 1}, {32768, 16384, 2},
                        {2147483647, 1073741824, 1}, {0, 0, 2}, {-1, 0, 2}, {-2, -1, 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE("field " + std::to_string(row.field));
        EXPECT_EQ(Frame_Of_Field(row.field), row.frame);
        EXPECT_EQ(Parity_Of_Field(row.field), row.parity);
    }
}

TEST(RaceTime, TheFrameStampIsTheCaptureStampSnappedTo40MsLess10) {
    // With a start of 0 the first field's race time is the frame stamp itself.
    struct Row {
        int32_t capture, stamp;
    };
    const Row rows[] = {{1000, 990}, {1019, 990}, {1020, 1030}, {1021, 1030}, {1060, 1030}, {1061, 1070}, {-20, -10},
                        {-60, -90}};
    for (const Row& row : rows) {
        SCOPED_TRACE("capture " + std::to_string(row.capture));
        EXPECT_EQ(Race_Time_Of(row.capture, 0, 1, 0), row.stamp);
    }
}

TEST(RaceTime, SecondFieldAndGoalCompensation) {
    // A heat started at 1000 and a frame stamp of 6030 (capture 6040).
    struct Row {
        int16_t compensation;
        int32_t first, second;
    };
    const Row rows[] = {{0, 5030, 5050}, {30, 5000, 5020}, {-30, 5060, 5080}, {499, 4531, 4551},
                        {500, 5030, 5050}, {32767, 5030, 5050}, {-32768, 37798, 37818}};
    for (const Row& row : rows) {
        SCOPED_TRACE("compensation " + std::to_string(row.compensation));
        EXPECT_EQ(Race_Time_Of(6040, 1000, 1, row.compensation), row.first);
        EXPECT_EQ(Race_Time_Of(6040, 1000, 2, row.compensation), row.second);
    }
}

TEST(RaceTime, TheClockWrapsBetweenTheStartAndTheFrame) {
    struct Row {
        const char* what;
        uint32_t start, capture;
        int32_t race;
    };
    const Row rows[] = {
        // The signed reading of the clock jumps from 2^31 - 1 to -2^31.
        {"just before the signed wrap", 2147480000u, 2147483640u, 3630},
        {"just after the signed wrap", 2147480000u, 2147483680u, 3670},
        {"far after the signed wrap", 2147480000u, 2147480000u + 100000u, 99990},
        // The clock itself runs over 2^32.
        {"before the clock wraps", 4294962296u, 4294967256u, 4950},
        {"after the clock wraps", 4294962296u, 40u, 5030},
        {"a start stamped after the frame", 40u, 4294967256u, -90},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(Race_Time_Of(static_cast<int32_t>(row.capture), static_cast<int32_t>(row.start), 1, 0), row.race);
        EXPECT_EQ(Race_Time_Of(static_cast<int32_t>(row.capture), static_cast<int32_t>(row.start), 2, 0), row.race + 20);
    }
}

TEST(RaceTime, AResultBeyond32BitsIsAnOverflow) {
    try {
        Race_Time_Of(2147483647, 0, 2, -100);
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errOverflow);
    }
}

}  // namespace
}  // namespace kv

#include "dormant/Cls_timestamps.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class TimestampsTest : public KvTest {};

TEST_F(TimestampsTest, RateIsZeroWithoutASpanOfTime) {
    Cls_timestamps stamps;
    EXPECT_EQ(stamps.captPerformance(), 0.0f);
    stamps.Add_stamp();
    EXPECT_EQ(stamps.captPerformance(), 0.0f);
    // A second stamp in the same millisecond: no division by zero.
    stamps.Add_stamp();
    EXPECT_EQ(stamps.Stamps().size(), 2u);
    EXPECT_EQ(stamps.captPerformance(), 0.0f);
}

TEST_F(TimestampsTest, FortyStampsFortyMillisecondsApartMeasureTwentyFivePerSecond) {
    Cls_timestamps stamps;
    for (int i = 0; i < 40; ++i) {
        stamps.Add_stamp();
        clock.advance(40);
    }
    EXPECT_FLOAT_EQ(stamps.captPerformance(), 25.0f);
}

TEST_F(TimestampsTest, TheWindowKeepsTheNewestHundredStamps) {
    Cls_timestamps stamps;
    clock.set_tick(5000);
    clock.set_step_per_read(10);
    for (int i = 0; i < 101; ++i) stamps.Add_stamp();
    ASSERT_EQ(stamps.Stamps().size(), 100u);
    // The first call read 5010; the second one's stamp is now the oldest.
    EXPECT_EQ(stamps.Stamps().front().Time_stamp, 5020);
    EXPECT_EQ(stamps.Stamps().back().Time_stamp, 6010);
    EXPECT_FLOAT_EQ(stamps.captPerformance(), 100.0f);

    stamps.Clear();
    EXPECT_TRUE(stamps.Stamps().empty());
    EXPECT_EQ(stamps.captPerformance(), 0.0f);
}

TEST_F(TimestampsTest, AWindowAcrossTheWrapOfTheClockStillMeasures) {
    // Across 2^31 (the signed tick turns negative) and across 2^32.
    for (const uint32_t start : {0x7FFFFFF0u, 0xFFFFFFF0u}) {
        Cls_timestamps stamps;
        clock.set_tick(start);
        for (int i = 0; i < 3; ++i) {
            stamps.Add_stamp();
            clock.advance(20);
        }
        EXPECT_FLOAT_EQ(stamps.captPerformance(), 50.0f) << start;
    }
}

}  // namespace
}  // namespace kv::test

/*
 * Checks that the memory status keeps its first, lowest and latest reading, using a supplied
 * reader where exact values matter.
 */
#include "support/Cls_memory_status.h"

#include "kv_test.h"

namespace kv::test {
namespace {

class MemoryStatusTest : public KvTest {};

TEST_F(MemoryStatusTest, KeepsTheFirstTheLowestAndTheLastReading) {
    std::vector<int64_t> readings{300'000'000, 200'000'000, 250'000'000};
    size_t next = 0;
    // Each get_phys takes the next of the three readings, so a fourth call would run past the end
    // of the vector.
    Cls_memory_status status([&] { return readings[next++]; });
    EXPECT_EQ(status.initial_phys(), 0);
    status.get_phys();
    status.get_phys();
    EXPECT_EQ(status.initial_phys(), 300'000'000);
    EXPECT_EQ(status.min_phys(), 200'000'000);
    EXPECT_EQ(status.last_phys(), 200'000'000);
    status.get_phys();
    EXPECT_EQ(status.min_phys(), 200'000'000);
    EXPECT_EQ(status.last_phys(), 250'000'000);
}

TEST_F(MemoryStatusTest, MoreThanTwoGigabytesReadsAsTheLargest32BitValue) {
    // This is 6442450944 bytes; its low 32 bits alone would read as a negative number.
    Cls_memory_status status([] { return int64_t{6} << 30; });
    status.get_phys();
    EXPECT_EQ(status.last_phys(), INT32_MAX);
}

TEST_F(MemoryStatusTest, TheSystemReportsSomeMemory) {
    Cls_memory_status status;
    // Without a supplied reader the amount depends on the machine, so only its sign is checked.
    status.get_phys();
    EXPECT_GT(status.last_phys(), 0);
}

}  // namespace
}  // namespace kv::test

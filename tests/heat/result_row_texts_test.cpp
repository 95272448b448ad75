#include "heat/result_row_texts.h"

#include "heat/heat_ranking.h"
#include "support/time_helpers.h"

#include "result_row_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

// Places in the given order, lane and time each (the rest without a result).
Place_Results_Array Places(const std::vector<std::pair<int16_t, int32_t>>& entries) {
    Place_Results_Array places;
    int16_t unused_lane = 15;
    for (int p = 1; p <= 16; ++p) {
        if (p <= static_cast<int>(entries.size())) {
            places(p) = {entries[p - 1].first, entries[p - 1].second, p, 0};
        } else {
            places(p) = {unused_lane--, No_Time, 0, 0};
        }
    }
    return places;
}

std::vector<Result_Row> Rows(const std::vector<Listed_Place>& listed) {
    std::vector<Result_Row> rows;
    for (const Listed_Place& place : listed) rows.push_back(place.row);
    return rows;
}

TEST(ResultRowTextsTest, AHeatWithTimesATieAndTheThreeStatusCodes) {
    const std::vector<Listed_Place> listed =
        Listed_Places(Places({{4, 41230}, {2, 41230}, {6, 42010}, {1, Status_DSQ}, {3, Status_DNS}, {5, Status_DNF}}), 0);
    EXPECT_EQ(Rows(listed), (std::vector<Result_Row>{
                                {"1", "4", " 00:41,23", "+0,00"},
                                {"2", "2", " 00:41,23", "+0,00"},  // a tie takes the next place, with a zero gap
                                {"3", "6", " 00:42,01", "+0,78"},
                                {"4", "1", "DSQ", ""},
                                {"5", "3", "DNS", ""},
                                {"6", "5", "DNF", ""},
                            }));
    EXPECT_EQ(Display_Mill_Time(41230, false), " 00:41,23");  // what the rows above rely on
    EXPECT_TRUE(listed[2].timed);
    EXPECT_FALSE(listed[3].timed);
    EXPECT_EQ(listed[3].result_time, Status_DSQ);
}

TEST(ResultRowTextsTest, TheCorrectionShiftsTheTimesButNotTheGaps) {
    const auto places = Places({{0, 61000}, {1, 62500}});
    const std::vector<Listed_Place> plain = Listed_Places(places, 0);
    const std::vector<Listed_Place> later_start = Listed_Places(places, 1000);
    const std::vector<Listed_Place> earlier_start = Listed_Places(places, -60000);
    EXPECT_EQ(later_start[0].row.time, Display_Mill_Time(60000, false));
    EXPECT_EQ(earlier_start[1].row.time, Display_Mill_Time(122500, false));
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(later_start[i].row.gap, plain[i].row.gap);
        EXPECT_EQ(earlier_start[i].row.gap, plain[i].row.gap);
    }
    EXPECT_EQ(plain[1].row.gap, "+1,50");
}

TEST(ResultRowTextsTest, TheListEndsAtTheFirstPlaceWithoutAResult) {
    EXPECT_TRUE(Listed_Places(Places({}), 0).empty());
    EXPECT_EQ(Listed_Places(Places({{3, 50000}}), 0).size(), 1u);
}

TEST(ResultRowTextsTest, TheLargestRaceTimeIsStillATime) {
    const std::vector<Listed_Place> listed = Listed_Places(Places({{0, 9999999}, {1, 10000000}}), 0);
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_EQ(listed[0].row.time, Display_Mill_Time(9999999, false));
    EXPECT_TRUE(listed[0].timed);
    // Neither a time nor a status code: listed without time and gap.
    EXPECT_EQ(listed[1].row.time, "");
    EXPECT_EQ(listed[1].row.gap, "");
    EXPECT_FALSE(listed[1].timed);
}

TEST(ResultRowTextsTest, ANegativeWinnerMakesTheGapsLarger) {
    const std::vector<Listed_Place> listed = Listed_Places(Places({{2, -200}, {5, 800}}), 0);
    EXPECT_EQ(listed[0].row.time, Display_Mill_Time(-200, false));
    EXPECT_EQ(listed[1].row.gap, "+1,00");
}

TEST(ResultRowTextsTest, SixteenPlacesAreAllListed) {
    std::vector<std::pair<int16_t, int32_t>> entries;
    for (int16_t lane = 0; lane < 16; ++lane) entries.emplace_back(lane, 50000 + lane * 10);
    const std::vector<Listed_Place> listed = Listed_Places(Places(entries), 0);
    ASSERT_EQ(listed.size(), 16u);
    EXPECT_EQ(listed[15].row.place, "16");
    EXPECT_EQ(listed[15].row.lane, "15");
}

TEST(ResultRowTextsTest, AShownTimeBeyond32BitsIsAnOverflow) {
    EXPECT_THROW(Listed_Places(Places({{0, 50000}}), INT32_MIN), RuntimeError);
}

}  // namespace
}  // namespace kv::test

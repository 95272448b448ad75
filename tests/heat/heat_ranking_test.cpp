#include "heat/heat_ranking.h"

#include "heat/result_row_texts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace kv::test {
namespace {

struct Lane_Entry {
    int32_t time;
    int32_t click;
    int16_t goal;
};

// Lanes 0 to 15 from a list (lanes beyond the list have no result, as a stored 0 reads).
Lane_Results_Array Lanes_Of(const std::vector<Lane_Entry>& entries) {
    Lane_Results_Array lanes;
    for (int16_t lane = 0; lane < Heat_Lane_Count; ++lane) {
        const Lane_Entry entry = lane < static_cast<int16_t>(entries.size()) ? entries[lane] : Lane_Entry{0, 0, 0};
        lanes(lane) = {lane, Stored_Result_Time(entry.time), entry.click, entry.goal};
    }
    return lanes;
}

Place_Results_Array Ranked(const std::vector<Lane_Entry>& entries) {
    Place_Results_Array places = Copy_Lanes_To_Places(Lanes_Of(entries));
    Rank_Places(places);
    return places;
}

std::vector<int> Lane_Order(const Place_Results_Array& places) {
    std::vector<int> lanes;
    for (const Lane_Result& place : places) lanes.push_back(place.Lane);
    return lanes;
}

struct Ranking_Case {
    const char* name;
    std::vector<Lane_Entry> lanes;
    std::vector<int> first_places;  // the lanes of the first places, in order
};
void PrintTo(const Ranking_Case& c, std::ostream* out) {
    *out << c.name << " (first places: lanes " << ::testing::PrintToString(c.first_places) << ")";
}

class RankingTable : public ::testing::TestWithParam<Ranking_Case> {};

TEST_P(RankingTable, PlacesComeOutInOrder) {
    const Ranking_Case& c = GetParam();
    const std::vector<int> order = Lane_Order(Ranked(c.lanes));
    ASSERT_EQ(order.size(), 16u);
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + static_cast<long>(c.first_places.size())), c.first_places)
        << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankingTable,
    ::testing::Values(
        Ranking_Case{"by time", {{52000, 5, 10}, {51000, 6, 9}, {53000, 1, 12}}, {1, 0, 2}},
        // Equal times: the result attached first (lower tick) takes the better place.
        Ranking_Case{"tie by tick", {{0, 0, 0}, {51000, 900, 9}, {51000, 400, 9}}, {2, 1}},
        // Equal time and tick: the lower lane first.
        Ranking_Case{"tie by lane", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {51000, 400, 9}, {51000, 400, 9}}, {3, 4}},
        // Lanes 2, 5 and 7 DNF, DSQ and DNS, lane 3 with a time: the time, then DSQ, DNS, DNF.
        Ranking_Case{"status codes after times",
                     {{0, 0, 0}, {0, 0, 0}, {Status_DNF, 30, 0}, {61000, 40, 20}, {0, 0, 0},
                      {Status_DSQ, 10, 0}, {0, 0, 0}, {Status_DNS, 20, 0}},
                     {3, 5, 7, 2, 0, 1, 4, 6}},
        // Within one status code, by tick.
        Ranking_Case{"same code by tick", {{Status_DSQ, 70, 0}, {Status_DSQ, 20, 0}, {50000, 90, 5}}, {2, 1, 0}},
        // A time attached before the heat's start ranks ahead of every positive time.
        Ranking_Case{"negative time", {{51000, 1, 9}, {-150, 2, 3}, {100, 3, 4}}, {1, 2, 0}},
        // A stored 0 is no time: never the best time.
        Ranking_Case{"stored zero", {{0, 0, 0}, {80000, 5, 40}}, {1, 0, 2, 3}},
        // A lane cleared after having a result keeps its tick and sorts after untouched lanes.
        Ranking_Case{"cleared lane", {{No_Time, 500, 0}, {0, 0, 0}, {70000, 3, 30}}, {2, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<Ranking_Case>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST(HeatRankingTest, TheCopyGivesPlaceIPlusOneLaneIAndKeepsTheFields) {
    Lane_Results_Array lanes = Lanes_Of({{51000, 7, 11}});
    lanes(0).Lane = 9;  // the copy sets the lane number from the position
    const Place_Results_Array places = Copy_Lanes_To_Places(lanes);
    EXPECT_EQ(places(1).Lane, 0);
    EXPECT_EQ(places(1).Result_Time, 51000);
    EXPECT_EQ(places(1).Click_Time, 7);
    EXPECT_EQ(places(1).Goal_Field, 11);
    EXPECT_EQ(places(16).Lane, 15);
    EXPECT_EQ(places(16).Result_Time, No_Time);
}

TEST(HeatRankingTest, TheArraysRefuseIndexesOutsideTheirBounds) {
    Place_Results_Array places;
    Lane_Results_Array lanes;
    EXPECT_THROW(places(0), RuntimeError);
    EXPECT_THROW(places(17), RuntimeError);
    EXPECT_THROW(lanes(-1), RuntimeError);
    EXPECT_THROW(lanes(16), RuntimeError);
    EXPECT_NO_THROW(lanes(15));
}

TEST(HeatRankingTest, TheCorrectionDoesNotReorder) {
    // Shown times shift by the correction, the places stay.
    const Place_Results_Array places = Ranked({{52000, 5, 10}, {-300, 6, 2}, {51000, 1, 9}});
    for (int32_t correction : {0, 1000, -60000, 2000000}) {
        const std::vector<Listed_Place> listed = Listed_Places(places, correction);
        ASSERT_EQ(listed.size(), 3u);
        EXPECT_EQ(listed[0].lane, 1);
        EXPECT_EQ(listed[1].lane, 2);
        EXPECT_EQ(listed[2].lane, 0);
    }
}

TEST(HeatRankingTest, LaneToPlaceGivesAPlaceOnlyToAFinishTime) {
    const Place_Results_Array places =
        Ranked({{Status_DNS, 1, 0}, {53000, 2, 30}, {51000, 3, 20}, {52000, 4, 25}, {Status_DSQ, 5, 0}});
    EXPECT_EQ(Lane_To_Place(places, 3), 2);
    EXPECT_EQ(Lane_To_Place(places, 1), 3);  // a real time at place 3
    EXPECT_EQ(Lane_To_Place(places, 2), 1);
    EXPECT_EQ(Lane_To_Place(places, 0), 0);  // DNS holds place 5, but no finish
    EXPECT_EQ(Lane_To_Place(places, 4), 0);  // DSQ
    EXPECT_EQ(Lane_To_Place(places, 9), 0);  // no result
    EXPECT_EQ(Lane_To_Place(places, 16), 0);  // no such lane
}

TEST(HeatRankingTest, GoToGoalFieldGivesThePlacesFinishField) {
    const Place_Results_Array places = Ranked({{53000, 2, 30}, {51000, 3, 20}, {Status_DSQ, 4, 0}});
    EXPECT_EQ(Go_to_Goal_field(places, 1), 20);
    EXPECT_EQ(Go_to_Goal_field(places, 2), 30);
    EXPECT_EQ(Go_to_Goal_field(places, 3), 0);  // a status code has no finish field
    EXPECT_EQ(Go_to_Goal_field(places, 0), 0);
    EXPECT_EQ(Go_to_Goal_field(places, 17), 0);
    EXPECT_EQ(Go_to_Goal_field(places, -1), 0);
    EXPECT_EQ(Go_to_Goal_field(Ranked({{Status_DNF, 1, 0}, {Status_DNS, 2, 0}}), 1), 0);
}

TEST(HeatRankingTest, FindPlaceSearchesOnlyAsManyPlacesAsThereAreMarkers) {
    const Place_Results_Array places =
        Ranked({{10, 1, 1}, {20, 1, 1}, {30, 1, 1}, {40, 1, 1}, {50, 1, 1}, {60, 1, 1}, {70, 1, 1}});
    EXPECT_EQ(Find_Place(places, 5, 6), 6);
    EXPECT_EQ(Find_Place(places, 6, 6), 0);  // lane 6 is at place 7
    EXPECT_EQ(Find_Place(places, 6, 7), 7);
    EXPECT_EQ(Find_Place(places, 15, 40), 16);  // never past place 16
    EXPECT_EQ(Find_Place(places, 0, 0), 0);
}

}  // namespace
}  // namespace kv::test

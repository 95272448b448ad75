// The sample heat: its timing agrees with the workstation's race-time rule, the boats cross
// the goal line at their finish times, and the recording holds what the window needs.
#include "file_range.h"
#include "generator/recording_generator.h"
#include "kv_test.h"
#include "support/time_helpers.h"

#include <pugixml.hpp>
#include <set>

namespace kv::tools {
namespace {

using test::Le32;
using test::Read_Range;

// The race time of a field as the workstation computes it from the frame's capture record
// and the header's heat start.
int32_t Race_Time(uint32_t stamp, int32_t heat_start, int64_t field) {
    // Rounding comes before the subtraction of 10, so small deviations of the stamp vanish and
    // frames stay 40 ms apart. A stamp of 1000000 gives 999990.
    const int32_t frame_stamp = Round_To_Multiple(static_cast<int32_t>(stamp), 40) - 10;
    // Fields are numbered through the whole recording, so odd ones are the first of their frame
    // and even ones come 20 ms later. With a frame stamp of 999990 and a heat start of 900000,
    // field 1 is at 99990 and field 2 at 100010.
    return frame_stamp - heat_start + (field % 2 == 1 ? 0 : 20);
}

class SampleHeatTest : public test::KvTest {};

TEST_F(SampleHeatTest, FieldRaceTimesFollowTheCaptureStamps) {
    const Sample_Heat heat = Default_Sample_Heat();
    EXPECT_EQ(Sample_Field_Race_Time(heat, 1), 103200);
    EXPECT_EQ(Sample_Field_Race_Time(heat, 2), 103220);
    EXPECT_EQ(Sample_Field_Race_Time(heat, 3), 103240);
    for (int64_t field = 1; field <= 2 * heat.frames; ++field) {
        // Integer division maps two fields to each frame: fields 1 and 2 give frame 1, fields 3
        // and 4 give frame 2.
        const int64_t frame = (field + 1) / 2;
        EXPECT_EQ(Sample_Field_Race_Time(heat, field), Race_Time(Sample_Stamp(heat, frame), heat.heat_start_pc, field));
        // Field 1 has no predecessor. From then on the step must be 20 ms both inside a frame and
        // across the border to the next one.
        if (field > 1) {
            EXPECT_EQ(Sample_Field_Race_Time(heat, field) - Sample_Field_Race_Time(heat, field - 1), 20);
        }
    }
    // The stamps are not exact multiples of 40: the rounding takes them there.
    std::set<uint32_t> remainders;
    // Collects the distinct remainders. If all stamps were exact multiples there would be just
    // one, and the comparisons above would pass without testing the rounding.
    for (int64_t frame = 1; frame <= heat.frames; ++frame) remainders.insert(Sample_Stamp(heat, frame) % 40);
    EXPECT_GT(remainders.size(), 3u);
}

TEST_F(SampleHeatTest, EachBoatReachesTheGoalLineInTheFieldOfItsFinishTime) {
    const Sample_Heat heat = Default_Sample_Heat();
    const Sample_Scene scene(heat);
    std::set<int> lanes;
    for (const Sample_Boat& boat : heat.boats) {
        // A set ignores duplicates, so if two boats shared a lane and left another empty, the
        // final size would fall short of heat.lanes.
        lanes.insert(boat.lane);
        EXPECT_GT(boat.finish_race_ms, 100000);  // about 1:45 for 1000 m
        EXPECT_LT(boat.finish_race_ms, 110000);
        const int64_t field = Sample_Finish_Field(heat, boat);
        // The field before the finish is looked up below, so field 1 would not do; the assertion
        // stops the test before that lookup.
        ASSERT_GT(field, 1) << "lane " << boat.lane;
        // The goal line is taken at the boat's own water line, because its horizontal position is
        // a function of the height in the picture.
        const double goal = scene.Goal_X(scene.Water_Line(boat.lane));
        EXPECT_GE(scene.Bow_X(boat, Sample_Field_Race_Time(heat, field)), goal);
        // Together with the check above, this makes the finish field the first one in which the
        // bow is at or past the line, not merely some later one.
        EXPECT_LT(scene.Bow_X(boat, Sample_Field_Race_Time(heat, field - 1)), goal);
        EXPECT_LT(Sample_Field_Race_Time(heat, field) - boat.finish_race_ms, 20);
        // Visible in the recording before and after crossing.
        EXPECT_GT(scene.Bow_X(boat, Sample_Field_Race_Time(heat, 1)), -1000);
    }
    EXPECT_EQ(lanes.size(), static_cast<size_t>(heat.lanes));
}

TEST_F(SampleHeatTest, ShortSampleRecordingHoldsHeaderRecordsAndMovingBoats) {
    Sample_Heat heat = Default_Sample_Heat();
    heat.frames = 4;
    // With field 1 at 104300, the eight fields of four frames lie 20 ms apart and end at 104440.
    // The crossing at 104380 is then field 5, the first field of frame 3.
    heat.first_frame_race_ms = 104300;  // lane 3 crosses at 104380, during these frames
    heat.with_results = true;
    const std::string path = temp_path("sample.qd2");
    // The heat has to be fully adjusted before the plan is built from it, because the expectations
    // below are computed from the same heat.
    const Recording_Spec plan = Sample_Recording_Spec(heat);
    const Recording_Summary summary = Write_QD_Recording(path, plan);
    EXPECT_EQ(summary.file_size, 100005 + 4 * 144000);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(plan.xml.c_str()));
    // select_node takes the first match, and a path without a match yields an empty text instead
    // of failing. A missing element therefore shows up as a failed comparison, or as an exception
    // from std::stoi where a number is read.
    auto at = [&](const char* path) { return std::string(doc.select_node(path).node().text().get()); };
    EXPECT_EQ(at("//num_frames"), "4");
    EXPECT_EQ(at("//num_lanes"), "6");
    EXPECT_EQ(at("//start_lane"), "1");
    EXPECT_EQ(at("//kelvaron/event_name"), heat.event_name);
    EXPECT_EQ(at("//heat_record[@id='1']/heat_ID"), "Final A");
    EXPECT_EQ(at("//heat_record[@id='1']/start_pc_mill"), std::to_string(heat.heat_start_pc));
    EXPECT_GT(std::stoi(at("//goal_x_1")), 0);
    EXPECT_GT(std::stoi(at("//goal_y_1")), 0);
    EXPECT_EQ(at("//lane_x_1"), "28");
    EXPECT_EQ(at("//b_lanes_visible"), "True");
    EXPECT_EQ(at("//b_lanes_locked"), "True") << "ready to time: a press on a marker attaches a time";
    const Sample_Boat& lane3 = heat.boats[2];
    // The boat was picked by its position in the list, so its lane is confirmed before lane 3's
    // results are compared with it.
    ASSERT_EQ(lane3.lane, 3);
    const int64_t finish_field = Sample_Finish_Field(heat, lane3);
    EXPECT_EQ(at("//heat_record[@id='1']//lane_record[@id='3']/goal_field"), std::to_string(finish_field));
    // The header holds the race time of the finish field, on the 20 ms grid, and not the boat's
    // own finish_race_ms.
    EXPECT_EQ(at("//heat_record[@id='1']//lane_record[@id='3']/heat_time_mill"),
              std::to_string(Sample_Field_Race_Time(heat, finish_field)));
    EXPECT_EQ(at("//heat_record[@id='1']//lane_record[@id='1']/heat_time_mill"), "0") << "not across in 4 frames";

    DV_Decoder decoder;
    for (int64_t frame = 1; frame <= 4; ++frame) {
        const auto bytes = Read_Range(path, 100005 + (frame - 1) * 144000, 144000);
        // Byte 12024 is the stamp, 24 bytes into the record at 12000; the heat start follows it at
        // 12028.
        const uint32_t stamp = Le32(bytes, 12024);
        EXPECT_EQ(stamp, Sample_Stamp(heat, frame));
        EXPECT_EQ(static_cast<int32_t>(Le32(bytes, 12028)), heat.heat_start_pc);
        // Closes the circle from the file: the stamp read back must give the race time of the
        // frame's first field, for example field 7 for frame 4.
        EXPECT_EQ(Race_Time(stamp, heat.heat_start_pc, 2 * frame - 1), Sample_Field_Race_Time(heat, 2 * frame - 1));
        EXPECT_EQ(bytes[258], 0x62) << "the camera's recording date";
        EXPECT_EQ(bytes[262], 0x10);
        // The boats move between the fields: the two fields of a frame differ where they are.
        const Yuv_Picture picture = decoder.Decode(bytes);
        const int water_line = static_cast<int>(Sample_Scene(heat).Water_Line(3));
        int differing = 0;
        for (int x = 0; x < picture.width; ++x) {
            // Picks two neighbouring rows just above the water line, one odd and one even, so each
            // comes from a different field. A water line of 300 or 301 gives rows 299 and 298.
            const int odd = picture.Luma(x, (water_line | 1) - 2), even = picture.Luma(x, (water_line & ~1) - 2);
            // The threshold of 40 passes over small brightness differences between neighbouring
            // rows; a bow or stern that moved between the fields gives a larger one.
            if (std::abs(odd - even) > 40) ++differing;
        }
        EXPECT_GT(differing, 3) << "frame " << frame;
    }
}

}  // namespace
}  // namespace kv::tools

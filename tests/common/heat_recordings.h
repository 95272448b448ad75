#pragma once
// Recordings of a heat with lane results for the tests of the results and their windows: a
// short qd recording from the generator whose heat 1 holds the given lanes.
#include "generator/recording_generator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv::test {

struct Lane_Plan {
    int16_t lane;
    int32_t time;  // race time in ms or a status code; 0 reads as no result
    int32_t click = 0;
    int32_t goal = 0;
};

struct Heat_Plan {
    std::vector<Lane_Plan> lanes;
    int32_t correction = 0;
    std::string heat_id = "12";
    std::string comment = "K1 200m Final";
    std::string event_name = "Spring Regatta";
    int64_t frames = 4;
    // Frame 1's time of day on the capture computer, ms since midnight.
    int32_t first_time_of_day = 36000000;
};

inline std::string Write_Heat_Recording(const std::string& path, const Heat_Plan& heat) {
    tools::Header_Spec header;
    tools::Heat_Spec& first = header.heats.front();
    first.heat_id = heat.heat_id;
    first.comment = heat.comment;
    first.correction_mill = heat.correction;
    for (const Lane_Plan& lane : heat.lanes)
        first.lanes[static_cast<size_t>(lane.lane)] = {lane.time, lane.click, lane.goal};
    header.event_name = heat.event_name;
    tools::Recording_Spec plan = tools::Basic_Recording_Spec(heat.frames, 1, header);
    plan.content = tools::Frame_Content::Same_Picture;
    plan.clock.first_time_of_day = heat.first_time_of_day;
    tools::Write_QD_Recording(path, plan);
    return path;
}

}  // namespace kv::test

#pragma once
// The lane markers of Lane_Marks() as lane number and position, for comparing in tests.
#include "finish_window/lane_marks.h"

#include <cstdint>
#include <ostream>
#include <vector>

namespace kv::test {

struct Marker_Place {
    int16_t lane;
    int32_t x, y;
    bool operator==(const Marker_Place&) const = default;
};
inline void PrintTo(const Marker_Place& m, std::ostream* out) {
    *out << "lane " << m.lane << " at " << m.x << "," << m.y;
}

inline std::vector<Marker_Place> Markers() {
    std::vector<Marker_Place> places;
    for (const Cls_lane& marker : Lane_Marks()) places.push_back({marker.Lane_number(), marker.X(), marker.Y()});
    return places;
}

}  // namespace kv::test

#pragma once
// Older vdv recordings put together byte by byte: the 13957-byte header record that the
// converter reads, then marked frames.
#include "recording_files.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>

namespace kv::test {

struct Old_VDV_Plan {
    int32_t record_length = 13957;
    std::string capture_time = "09-05-17 14:03:22";
    std::array<int32_t, 4> goal{100, 50, 120, 500};
    std::string event_name = "Old regatta";  // Latin-1 bytes
    uint16_t lanes_flipped = 0xFFFF;          // True
    std::array<std::pair<int32_t, int32_t>, 10> lanes{};
    int16_t lane_count = 6;
    int32_t start_local_mill = 36000000;
    int frames = 5;
    size_t part_frame = 0;  // bytes of an unfinished frame at the end

    Old_VDV_Plan() {
        for (size_t i = 0; i < lanes.size(); ++i)
            lanes[i] = {static_cast<int32_t>(10 * (i + 1)), static_cast<int32_t>(1000 + i)};
    }
};

inline std::string Old_VDV_Record(const Old_VDV_Plan& plan) {
    std::string record(13957, '\0');
    auto put = [&](size_t at, const std::string& bytes) { record.replace(at, bytes.size(), bytes); };
    put(0, "VDV0");
    put(4, LE32_Bytes(static_cast<uint32_t>(plan.record_length)));
    put(8, plan.capture_time.substr(0, 20));
    for (size_t i = 0; i < 4; ++i) put(40 + 4 * i, LE32_Bytes(static_cast<uint32_t>(plan.goal[i])));
    put(56, plan.event_name.substr(0, 100));
    put(166, LE16_Bytes(plan.lanes_flipped));
    for (size_t i = 0; i < plan.lanes.size(); ++i) {
        put(168 + 22 * i, LE32_Bytes(static_cast<uint32_t>(plan.lanes[i].first)));
        put(172 + 22 * i, LE32_Bytes(static_cast<uint32_t>(plan.lanes[i].second)));
        put(176 + 22 * i, "L" + std::to_string(i + 1));
    }
    put(3975, LE16_Bytes(static_cast<uint16_t>(plan.lane_count)));
    put(4345, LE32_Bytes(static_cast<uint32_t>(plan.start_local_mill)));
    return record;
}

// The record padded to its record length when that is longer, then the frames.
inline void Write_Old_VDV(const std::string& path, const Old_VDV_Plan& plan) {
    std::string file = Old_VDV_Record(plan);
    file.resize(std::max(file.size(), static_cast<size_t>(std::max(plan.record_length, 0))), '\0');
    for (int f = 1; f <= plan.frames; ++f) file += Marked_Frame(f, 1);
    file += Marked_Frame(plan.frames + 1, 1).substr(0, plan.part_frame);
    Write_File_Bytes(path, file);
}

}  // namespace kv::test

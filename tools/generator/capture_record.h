#pragma once
// The capture record that the capture station writes into every DV frame of a qd recording:
// 192 bytes beginning with "SSCD", at byte 12000 of the frame (the start of the second DIF
// sequence, where it covers only that sequence's header and subcode blocks, so the picture
// still decodes). All numbers are little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kv::tools {

constexpr size_t Capture_Record_Size = 192;
constexpr size_t Capture_Record_Offset = 12000;

// Offsets of the fields inside the record.
namespace capture_field {
constexpr size_t Tag = 0;                // "SSCD"
constexpr size_t DV_Frame_Stamp = 12;    // 32-bit DV frame time stamp of the capture station
constexpr size_t Capture_Mill = 24;      // 32-bit capture PC's millisecond clock
constexpr size_t Heat_Start = 28;        // 32-bit heat start on the same clock
constexpr size_t Frame_Time = 32;        // 32-bit time of day, ms since local midnight
constexpr size_t Comment = 82;           // 80 bytes, zero-terminated
constexpr size_t Comment_Size = 80;
constexpr size_t Started_Count = 162;    // 16-bit, above 0 once the heat has started
constexpr size_t Linear_Buffer = 164;    // 16-bit, -1 when set
constexpr size_t Lap_Count = 166;        // 16-bit
constexpr size_t Marker_Flag = 168;      // 16-bit, -1 when the operator set a marker
constexpr size_t Camera_Number = 170;    // 16-bit
constexpr size_t Goal_Compensation = 172;  // 16-bit signed ms
}  // namespace capture_field

struct Capture_Record {
    uint32_t dv_frame_stamp = 0;
    uint32_t capture_mill = 0;     // the stamp; a 32-bit clock that wraps
    int32_t heat_start_pc = 0;
    int32_t frame_time_of_day = 0;
    std::string comment;           // Latin-1 bytes, at most 79 are kept
    int16_t started_count = 0;
    bool linear_buffer = false;
    int16_t lap_count = 0;
    bool marker_flag = false;
    int16_t camera_number = 0;
    int16_t goal_compensation = 0;

    bool operator==(const Capture_Record&) const = default;
};

std::array<uint8_t, Capture_Record_Size> Encode_Capture_Record(const Capture_Record& record);
// Reads the fields back (the tag is not checked).
Capture_Record Decode_Capture_Record(const uint8_t* bytes);
// Writes the record into a frame at `offset`; throws std::out_of_range when it does not fit.
void Place_Capture_Record(std::vector<uint8_t>& frame, const Capture_Record& record,
                          size_t offset = Capture_Record_Offset);

// The capture station's clock over a recording: frame f (1-based) is stamped
// first_stamp + (f - 1) x step_ms, modulo 2^32, unless `stamps` gives the stamps one by one.
struct Capture_Clock {
    uint32_t first_stamp = 1000000;
    uint32_t step_ms = 40;
    std::vector<uint32_t> stamps;      // when not empty: the stamp of frame f is stamps[f - 1]
    int32_t heat_start_pc = 0;         // written into every record
    int32_t first_time_of_day = 36000000;  // frame 1's time of day (10:00:00)
    uint32_t first_dv_frame_stamp = 0;     // frame f gets first_dv_frame_stamp + f - 1
    int16_t goal_compensation = 0;
    int16_t lap_count = 0;
    int16_t camera_number = 0;

    uint32_t Stamp(int64_t frame) const;
    // The record of frame f: its stamp, the heat start, a time of day that moves with the
    // stamp (first_time_of_day + stamp - first stamp) and the constant fields.
    Capture_Record Record(int64_t frame) const;
};

}  // namespace kv::tools

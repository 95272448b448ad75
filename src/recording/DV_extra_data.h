#pragma once
// The capture record that the capture station writes inside every DV frame of a qd recording:
// 192 bytes beginning with the tag "SSCD" (at byte 12000 of the frame in the station's
// recordings). It carries the capture computer's millisecond clock when the frame arrived,
// from which the race time of the frame's fields is computed. Numbers are little-endian.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace kv {

struct DV_extra_data {
    static constexpr size_t Size = 192;
    static constexpr const char* Tag = "SSCD";
    // The capture station's record lies at most this far into a frame.
    static constexpr size_t Search_Limit = 30000;
    // A record found further into the frame than this is not taken.
    static constexpr size_t Take_Limit = 15000;
    static constexpr size_t Comment_Offset = 82;
    static constexpr size_t Comment_Size = 80;

    std::array<uint8_t, Size> bytes{};

    int32_t Timestamp_long() const;     // the station's DV frame time stamp (offset 12)
    int32_t Capture_mill_time() const;  // the capture computer's ms clock (offset 24)
    int32_t Old_HeatStart() const;      // heat start on the same clock (offset 28)
    int32_t Frame_time() const;         // time of day, ms since local midnight (offset 32)
    std::string Comment() const;        // up to its first zero byte (offset 82, 80 bytes)
    void Comment(const std::string& text);  // the first 80 characters, zero-filled
    int16_t Started_count() const;      // offset 162, above 0 once the heat has started
    bool Linear_buffer() const;         // offset 164, True (-1) when set
    int16_t Lap_Count() const;          // offset 166
    bool Marker_flag() const;           // offset 168, True (-1) when the operator set a marker
    int16_t Camera_number() const;      // offset 170, the dog-race application's camera
    int16_t Goal_compensation() const;  // offset 172, signed ms
};

// Where the tag first begins among the first Search_Limit + 4 bytes of `frame`; none when absent.
std::optional<size_t> Find_Capture_Record(std::span<const uint8_t> frame);

// True when the tag stands at `offset` of `frame` and the whole record fits behind it.
bool Capture_Record_At(std::span<const uint8_t> frame, size_t offset);

// The frame stamp of a capture clock value: the value rounded to a multiple of 40 ms (an exact
// half to the even multiple), less 10 ms, so that a frame's first field lies 10 ms before the
// rounded capture time and its second field 10 ms after it. None when it does not fit 32 bits.
std::optional<int32_t> Frame_Stamp_Of(int32_t capture_mill);

}  // namespace kv

/*
 * Converts capture records to and from their 192-byte form, places them into DV frames, and
 * derives a record for each frame number from a clock description. Encoding and decoding use the
 * same table of offsets, so a new field has to be added to both or it is lost on the way back.
 * Placing goes through the encoder, and Record takes its time from Stamp, so an invalid frame
 * number is refused in one place.
 */
#include "generator/capture_record.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace kv::tools {

namespace {

void Put32(uint8_t* at, uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<uint8_t>(value >> (8 * i));
}
void Put16(uint8_t* at, uint16_t value) {
    at[0] = static_cast<uint8_t>(value);
    at[1] = static_cast<uint8_t>(value >> 8);
}
uint32_t Get32(const uint8_t* at) {
    // Each byte is widened to unsigned before shifting; as a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
uint16_t Get16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

}  // namespace

std::array<uint8_t, Capture_Record_Size> Encode_Capture_Record(const Capture_Record& record) {
    using namespace capture_field;
    // Starts from zeros, so bytes that belong to no field are defined and the comment ends in a
    // zero without one being written.
    std::array<uint8_t, Capture_Record_Size> bytes{};
    std::memcpy(bytes.data() + Tag, "SSCD", 4);
    Put32(bytes.data() + DV_Frame_Stamp, record.dv_frame_stamp);
    Put32(bytes.data() + Capture_Mill, record.capture_mill);
    Put32(bytes.data() + Heat_Start, static_cast<uint32_t>(record.heat_start_pc));
    Put32(bytes.data() + Frame_Time, static_cast<uint32_t>(record.frame_time_of_day));
    // Keeps one byte for the terminating zero: a comment of 100 bytes is cut to 79 without an
    // error and ends just before Started_Count at 162.
    const size_t comment_bytes = std::min(record.comment.size(), Comment_Size - 1);
    std::memcpy(bytes.data() + Comment, record.comment.data(), comment_bytes);
    Put16(bytes.data() + Started_Count, static_cast<uint16_t>(record.started_count));
    // Written as all ones, which is -1 in 16 bits; the decoder accepts any value other than 0 as
    // set.
    Put16(bytes.data() + Linear_Buffer, record.linear_buffer ? 0xFFFF : 0);
    Put16(bytes.data() + Lap_Count, static_cast<uint16_t>(record.lap_count));
    Put16(bytes.data() + Marker_Flag, record.marker_flag ? 0xFFFF : 0);
    Put16(bytes.data() + Camera_Number, static_cast<uint16_t>(record.camera_number));
    Put16(bytes.data() + Goal_Compensation, static_cast<uint16_t>(record.goal_compensation));
    return bytes;
}

// The caller must supply at least 174 readable bytes, because the last field read covers bytes 172
// and 173.
Capture_Record Decode_Capture_Record(const uint8_t* bytes) {
    using namespace capture_field;
    Capture_Record r;
    r.dv_frame_stamp = Get32(bytes + DV_Frame_Stamp);
    r.capture_mill = Get32(bytes + Capture_Mill);
    r.heat_start_pc = static_cast<int32_t>(Get32(bytes + Heat_Start));
    r.frame_time_of_day = static_cast<int32_t>(Get32(bytes + Frame_Time));
    const auto* comment = reinterpret_cast<const char*>(bytes + Comment);
    // The length is bounded by the field, so a comment without a terminating zero yields 80 bytes
    // and does not run on into the next field.
    r.comment.assign(comment, strnlen(comment, Comment_Size));
    r.started_count = static_cast<int16_t>(Get16(bytes + Started_Count));
    r.linear_buffer = Get16(bytes + Linear_Buffer) != 0;
    r.lap_count = static_cast<int16_t>(Get16(bytes + Lap_Count));
    r.marker_flag = Get16(bytes + Marker_Flag) != 0;
    r.camera_number = static_cast<int16_t>(Get16(bytes + Camera_Number));
    r.goal_compensation = static_cast<int16_t>(Get16(bytes + Goal_Compensation));
    return r;
}

void Place_Capture_Record(std::vector<uint8_t>& frame, const Capture_Record& record, size_t offset) {
    // The first test must come first: with an offset beyond the end, the unsigned subtraction
    // would wrap to a huge number and pass. In a frame of 144000 bytes the last valid offset is
    // 143808. A refused frame stays unchanged.
    if (offset > frame.size() || frame.size() - offset < Capture_Record_Size)
        throw std::out_of_range("the capture record does not fit into the frame at that offset");
    const auto bytes = Encode_Capture_Record(record);
    std::copy(bytes.begin(), bytes.end(), frame.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Either looks the stamp up or computes it. A first stamp of 4294967280 with 40 ms steps gives 24
// for frame 2, because the sum passes 2^32.
uint32_t Capture_Clock::Stamp(int64_t frame) const {
    if (frame < 1) throw std::out_of_range("frames are numbered from 1");
    // A list of stamps replaces the formula completely; a frame beyond its end throws and is not
    // extrapolated from step_ms.
    if (!stamps.empty()) {
        if (static_cast<size_t>(frame) > stamps.size())
            throw std::out_of_range("the clock has no stamp for that frame");
        return stamps[static_cast<size_t>(frame - 1)];
    }
    // Unsigned arithmetic wraps modulo 2^32, as the capture PC's clock does.
    return first_stamp + static_cast<uint32_t>(static_cast<uint64_t>(frame - 1) * step_ms);
}

Capture_Record Capture_Clock::Record(int64_t frame) const {
    Capture_Record r;
    r.capture_mill = Stamp(frame);
    // Counts frames, not milliseconds, and so rises by 1 per frame even when the stamps are listed
    // one by one.
    r.dv_frame_stamp = first_dv_frame_stamp + static_cast<uint32_t>(frame - 1);
    r.heat_start_pc = heat_start_pc;
    // The time of day is measured from the stamp that frame 1 really has, which is the list's
    // first entry when a list is given.
    const uint32_t first = stamps.empty() ? first_stamp : stamps.front();
    // The unsigned difference stays correct when the clock wraps between the two stamps. With the
    // defaults, frame 3 gets 36000000 + 80 = 36000080. The result is not reduced at midnight but
    // keeps counting.
    r.frame_time_of_day =
        static_cast<int32_t>(static_cast<uint32_t>(first_time_of_day) + (r.capture_mill - first));
    r.goal_compensation = goal_compensation;
    r.lap_count = lap_count;
    r.camera_number = camera_number;
    return r;
}

}  // namespace kv::tools

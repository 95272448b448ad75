#pragma once
// Field numbering and the race time of a field.
//
// Fields are numbered from 1 to twice the frame count; fields 1 and 2 belong to frame 1,
// fields 3 and 4 to frame 2, and so on. The odd field of a frame is its first (earlier) field,
// parity 1; the even field is its second, parity 2, captured 20 ms later.
//
// The race time of a field is counted from the heat's start on the capture computer's
// millisecond clock. That clock is a 32-bit counter that wraps (after 2^32 ms, and, read as a
// signed number, halfway there), so stamps are compared by their difference modulo 2^32: a
// frame stamped after a wrap of the clock still lies the right number of milliseconds after a
// start stamped before it.
#include <cstdint>

namespace kv {

// Milliseconds between the first and the second field of a frame, whatever the video system.
inline constexpr int32_t Second_Field_Delay_ms = 20;
// A goal compensation from this value on is not applied.
inline constexpr int16_t Goal_Compensation_Limit = 500;
// Capture stamps are snapped to this grid before the field offsets are added.
inline constexpr int32_t Frame_Stamp_Grid_ms = 40;
// The first field of a frame lies this far before the snapped stamp.
inline constexpr int32_t First_Field_Lead_ms = 10;

// The frame that field `field` belongs to: (field + 1) / 2 rounded down.
int32_t Frame_Of_Field(int32_t field);
// 1 for an odd field number (the first field of its frame), 2 for any other.
int16_t Parity_Of_Field(int32_t field);

// The race time of the field of parity `parity` (1 or 2) of the frame whose capture stamp is
// `capture_mill`, for a heat started at `heat_start` on the same clock: the stamp snapped to a
// multiple of 40 ms (an exact half to the even multiple) less 10 ms, less the start, plus 20 ms
// for the second field, less the goal compensation when that is below 500. The stamp is taken
// as the nearest clock value to the start (within 2^31 ms either way), so a wrap between the
// two changes nothing. Error 6 when the result does not fit 32 bits.
int32_t Race_Time_Of(int32_t capture_mill, int32_t heat_start, int16_t parity, int16_t goal_compensation);

}  // namespace kv

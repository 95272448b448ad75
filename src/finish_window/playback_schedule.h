#pragma once
// The decisions of playback that need no window: when each frame is due, which key or button
// ends it, and the text of the box that reports a failure inside it.
#include <cstdint>
#include <string>

namespace kv {

// The key codes that do not end a playback: F4, Ctrl and the keypad's 6.
inline constexpr int16_t Play_Key_F4 = 115;
inline constexpr int16_t Play_Key_Ctrl = 17;
inline constexpr int16_t Play_Key_Numpad_6 = 102;

// The duration of one frame in milliseconds at the recording's own speed: an NTSC frame lasts
// 1001/30 ms (33.37), any other its frame rate's share of a second (40 ms for PAL); without a
// frame rate, PAL's.
double Frame_Duration_Ms(bool ntsc, int32_t frame_rate);

// When frame `frame` (1-based) is due, in ms after playback began: `frame` whole durations, so
// that the schedule is absolute and a late frame does not delay the ones after it.
int64_t Frame_Due_Ms(int32_t frame, double frame_duration_ms);

// True when the lowest key or button held (0 for none) ends the playback: any except F4, Ctrl
// and the keypad's 6.
bool Stops_Playback(int16_t first_key_down);

// "Error 6 (Overflow) in procedure Cmd_play_Click of Form Frm_kanot_2".
std::string Playback_Error_Text(int32_t number, const std::string& description);

}  // namespace kv

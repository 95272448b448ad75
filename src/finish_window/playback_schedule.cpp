/*
 * Works out playback timing as plain arithmetic: a frame's duration feeds its due time, counted
 * from the start of playback. The key test and the error text stand apart and keep no state.
 */
#include "finish_window/playback_schedule.h"

#include "support/errors.h"

namespace kv {

namespace {
constexpr double NTSC_Frame_Ms = 1001.0 / 30.0;
constexpr double PAL_Frame_Ms = 40.0;
}  // namespace

double Frame_Duration_Ms(bool ntsc, int32_t frame_rate) {
    if (ntsc) return NTSC_Frame_Ms;
    if (frame_rate <= 0) return PAL_Frame_Ms;
    return 1000.0 / frame_rate;
}

// Only the product is rounded, so rounding errors never add up: NTSC frame 1 is due at 33 ms,
// frame 3 at 100 and frame 30 at 1001.
int64_t Frame_Due_Ms(int32_t frame, double frame_duration_ms) { return round_half_even(frame * frame_duration_ms); }

bool Stops_Playback(int16_t first_key_down) {
    return first_key_down > 0 && first_key_down != Play_Key_F4 && first_key_down != Play_Key_Ctrl &&
           first_key_down != Play_Key_Numpad_6;
}

std::string Playback_Error_Text(int32_t number, const std::string& description) {
    return "Error " + std::to_string(number) + " (" + description + ") in procedure Cmd_play_Click of Form Frm_kanot_2";
}

}  // namespace kv

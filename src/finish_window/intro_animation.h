#pragma once
// The intro of the first activation as numbers: the stage grows in 30 steps from 1/35 to 30/35
// of the intro picture's size, centred on the window; then the subtitle is typed letter by
// letter; then the stage goes.
#include <cstdint>

namespace kv {

inline constexpr int Intro_Steps = 30;
inline constexpr int Intro_Step_Parts = 35;
// The pause after each step and each letter, and before the stage goes.
inline constexpr int32_t Intro_Step_Pause_Ms = 60;
inline constexpr int32_t Intro_End_Pause_Ms = 1000;
inline constexpr const char* Intro_Title = "Kelvaron";
inline constexpr const char* Intro_Subtitle = "Regatta Timing & Photofinish";
inline constexpr int Intro_Title_Points = 128;
inline constexpr int Intro_Subtitle_Points = 36;

struct Intro_Rect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool operator==(const Intro_Rect&) const = default;
};

// The stage at step `step` (1 to 30) for an intro picture of the given size, centred on
// (centre_x, centre_y): `step` 35ths of the picture's width and height, in whole pixels.
Intro_Rect Intro_Stage(int step, int32_t picture_width, int32_t picture_height, int32_t centre_x, int32_t centre_y);

}  // namespace kv

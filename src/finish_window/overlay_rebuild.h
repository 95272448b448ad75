#pragma once
// The overlay is rebuilt only when what it would show changes: the rebuild's inputs (the bitmap,
// the goal line and its switches, the markers, the lap count, the state the overlay's context
// starts from) are kept with the overlay's revision, which every drawing into the overlay moves
// on. A rebuild with the same inputs on an overlay nothing drew into since would draw the same
// pixels again, so it is left out; playback lays the overlay over 25 frames a second.
#include "finish_window/finish_globals.h"
#include "platform/transparent_blit.h"
#include "support/colour_ref.h"

#include <cstdint>
#include <vector>

namespace kv {

struct Overlay_Marker {
    int16_t lane = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t time = 0;
    bool operator==(const Overlay_Marker&) const = default;
};

struct Overlay_Inputs {
    // The bitmap and the picture it is laid over.
    const void* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t picture_width = 0;
    int32_t picture_height = 0;
    Colour_Ref key = 0;
    // What the rebuild draws.
    bool start_cam = false;
    bool file_open = false;
    bool flipped = false;
    bool show_goal_line = false;
    bool invert_goal_line = false;
    Goal_Line goal_line;
    bool show_lane_marks = false;
    int16_t drawn_lane_count = 0;
    std::vector<Overlay_Marker> markers;
    int16_t laps = 0;
    // The overlay context's state at the start (a marker can change it for what follows).
    int32_t background_mode = 0;
    Colour_Ref background_colour = 0;
    Colour_Ref text_colour = 0;

    bool operator==(const Overlay_Inputs&) const = default;
};

// The inputs of a rebuild now, for the given switches, picture size and lap count.
Overlay_Inputs Current_Overlay_Inputs(bool start_cam, bool file_open, bool flipped, int32_t picture_width,
                                      int32_t picture_height, int16_t laps);

// Moves the overlay's revision on: something was drawn into it (or it was made anew).
void Overlay_Drawn_Into();

// True unless the last rebuild had these inputs and nothing was drawn into the overlay since.
bool Overlay_Rebuild_Needed(const Overlay_Inputs& inputs);
// A rebuild with these inputs has just ended.
void Overlay_Rebuilt(const Overlay_Inputs& inputs);

// The runs of the overlay's pixels that show (not the key colour), found again only when the
// overlay was drawn into, made anew or is asked with another key since the last time.
const std::vector<platform::Pixel_Span>& Overlay_Shown_Spans(platform::ConstPictureView overlay, platform::Key_Colour key);

}  // namespace kv

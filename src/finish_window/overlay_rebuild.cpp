/*
 * Decides whether the overlay must be drawn again and caches which of its pixels show. A caller
 * takes Current_Overlay_Inputs, asks Overlay_Rebuild_Needed, draws, and then reports the same
 * inputs to Overlay_Rebuilt. Both caches rest on one revision counter, so code that changes
 * overlay pixels must call Overlay_Drawn_Into, or stale results are reused.
 */
#include "finish_window/overlay_rebuild.h"

#include "finish_window/lane_marks.h"
#include "finish_window/overlay_context.h"

#include <optional>

namespace kv {

namespace {

uint64_t& revision() {
    static uint64_t value = 0;
    return value;
}

struct Last_Rebuild {
    Overlay_Inputs inputs;
    uint64_t revision = 0;
};

std::optional<Last_Rebuild>& last_rebuild() {
    static std::optional<Last_Rebuild> value;
    return value;
}

}  // namespace

Overlay_Inputs Current_Overlay_Inputs(bool start_cam, bool file_open, bool flipped, int32_t picture_width,
                                      int32_t picture_height, int16_t laps) {
    Overlay_Inputs inputs;
    cDIBSection& overlay = Overlay_DIB();
    inputs.bits = overlay.DIBSectionBitsPtr();
    inputs.width = overlay.Width();
    inputs.height = overlay.Height();
    inputs.picture_width = picture_width;
    inputs.picture_height = picture_height;
    inputs.key = Overlay_Key_Color;
    inputs.start_cam = start_cam;
    inputs.file_open = file_open;
    inputs.flipped = flipped;
    inputs.show_goal_line = Show_Goal_Line;
    inputs.invert_goal_line = Invert_Goal_Line;
    inputs.goal_line = File_Goal_Line;
    inputs.show_lane_marks = Show_Lane_Marks;
    inputs.drawn_lane_count = Drawn_Lane_Count;
    for (const Cls_lane& marker : Lane_Marks()) inputs.markers.push_back({marker.Lane_number(), marker.X(), marker.Y(), marker.time()});
    inputs.laps = laps;
    // Taken before the drawing starts, because drawing a marker can change the background mode.
    // Reading these values does not move the revision on.
    const Overlay_Device_Context& context = Overlay_Context();
    inputs.background_mode = context.Background_Mode();
    inputs.background_colour = context.Background_Colour();
    inputs.text_colour = context.Text_Colour();
    return inputs;
}

void Overlay_Drawn_Into() { ++revision(); }

bool Overlay_Rebuild_Needed(const Overlay_Inputs& inputs) {
    const std::optional<Last_Rebuild>& last = last_rebuild();
    // Before the first rebuild there is no record, so the answer is true.
    return !last || last->revision != revision() || !(last->inputs == inputs);
}

// Must come after the drawing: the rebuild's own drawing moves the revision on, and a record made
// earlier would never match.
void Overlay_Rebuilt(const Overlay_Inputs& inputs) { last_rebuild() = Last_Rebuild{inputs, revision()}; }

const std::vector<platform::Pixel_Span>& Overlay_Shown_Spans(platform::ConstPictureView overlay, platform::Key_Colour key) {
    struct Found {
        uint64_t revision = 0;
        const uint8_t* bits = nullptr;
        int width = 0;
        int height = 0;
        platform::Key_Colour key;
        std::vector<platform::Pixel_Span> spans;
    };
    // Holds one result only, so calls alternating between two keys search the pixels again each
    // time.
    static std::optional<Found> found;
    const bool same = found && found->revision == revision() && found->bits == overlay.bits &&
                      found->width == overlay.width && found->height == overlay.height && found->key.red == key.red &&
                      found->key.green == key.green && found->key.blue == key.blue;
    if (!same) found = Found{revision(), overlay.bits, overlay.width, overlay.height, key, platform::Non_Key_Spans(overlay, key)};
    // The reference is into the cache; a later call that finds other spans overwrites them.
    return found->spans;
}

}  // namespace kv

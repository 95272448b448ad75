/*
 * Keeps the overlay's lane markers and draws them and the goal line into the shared overlay
 * bitmap. Load_Lanes fills the marker collection that Draw_lanes, Check_within_lanes and
 * Clear_Lane_Times then work on. Drawing adds to what the overlay already holds, so Clear_Graphics
 * has to run before a redraw or the old marks stay. The hit test returns nothing and leaves its
 * answer in two globals.
 */
#include "finish_window/Module_canoe.h"

#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/overlay_context.h"
#include "support/Ulmex_WuLines.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/modAPIDraw.h"
#include "support/settings.h"

#include <algorithm>
#include <string>

namespace kv {

namespace {
constexpr int Default_Lane_Count = 16;
constexpr size_t Lane_Group = 6;
constexpr size_t Coordinate_Width = 3;
constexpr int32_t Missing_X = 20;
constexpr int32_t Missing_Y = 30;
constexpr int16_t Goal_Line_Thickness = 2;

// One 3-character coordinate of the settings text at `offset` (0-based); `missing` when the
// text ends before it. The characters that are there are read as a whole number.
int32_t coordinate_at(const std::string& text, size_t offset, int32_t missing) {
    // Only a field that starts at or past the end is missing; a cut-off field is read from what is
    // left. "0150201" gives marker 0 (15, 20) and marker 1 X 1 with the missing Y 30.
    if (offset >= text.size()) return missing;
    return CLng(text.substr(offset, Coordinate_Width));
}

Cls_lane new_marker(int16_t lane, int32_t x, int32_t y) {
    Cls_lane marker;
    marker.Lane_number(lane);
    marker.Lane_pos_X(x);
    marker.Lane_pos_Y(y);
    return marker;
}
// The settings text's markers appended one by one; a field that is not a number fails with
// error 13 after the markers before it.
void Append_Lanes_From_Text(const std::string& text) {
    for (int i = 0; i < Default_Lane_Count; ++i) {
        // Marker 2 has its X at offset 12 and its Y at 15, so 16 markers use 96 characters and
        // further text is ignored.
        const size_t group = Lane_Group * static_cast<size_t>(i);
        const int32_t x = coordinate_at(text, group, Missing_X);
        const int32_t y = coordinate_at(text, group + Coordinate_Width, Missing_Y);
        Lane_Marks().Add(new_marker(static_cast<int16_t>(i), x, y));
    }
}
}  // namespace

void Clear_Graphics() {
    guarded("Clear_Graphics of Module Module_canoe", [] {
        // Brush and pen both take the key colour, so the rectangle's border leaves no outline.
        Draw_Rect_Brush_Pen(Overlay_Context(), {0, 0}, {Overlay_DIB().Width(), Overlay_DIB().Height()}, Overlay_Key_Color,
                            0, BS_SOLID, PS_SOLID, 1, Overlay_Key_Color);
    });
}

void Draw_lanes(bool flipped) {
    guarded("Draw_lanes of Module Module_canoe", [&] {
        Lane_Marker_Collection& marks = Lane_Marks();
        if (!Show_Lane_Marks || marks.Count() < 1) return;
        // A recording may name more lanes than there are markers: only markers that exist are drawn.
        const int32_t drawn = std::min<int32_t>(Drawn_Lane_Count, marks.Count());
        // Positions in the collection count from 1, while the lane numbers given by Load_Lanes
        // start at 0.
        for (int32_t i = 1; i <= drawn; ++i) marks.Item(i).Draw_lane(Overlay_Context(), flipped);
    });
}

void Draw_Goal_line() {
    guarded("Draw_Goal_line of Module Module_canoe", [] {
        if (!Show_Goal_Line) return;
        const Point_16 from{to_int16(File_Goal_Line.x1), to_int16(File_Goal_Line.y1)};
        const Point_16 to{to_int16(File_Goal_Line.x2), to_int16(File_Goal_Line.y2)};
        RGBQUAD colour;
        Color_To_RGBQuad(colour, Invert_Goal_Line ? RGB(25, 25, 25) : RGB(255, 255, 255));
        Draw_WuLine(Overlay_Context(), from, to, colour, Goal_Line_Thickness, false);
    });
}

void Load_Lanes() {
    guarded("Load_Lanes of Module Module_canoe", [] {
        // Add appends, so without this a second load would put 16 more markers behind the old
        // ones.
        Lane_Marks().clear();
        const std::string text = Read_Ini("Canoe", "Lanes", Ini_file_path, "None");
        if (text == "None") {
            for (int i = 0; i < Default_Lane_Count; ++i) Lane_Marks().Add(new_marker(static_cast<int16_t>(i), 15 * i, 20 * i));
            return;
        }
        Append_Lanes_From_Text(text);
    });
}

void Load_Lanes_and_Goalline() { Load_Lanes(); }

void Check_within_lanes(float x, float y) {
    guarded("Check_within_lanes of Module Module_canoe", [&] {
        // A miss resets only this global; Hit_Lane_Index keeps its earlier value, so it counts
        // only when this one is not -1.
        Lane_Under_Cursor = -1;
        const Lane_Marker_Collection& marks = Lane_Marks();
        for (int32_t i = 1; i <= marks.Count(); ++i) {
            if (marks.Item(i).Within(x, y)) {
                Lane_Under_Cursor = marks.Item(i).Lane_number();
                Hit_Lane_Index = to_int16(i);
                // Stopping at the first hit lets the lowest position win where markers overlap.
                // With the default numbering the third marker gives lane 2 and index 3.
                return;
            }
        }
    });
}

void Clear_Lane_Times() { Lane_Marks().Clear_Lane_Times(); }

}  // namespace kv

#pragma once
// The overlay's lane markers and goal line, the default markers of the settings file, the hit
// test of a click on the picture and the reset of the markers' times. Everything is drawn into
// Overlay_DIB (through Overlay_Context()); the window lays the overlay over the field.

namespace kv {

// The whole overlay becomes the key colour.
void Clear_Graphics();
// Markers 1 to Drawn_Lane_Count (no further than Lane_Marks holds) while Show_Lane_Marks is set.
void Draw_lanes(bool flipped);
// The anti-aliased goal line of File_Goal_Line, 2 pixels thick, white or (Invert_Goal_Line)
// dark grey, while Show_Goal_Line is set; a line of two equal points draws nothing.
void Draw_Goal_line();
// Lane_Marks becomes 16 markers numbered 0 to 15 from the settings key Lanes of [Canoe]: a row
// of 6-character groups, X in the first three characters and Y in the last three (X 20 and Y 30
// where the text has ended); without the key, markers at (15 i, 20 i).
void Load_Lanes();
void Load_Lanes_and_Goalline();
// Lane_Under_Cursor becomes the lane of the first marker that (x, y) hits, -1 for none; a hit
// also sets Hit_Lane_Index to that marker's position.
void Check_within_lanes(float x, float y);
// Every marker's time back to 0.
void Clear_Lane_Times();

}  // namespace kv

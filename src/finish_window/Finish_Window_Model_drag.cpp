// Moves and releases on the field picture: a lane marker dragged while the lanes are unlocked,
// the magnifier taken along, the pointer over the magnifier; and writing the markers' positions
// into the header document.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/marker_drag.h"
#include "finish_window/press_dispatch.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"

#include <charconv>

namespace kv {

namespace {
// A position as the caption shows it: the shortest decimal text of the number.
std::string Position_Text(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}
}  // namespace

void Finish_Window_Model::Picture_large_MouseMove(int16_t Button, int16_t, float X, float Y) {
    guarded("Picture_large_MouseMove of Form Frm_kanot_2", [&] {
        if (Button == 0) return;
        if (window_.Menu_Checked("item_disp_xy")) {
            window_.Set_Caption("X,Y = " + Position_Text(X) + "," + Position_Text(Y));
            return;
        }
        const bool left_held = (Button & vbLeftButton) != 0;
        if (left_held && Dragged_Lane >= 0) {
            const Drag_Press press{Drag_Start_X, Drag_Start_Y, Last_Click_X, Last_Click_Y};
            if (const std::optional<Marker_Position> moved = Dragged_Marker_Position(
                    press, X, Y, window_.Picture_Width(), window_.Picture_Height(), Show_Lane_Marks)) {
                Cls_lane& marker = Lane_Marks().Item(Marker_Under_Cursor);
                marker.Lane_pos_X(CLng(moved->x));
                marker.Lane_pos_Y(CLng(moved->y));
            }
            // The field as it was drawn, nothing decoded, with the overlay rebuilt over it.
            window_.Refresh_Field(State.Rotated_View);
            bool refresh = true;
            window_.Draw_Graphics(refresh, false);
            return;
        }
        if (State.Zoom_On) {
            if (Within_Zoom(X, Y)) window_.Magnify_Mouse_Pointer();
            else window_.Default_Mouse_Pointer();
        }
        if (left_held && State.Zoom_On && (X < State.Zoom_X || X > State.Zoom_X || Y < State.Zoom_Y || Y > State.Zoom_Y)) {
            State.Zoom_X = X;
            State.Zoom_Y = Y;
            window_.Refresh_picture();
        }
    });
}

void Finish_Window_Model::Picture_large_MouseUp(int16_t, int16_t, float, float) {
    guarded("Picture_large_MouseUp of Form frm_kanot_2", [&] {
        Set_Focus();
        Dragged_Lane = -1;
        Marker_Under_Cursor = 0;
        if (!State.Zoom_On) Lane_Under_Cursor = -1;
    });
}

void Finish_Window_Model::Save_lanes() {
    cls_AVI_handler& recording = recording_;
    Lane_Marker_Collection& marks = Lane_Marks();
    for (int32_t position = 1; position <= marks.Count(); ++position) {
        const Cls_lane& marker = marks.Item(position);
        recording.File_Lane_Pos(to_int16(position), marker.X(), marker.Y());
    }
}

}  // namespace kv

// Presses on the field picture and the slider's jump keys: Plan_Press decides what a press
// does, the steps are carried out here in their order.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/Module_canoe.h"
#include "finish_window/finish_globals.h"
#include "finish_window/lane_marks.h"
#include "finish_window/press_dispatch.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/key_helpers.h"

#include <string>

namespace kv {

void Finish_Window_Model::Picture_large_MouseDown(int16_t Button, int16_t, float X, float Y) {
    guarded("Picture_large_MouseDown of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) return;
        Last_Click_X = CLng(X);
        Last_Click_Y = CLng(Y);
        Set_Focus();
        Check_within_lanes(X, Y);
        const bool marker_hit = Lane_Under_Cursor != -1;
        const Press_Plan plan =
            Plan_Press({recording.Lanes_locked(), Button, Key_Down(Attach_Key), marker_hit, State.Zoom_On});

        if (plan.start_drag) {
            const Cls_lane& marker = Lane_Marks().Item(Hit_Lane_Index);
            Drag_Start_X = static_cast<float>(marker.X());
            Drag_Start_Y = static_cast<float>(marker.Y());
            Dragged_Lane = Lane_Under_Cursor;
        }
        if (plan.attach_time) Results.Attach_Time(Lane_Under_Cursor, 0, false);
        if (plan.jump_to_place) {
            // After an S-press this is the field just attached, now with its place.
            const int16_t place = Results.Lane_To_Place(Lane_Under_Cursor);
            if (place > 0) {
                window_.Set_Slider_Value(Results.Go_to_Goal_field(place));
                window_.Slider_play_Scroll();
                Set_Focus();
                window_.Print_Place_string(std::to_string(place));
            }
        }
        if (plan.move_magnifier && (X < State.Zoom_X || X > State.Zoom_X || Y < State.Zoom_Y || Y > State.Zoom_Y)) {
            State.Zoom_X = X;
            State.Zoom_Y = Y;
            window_.Refresh_picture();
        }
        if (plan.popup_result_menu) {
            window_.Hide_Lane_Result_Box();
            window_.Popup_Result_Menu();
        }
    });
}

void Finish_Window_Model::Slider_play_KeyDown(int16_t KeyCode, int16_t Shift) {
    guarded("Slider_play_KeyDown of Form frm_kanot_2", [&] {
        const int16_t place = Place_Of_Jump_Key(KeyCode, Shift);
        if (place == 0) return;
        // A place without a finish picture gives field 0, below the slider's range: the slider
        // goes to its first field.
        window_.Set_Slider_Value(Results.Go_to_Goal_field(place));
        window_.Slider_play_Scroll();
        Set_Focus();
    });
}

void Finish_Window_Model::Lbl_lane_result_MouseDown() {
    guarded("Lbl_lane_result_MouseDown of Form frm_kanot_2", [&] {
        window_.Set_Slider_Value(Results.Go_to_Goal_field(Results.Find_Place(Lane_Under_Cursor)));
        window_.Slider_play_Scroll();
        Set_Focus();
    });
}

void Finish_Window_Model::Pict_thumbnail_Click(int16_t Index) {
    guarded("Pict_thumbnail_Click of Form frm_kanot_2", [&] {
        State.Current_Stream = to_int16(int32_t{Index} + 1);
        window_.Slider_play_Scroll();
        Set_Focus();
    });
}

}  // namespace kv

// The Debug menu: development aids that the window carries but never shows in a delivered run.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/Cls_lane.h"
#include "finish_window/lane_marks.h"
#include "platform/dialogs.h"
#include "recording/DV_extra_data.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/helpers.h"
#include "support/startup.h"
#include "support/trace.h"
#include "support/twips_canvas.h"

namespace kv {

namespace {
// The capture record's length as the record type's fields add up (without the padding that
// aligns it) and as it lies in the frame.
constexpr int32_t DV_Extra_Data_Field_Length = 190;
constexpr int16_t Test_Lane_Count = 8;

// A menu item's check mark turned over; the new state.
bool Toggle_Check(Finish_Window_Shell& window, const std::string& item) {
    // The check mark is the only state read, so a mark changed elsewhere changes what the next
    // toggle gives.
    const bool checked = !window.Menu_Checked(item);
    window.Set_Menu_Checked(item, checked);
    return checked;
}
}  // namespace

void Finish_Window_Model::item_run_intro_Click() { window_.Run_Intro(); }

void Finish_Window_Model::item_rotated_Click() {
    guarded("item_rotated_Click of Form frm_kanot_2", [&] {
        // The view flag is stored before the layout is arranged, and marker dragging later passes
        // it on when it refreshes the field. The recording's own rotated flag is not touched;
        // Set_Rotated_From_Debug changes that one.
        State.Rotated_View = Toggle_Check(window_, "item_rotated");
        window_.Arrange_layout(State.Rotated_View);
    });
}

void Finish_Window_Model::Set_Rotated_From_Debug(bool rotated) {
    guarded("item_set_rotated_Click of Form frm_kanot_2", [&] {
        if (recording_.File_open()) recording_.rotated(rotated);
    });
}

void Finish_Window_Model::item_set_rotated_true_Click() { Set_Rotated_From_Debug(true); }

void Finish_Window_Model::item_set_rotated_false_Click() { Set_Rotated_From_Debug(false); }

void Finish_Window_Model::item_play_deinterlaced_Click() {
    guarded("item_play_deinterlaced_Click of Form frm_kanot_2", [&] {
        const int32_t last = window_.Slider_Max();
        // Both ends are included: a slider from 0 to 299 gives 300 passes. The upper end is read
        // once, before the loop.
        for (int32_t field = window_.Slider_Min(); field <= last; ++field) {
            window_.Set_Slider_Value(field);
            // The scroll handler is called for each field after the value is set, so it works on
            // the new position.
            window_.Slider_play_Scroll();
        }
    });
}

void Finish_Window_Model::item_refresh_Click() { window_.Refresh_Field_Picture(); }

// Nothing is stored besides the mark: Picture_large_MouseMove reads it, and while it is set a move
// with a button held only writes the position into the caption, so markers and magnifier stay put.
void Finish_Window_Model::item_disp_xy_Click() { Toggle_Check(window_, "item_disp_xy"); }

void Finish_Window_Model::item_display_positions_Click() {
    guarded("item_display_positions_Click of Form frm_kanot_2", [&] {
        // The pixel position is widened to 64 bits before the multiplication, so the product
        // cannot overflow 32 bits. The text stays in the caption until something sets it again.
        window_.Set_Caption("me.top: " + std::to_string(int64_t{window_.Top()} * Twips_Per_Pixel) +
                            " me.left: " + std::to_string(int64_t{window_.Left()} * Twips_Per_Pixel));
    });
}

void Finish_Window_Model::item_dv_extra_len_Click() {
    guarded("item_dv_extra_len_Click of Form frm_kanot_2", [] {
        MsgBox("Len = " + std::to_string(DV_Extra_Data_Field_Length) + " LenB = " + std::to_string(DV_extra_data::Size));
    });
}

void Finish_Window_Model::item_rename_file_Click() {
    guarded("item_rename_file_Click of Form frm_kanot_2", [&] {
        // The recording object lets go of its file; the window is not reset.
        recording_.Close_File();
        // Relies on the recording object keeping its name after its Close_File. The window's
        // Close_File would not do here, since it empties the name as well.
        rename_file(recording_.File_name());
    });
}

// With a recording open the zeroed results are stored too, so this is more than a change of the
// display, and no question is asked first.
void Finish_Window_Model::item_clear_ranks_Click() { Clear_All_Results(); }

void Finish_Window_Model::item_browse_for_folder_Click() {
    guarded("item_browse_for_folder_Click of Form frm_kanot_2", [] {
        // A look at the folder picker; the choice is not used.
        platform::dialogs().pick_folder({"Example", ""});
    });
}

void Finish_Window_Model::item_test_copy_Click() { File_Copy(); }

void Finish_Window_Model::item_debug_stop_Click() { Debug_Breakpoint(); }

void Finish_Window_Model::item_step_forward_Click() {
    // One step of the loop in item_play_deinterlaced_Click: from 41 the slider is set to 42, then
    // the scroll handler runs.
    window_.Set_Slider_Value(window_.Slider_Value() + 1);
    window_.Slider_play_Scroll();
}

void Finish_Window_Model::item_taskbar_Click() {
    guarded("item_taskbar_Click of Form frm_kanot_2", [&] { Show_Taskbar(Toggle_Check(window_, "item_taskbar")); });
}

void Finish_Window_Model::item_test_lane_Click() {
    guarded("item_test_lane_Click of Form frm_kanot_2", [&] {
        // This is the shared collection that dragging and the overlay use, so the test markers
        // replace those of an open recording. They are not written to its header here.
        Lane_Marker_Collection& markers = Lane_Marks();
        markers.clear();
        for (int16_t lane = 1; lane <= Test_Lane_Count; ++lane) {
            Cls_lane marker;
            marker.Lane_number(lane);
            // The markers lie on a diagonal, lane 1 at (220, 220) and lane 8 at (360, 360).
            // Neighbours are about 28 pixels apart, so their 25-pixel circles do not touch.
            marker.Lane_pos_X(200 + 20 * lane);
            marker.Lane_pos_Y(200 + 20 * lane);
            markers.Add(marker);
        }
        window_.Clear_Field_Picture();
        window_.Refresh_Field_Picture();
        bool refresh = true;
        // Drawn after the picture has been blanked, so the markers are not laid over an old field;
        // the refresh that follows shows the result.
        window_.Draw_Graphics(refresh, false);
        window_.Refresh_Field_Picture();
    });
}

void Finish_Window_Model::item_test_trace_Click() { Trace_Line("Test a trace ************"); }

// The new mark decides between show and hide, so it must agree with the window beforehand. If the
// window had closed itself with the mark still set, the toggle would give false and hide a hidden
// window; menu_debug_Click prevents this by setting the mark when the menu opens.
void Finish_Window_Model::item_export_form_Click() {
    guarded("item_export_form_Click of Form frm_kanot_2",
            [&] { export_window_.Set_Visible(Toggle_Check(window_, "item_export_form")); });
}

void Finish_Window_Model::menu_debug_Click() {
    // The window's own close leaves the mark as it was; the menu shows what is true.
    window_.Set_Menu_Checked("item_export_form", export_window_.Visible());
}

void Finish_Window_Model::item_update_event_Click() {
    guarded("item_update_event_Click of Form frm_kanot_2", [&] {
        cls_AVI_handler& recording = recording_;
        // Tested before the question, so the operator is not asked for a name that has no
        // recording to go to.
        if (!recording.File_open()) return;
        recording.Event_name(InputBox("Give event name"));
    });
}

}  // namespace kv

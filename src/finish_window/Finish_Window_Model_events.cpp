// Activation, minimising and restoring, unloading, and the option boxes of the window.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/finish_globals.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/settings.h"
#include "support/twips_canvas.h"

namespace kv {

// Reacts to activation, resizing and closing of the window and to its option boxes, passing the
// work to the window, its companion windows and the recording. An option box works in two steps:
// its Click handler stores the ticked state in a shared flag, and its MouseUp handler redraws
// through Redraw_After_Option. The redraw shows the new state only if the flag was stored first.
// Closing runs Form_QueryUnload before the window goes, while its position can still be read.
void Finish_Window_Model::Form_Activate() {
    guarded("Form_Activate of Form frm_kanot_2", [&] {
        while (!IsLoaded(Finish_Window_Name)) window_.Let_Events_Through();
        Set_Focus();
        Main_Window_Activated = true;
        window_.SliderPlay_Focus();
        // The flag is set even when Trap_Errors is off and no intro runs. If Run_Intro throws, the
        // flag stays false and the next activation tries again.
        if (!State.Intro_Shown) {
            if (Trap_Errors) window_.Run_Intro();
            State.Intro_Shown = true;
        }
    });
}

// Minimising hides the companion windows; returning to normal size shows the set that fits the
// marathon menu tick. Any other window state leaves them as they are.
void Finish_Window_Model::Form_Resize() {
    guarded("form_resize of Form Frm_kanot_2", [&] {
        if (window_.Is_Minimized()) {
            if (results_window_.Visible()) results_window_.Set_Visible(false);
            if (Form_Loaded("Frm_Kelvaron_Marathon_settime")) marathon_windows_.Set_Settime_Visible(false);
            if (marathon_windows_.Table_Visible()) marathon_windows_.Set_Table_Visible(false);
            if (Taskbar_Hidden) Show_Taskbar(true);
        }
        if (window_.Is_Normal()) {
            if (window_.Marathon_Checked()) {
                marathon_windows_.Set_Settime_Visible(true);
                marathon_windows_.Set_Table_Visible(true);
                results_window_.Set_Visible(false);
            } else {
                results_window_.Set_Visible(true);
                results_window_.Set_Left(window_.Right_Edge());
            }
            Check_Screen_Height();
        }
    });
}

void Finish_Window_Model::Form_QueryUnload() {
    guarded("Form_QueryUnload of Form frm_kanot_2", [&] {
        // A Play_Frames loop still running tests File_open after letting events through, so
        // closing the file here also ends it.
        recording_.Close_File();
        window_.Refresh_Window();
        // Widening to 64 bits before multiplying keeps the twips product from overflowing before
        // CLng converts it.
        Store_Form_Pos(Finish_Window_Name, CLng(int64_t{window_.Left()} * Twips_Per_Pixel),
                       CLng(int64_t{window_.Top()} * Twips_Per_Pixel), 0, 0);
    });
}

void Finish_Window_Model::Unload() {
    Form_QueryUnload();
    registration_.reset();
    window_.Close_Window();
}

void Finish_Window_Model::Uncheck_result_form() {
    guarded("Uncheck_result_form of Form frm_kanot_2", [] {
        if (Exiting) return;
    });
}

void Finish_Window_Model::Check_Screen_Height() {
    guarded("check_screen_height of Form Frm_kanot_2", [] {});
}

void Finish_Window_Model::MouseWheel(int16_t, int16_t, int32_t, int32_t) {}

void Finish_Window_Model::New_graphics() {
    guarded("New_graphics of Form Frm_kanot_2", [&] {
        bool refresh = true;
        window_.Draw_Graphics(refresh, false);
        window_.Slider_play_Scroll();
        Set_Focus();
    });
}

void Finish_Window_Model::Chk_Show_lanemarks_Click(bool ticked) { Show_Lane_Marks = ticked; }

void Finish_Window_Model::Chk_Show_Goalline_Click(bool ticked) { Show_Goal_Line = ticked; }

void Finish_Window_Model::Chk_invert_goalline_Click(bool ticked) {
    guarded("chk_invert_goalline_click of Form Frm_kanot_2", [&] {
        Invert_Goal_Line = ticked;
        // Puts the focus back on the slider, whose key handler Slider_play_KeyDown serves the jump
        // keys.
        window_.SliderPlay_Focus();
    });
}

void Finish_Window_Model::Redraw_After_Option(std::string_view location) {
    guarded(location, [&] {
        // With zoom on, the picture is refreshed the same way as after a magnifier move in
        // Picture_large_MouseDown.
        if (State.Zoom_On) window_.Refresh_picture();
        else New_graphics();
    });
}

void Finish_Window_Model::Chk_Show_lanemarks_MouseUp() {
    Redraw_After_Option("Chk_Show_lanemarks_Mouseup of Form frm_kanot_2");
}
void Finish_Window_Model::Chk_Flip_Lanemarks_MouseUp() {
    Redraw_After_Option("Chk_Flip_Lanemarks_MouseUp of Form frm_kanot_2");
}
void Finish_Window_Model::Chk_Show_Goalline_MouseUp() {
    Redraw_After_Option("Chk_Show_Goalline_MouseUp of Form frm_kanot_2");
}
void Finish_Window_Model::Chk_invert_goalline_MouseUp() {
    Redraw_After_Option("Chk_invert_goalline_MouseUp of Form Frm_kanot_2");
}

// These settings hold until a recording is opened: Open_Recording then sets the same three boxes
// from the file's header.
void Finish_Window_Model::Load_Options_from_ini() {
    guarded("Load_options of Form frm_kanot_2", [&] {
        const struct {
            const char* box;
            const char* key;
            const char* fallback;
        } options[] = {
            {"Chk_Show_lanemarks", "ShowLanes", "Checked"},
            {"Chk_Flip_Lanemarks", "FlipLanes", "UnChecked"},
            {"Chk_Show_Goalline", "ShowGoalline", "Checked"},
        };
        // A missing key yields its fallback text, and a box is ticked only where Checked_To_Value
        // turns the text into 1.
        for (const auto& option : options)
            window_.Set_Check_Box(option.box, Checked_To_Value(Read_Ini("Canoe", option.key, Ini_file_path, option.fallback)) == 1);
    });
}

}  // namespace kv

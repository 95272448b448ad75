// The start-time correction panel: the recorded start, the correction and the corrected start,
// the step selection by a click on a correction digit, the hold-to-repeat arrow buttons, storing
// on release and the reset by a right click.
#include "results/Frm_results_Model.h"

#include "heat/Heat_Results.h"
#include "platform/system_colours.h"
#include "recording/cls_AVI_handler.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/mouse_buttons.h"
#include "support/waiting.h"

#include <utility>

namespace kv {

namespace {
constexpr int32_t COLOR_BTNFACE = 15;
constexpr int16_t Time_Label_Count = 4;
}  // namespace

// ---- Displays ----

void Frm_results_Model::Show_Time_Row(const std::string& name, const Time_Row_Digits& digits) {
    for (int16_t i = 0; i < Time_Label_Count; ++i) window_.Set_Time_Label(name, i, digits[static_cast<size_t>(i)]);
}

void Frm_results_Model::Display_Compensate_Mill() {
    const Correction_Look look = Look_Of_Correction(heat_.Compensate_Mill);
    window_.Set_Minus_Visible(look.minus_visible);
    window_.Set_Correction_Fore_Colour(look.fore);
    Show_Time_Row("Lbl_hms_correction", look.digits);
    Display_Corrected_Start_Time();
}

void Frm_results_Model::Display_Original_Start_Time() { Show_Time_Row("Lbl_hms", Time_Digits(orig_Start_Local_Time)); }

void Frm_results_Model::Display_Corrected_Start_Time() {
    Corrected_Start_Local_Time = Corrected_Start(orig_Start_Local_Time, heat_.Compensate_Mill);
    Show_Time_Row("Lbl_hms_corrected", Time_Digits(Corrected_Start_Local_Time));
}

// ---- The step ----

void Frm_results_Model::Deselect_Correction_Items() {
    const Colour_Ref face = platform::GetSysColor(COLOR_BTNFACE);
    for (int16_t i = 0; i < Time_Label_Count; ++i) window_.Set_Correction_Back_Colour(i, face);
    Correction_Step = 0;
}

void Frm_results_Model::Lbl_hms_correction_Click(int16_t Index) {
    guarded("Lbl_hms_correction_Click of Form Frm_results", [&] {
        if (!recording_.File_open()) return;
        const int32_t step = Correction_Step_Of(Index);
        Deselect_Correction_Items();
        window_.Set_Correction_Back_Colour(Index, Selected_Step_Colour);
        Correction_Step = step;
    });
}

void Frm_results_Model::Lbl_hms_Click(int16_t /*Index*/) { Deselect_Correction_Items(); }
void Frm_results_Model::Lbl_hms_corrected_Click(int16_t /*Index*/) { Deselect_Correction_Items(); }

// ---- Storing ----

void Frm_results_Model::Update_File_With_Time_Correction() { heat_.Store_Start_Correction(); }

// A right click resets the correction to 0 and stores it.
void Frm_results_Model::Lbl_hms_correction_MouseDown(int16_t /*Index*/, int16_t Button, int16_t /*Shift*/,
                                                     float /*X*/, float /*Y*/) {
    guarded("Lbl_hms_correction_MouseDown of Form Frm_results", [&] {
        if (Button != vbRightButton || !recording_.File_open()) return;
        Deselect_Correction_Items();
        heat_.Compensate_Mill = 0;
        Display_Compensate_Mill();
        Update_File_With_Time_Correction();
        heat_.Fill_Results();
    });
}

// ---- Hold to repeat ----

bool Frm_results_Model::Hold_Goes_On(uint64_t opening) const {
    return Loaded() && !Exiting && recording_.File_open() && recording_.Opening_Number() == opening;
}

// Steps the correction at the press and after every pause while the button is held; the pauses
// shorten from 200 ms to 50 ms. Events run once per repetition, after the pause: the release is
// handled there. The rows and the file are left alone until the release. A step that would take
// the correction or the corrected start beyond 32 bits stops the repetition with a report; the
// correction keeps its last value, which the release stores.
void Frm_results_Model::Cmd_time_MouseDown(int16_t Index, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/,
                                           float /*Y*/) {
    guarded("Cmd_time_MouseDown of Form Frm_results", [&] {
        if (!recording_.File_open() || hold_running_) return;
        hold_running_ = true;
        struct Hold_End {
            bool& running;
            ~Hold_End() { running = false; }
        } hold_end{hold_running_};

        const uint64_t opening = recording_.Opening_Number();
        hold_opening_ = opening;
        Time_Button_Held = true;
        Repeat_Delay = First_Repeat_Delay;
        while (Time_Button_Held) {
            heat_.Compensate_Mill = Stepped_Correction(heat_.Compensate_Mill, Correction_Step, Index,
                                                       orig_Start_Local_Time);
            Do_Sleep(Repeat_Delay, false);
            window_.Let_Events_Through();
            // The recording was closed or replaced, the window unloaded or the program is
            // ending: the hold is over, and its correction goes nowhere.
            if (!Hold_Goes_On(opening)) {
                Time_Button_Held = false;
                return;
            }
            Repeat_Delay = Next_Repeat_Delay(Repeat_Delay);
            Display_Compensate_Mill();
        }
    });
}

void Frm_results_Model::Cmd_time_MouseUp(int16_t /*Index*/, int16_t /*Button*/, int16_t /*Shift*/, float /*X*/,
                                         float /*Y*/) {
    guarded("Cmd_time_MouseUp of Form Frm_results", [&] {
        Time_Button_Held = false;
        const std::optional<uint64_t> hold = std::exchange(hold_opening_, std::nullopt);
        if (!recording_.File_open()) return;
        // A hold that began on a recording which is no longer the open one stores nothing.
        if (hold && *hold != recording_.Opening_Number()) return;
        Update_File_With_Time_Correction();
        heat_.Fill_Results();
    });
}

}  // namespace kv

// The results window's load and unload, its rows, the clicks on them and its menus.
#include "results/Frm_results_Model.h"

#include "heat/Heat_Results.h"
#include "heat/result_codes.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "results/export_settings.h"
#include "results/page_frame.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/settings.h"
#include "support/startup.h"
#include "support/system_queries.h"
#include "support/trace.h"
#include "support/twips_canvas.h"

namespace kv {

// Only binds the references, so the window, recording, print state, heat and main window must all
// outlive the model. The window is first touched in Form_Load.
Frm_results_Model::Frm_results_Model(Frm_results_View& window, cls_AVI_handler& recording, Print_State& print,
                                     Heat_Results& heat, Main_Window& main_window)
    : window_(window), recording_(recording), print_(print), heat_(heat), main_window_(main_window) {}

// Defined here because the header only forward-declares Page_Frame, and destroying page_frame_
// needs its full type.
Frm_results_Model::~Frm_results_Model() = default;

// ---- Life cycle ----

void Frm_results_Model::Form_Load() {
    // Comes before everything else: Loaded() is true from here on, and Create_Result_Objects below
    // waits until the window is in the list.
    registration_ = std::make_unique<Loaded_Form_Registration>(this, Results_Window_Name, [this] { Unload(); });
    guarded("Form_Load of Form Frm_results", [&] {
        Trace_Line("*Frm_results, Form_Load, begin");
        // The registration stays in place on this return, so Loaded() answers true although no
        // rows or settings were set up.
        if (Exiting) {
            Trace_Line("*Frm_results, Form_Load, ending = true");
            return;
        }
        print_.Get_Printer_Page_Size();
        window_.Set_Caption("Kelvaron Results");
        window_.Move_To(main_window_.Right_Edge(), 0);
        window_.Fit_Width_To_Export_Frame();
        // Rows must exist before they can be blanked, and the blanking must come before the heat
        // fills them, or it would wipe the results.
        Create_Result_Objects();
        Clear_Results();
        heat_.Fill_Results();

        print_.Print_Preview = window_.Preview_Selected();
        print_.Handle_Preview();
        // The Debug menu is for runs without error trapping, or when Ctrl is held at the load.
        window_.Set_Menu_Visible("menu_debug", !Trap_Errors);
        if (Ctrl_Down()) window_.Set_Menu_Visible("menu_debug", true);

        Load_Export_format();
        Load_Export_Folder();
        window_.Show_Printer_Option(print_.Printer_Option());
        Preview_Picture().Set_Size(print_.Page_Width, print_.Page_Height);
        window_.Lay_Out_Export_Message_Panel();
        Trace_Line("*Frm_results, Form_Load, end");
    });
}

void Frm_results_Model::Form_QueryUnload() {
    guarded("Form_QueryUnload of Form Frm_results", [&] {
        // The pixel position is widened to 64 bits before the multiplication, so the product
        // cannot overflow before CLng narrows it.
        Store_Form_Pos(Results_Window_Name, CLng(int64_t{window_.Left()} * Twips_Per_Pixel),
                       CLng(int64_t{window_.Top()} * Twips_Per_Pixel), 0, 0);
    });
}

void Frm_results_Model::Unload() {
    // The position is read while the window is still open. The registration goes before
    // Close_Window, so anything that closing sets off already finds Loaded() false.
    Form_QueryUnload();
    registration_.reset();
    window_.Close_Window();
}

// ---- Rows ----

void Frm_results_Model::Create_Result_Objects() {
    guarded("Create_Result_Objects of Form Frm_results", [&] {
        while (!IsLoaded(Results_Window_Name)) window_.Let_Events_Through();
        // Starts at the current count, so existing rows are kept: with 1 row it makes indexes 1 to
        // 11, with 12 or more it makes none.
        for (int16_t i = window_.Row_Count(); i < Result_Row_Count; ++i) window_.Create_Row(i);
    });
}

void Frm_results_Model::Clear_Results() {
    guarded("Clear_Results of Form Frm_results", [&] {
        // Runs to the window's own row count rather than 12, so rows added for a longer heat are
        // blanked too.
        for (int16_t i = 0; i < window_.Row_Count(); ++i) window_.Set_Row(i, Result_Row{});
        window_.Set_Text("Lbl_capture_time", "");
    });
}

void Frm_results_Model::Clear_Heat_Data() {
    window_.Set_Text("Lbl_heat", "");
    // Set to 0 before the display call, which shows the heat's value. The start times below follow
    // the same order.
    heat_.Compensate_Mill = 0;
    Display_Compensate_Mill();
    orig_Start_Local_Time = 0;
    Corrected_Start_Local_Time = 0;
    Display_Original_Start_Time();
    Display_Corrected_Start_Time();
}

void Frm_results_Model::GoTo_Field(int16_t Index) {
    // Rows count from 0 and places from 1, so row 0 asks for place 1. The field found becomes the
    // slider value, and the scroll handler is then called to act on it.
    main_window_.Set_Slider_Value(heat_.Go_to_Goal_field(to_int16(int32_t{Index} + 1)));
    main_window_.Slider_play_Scroll();
}

// Length counts bytes. "7" with length 3 gets two blanks in front; "1234" with length 3 comes back
// uncut. The test for 0 or less must come first, since a negative length would turn into a huge
// size_t.
std::string Frm_results_Model::Pad_left(const std::string& text, int16_t length) {
    if (length <= 0 || text.size() >= static_cast<size_t>(length)) return text;
    return std::string(static_cast<size_t>(length) - text.size(), ' ') + text;
}

// ---- Events ----

void Frm_results_Model::Form_MouseMove() { window_.Set_Default_Pointer(); }

bool Frm_results_Model::Row_Has_Finish(int16_t Index) const {
    // The open check comes first, so the heat's places are not consulted without a recording.
    return recording_.File_open() && Has_Finish_Time(heat_.Place_Results(int32_t{Index} + 1).Result_Time);
}

void Frm_results_Model::Lbl_result_rank_MouseDown(int16_t Index) {
    guarded("Lbl_result_rank_MouseDown of Form Frm_results", [&] {
        // A row without a finish time has no field to jump to, so the click ends here.
        if (!Row_Has_Finish(Index)) return;
        GoTo_Field(Index);
        main_window_.Set_Focus();
        main_window_.Print_Place_string(std::to_string(Index + 1));
        main_window_.SliderPlay_Focus();
    });
}

void Frm_results_Model::Lbl_result_rank_MouseMove(int16_t Index) {
    guarded("Lbl_result_rank_MouseMove of Form Frm_results", [&] {
        // Checked again on each move, so the pointer follows the row's present content.
        if (Row_Has_Finish(Index)) {
            window_.Set_Row_Frame_Pointer(Index);
        } else {
            window_.Set_Default_Pointer();
        }
    });
}

// ---- Menus ----

void Frm_results_Model::item_hide_Click() { Unload(); }

void Frm_results_Model::item_clear_all_results_Click() {
    guarded("item_clear_all_results_Click of Form Frm_results", [&] {
        cls_AVI_handler& recording = recording_;
        if (!recording.File_open()) {
            window_.Beep();
            return;
        }
        // Tested before the question, so the operator is not asked to confirm something the file
        // cannot take.
        if (recording.Read_only()) {
            MsgBox("Can\u00B4t alter this file, it is Read only!", platform::vbOKOnly);
            return;
        }
        // The second button, Cancel, is the default, so a hasty Enter does not clear the heat.
        if (MsgBox("This will clear all stored results for this heat, are you sure?",
                   platform::vbOKCancel | platform::vbDefaultButton2, "Clear results") == platform::vbOK)
            heat_.Clear_All_Results();
        main_window_.Clear_Lane_Times();
        bool refresh = true;
        main_window_.Draw_Graphics(refresh, false);
    });
}

void Frm_results_Model::item_exit_Click() { Kelvaron_exit(); }

void Frm_results_Model::item_maped_drive_Click() {
    guarded("item_maped_drive_Click of Form Frm_results", [&] {
        std::string folder = window_.Text("Lbl_export_folder");
        // Drops one trailing separator, so "X:\" becomes "X:". The empty test must come first
        // because back() on an empty string is undefined.
        if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
        MsgBox(Get_Network_Path(folder));
        MsgBox(Get_Share_Path(folder));
    });
}

// Docks the window again horizontally but keeps its present top, whereas the load sets the top to
// 0.
void Frm_results_Model::item_test_position_Click() { window_.Move_To(main_window_.Right_Edge(), window_.Top()); }

void Frm_results_Model::item_load_results_Click() { heat_.Complete_Result_Array(); }

}  // namespace kv

// The program's start-up: the photo-finish window's load handler, the command-line start.
#include "finish_window/Finish_Window_Model.h"

#include "finish_window/command_line.h"
#include "finish_window/finish_globals.h"
#include "platform/dialogs.h"
#include "platform/instance_guard.h"
#include "platform/program_end.h"
#include "platform/seam.h"
#include "results/print_state.h"
#include "support/Module_Codecs.h"
#include "support/QDX_error_form.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/helpers.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/startup.h"
#include "support/trace.h"

#include <fstream>

namespace kv {

// Notices when a step ends the program. The real program ends inside that call; a test's
// stand-in returns, and the sequence must then stop as the program would have.
class Finish_Window_Model::Program_End_Watch final : public platform::ProgramEnd {
public:
    Program_End_Watch() : outer_(platform::program_end()), seam_(this) {}
    void end_now(int exit_code) override {
        ended_ = true;
        outer_.end_now(exit_code);
    }
    void end_event_loop(int exit_code) override { outer_.end_event_loop(exit_code); }
    bool ended() const { return ended_; }

private:
    platform::ProgramEnd& outer_;
    platform::ScopedSeam<platform::ProgramEnd> seam_;
    bool ended_ = false;
};

std::string Build_Version_Text(bool trap_errors) {
    return Program_Version() + (trap_errors ? std::string(".EXE") + " cd: " + Compile_Date : std::string(" IDE"));
}

bool Finish_Window_Model::Form_Load(const std::string& command_line) {
    registration_ = std::make_unique<Loaded_Form_Registration>(this, Finish_Window_Name, [this] { Unload(); });
    const Program_End_Watch watch;
    Trace_Line("Frm_kanot2 Form_Load start");
    Set_Trap_Errors();
    const bool stopped = guarded("Form_Load of Form frm_kanot_2", [&] { return Startup_Steps(command_line, watch); });
    return !stopped;
}

bool Finish_Window_Model::Startup_Steps(const std::string& command_line, const Program_End_Watch& watch) {
    Dragged_Lane = -1;
    State.Rotated_View = true;
    window_.Arrange_layout(State.Rotated_View);
    Trace_Line("*Frm_Kanot, Form_load_2 start ************");
    Trace_Line("Kelvaron " + Program_Version());
    if (Exiting) {
        Trace_Line("*Frm_Kanot_2, Form_load start ending = true");
        return true;
    }
    // With the settings path still empty, reading it runs the program initialisation first.
    Folder_Settings.last_dir = Read_Ini("Canoe", "last_dir", Ini_file_path, "");
    if (Program_Title.empty()) Kelvaron_Initialization();
    window_.Set_Caption(Program_Title);

    window_.Set_Control_Enabled("Chk_reverse_lanes", false);
    window_.Set_Menu_Visible("item_video_capture", false);
    window_.Set_Menu_Visible("item_ange_match", false);
    window_.Set_Menu_Visible("item_open_last", false);
    while (!IsLoaded(Finish_Window_Name)) Do_Sleep(10, false);

    Trace_Line("*before Check_Printer");
    print_.Get_Printer_Page_Size();
    Trace_Line("*after Check_Printer");
    Trace_Line("*after Printers_Num");
    Kelvaron_Initialization();
    window_.Set_Menu_Visible("menu_result", false);
    print_.Set_Print_Margins();
    Trace_Line("*before Load Form_LCS_preview");
    print_.Print_Preview_Window();
    Trace_Line("*after Load Form_LCS_preview");
    Extra_Data_Offset = 12000;
    QDX_error_form::instance().QDX_Error_Initialize();

    if (!FileExists(Ini_file_path) && !Create_Settings_File_Or_End()) return true;
    window_.Move_To(0, 0);
    Eval_Codecs();
    if (watch.ended()) return true;
    Trace_Line("*after Eval_Codecs");
    Overlay_Key_Color = Overlay_Key_Grey;
    // Two programs on one data folder, each from its own session, would each write its whole
    // result and heat files over the other's: the second is refused as in one session.
    platform::InstanceGuard& instances = platform::instance_guard();
    if (!instances.claim_single_instance() || !instances.claim_data_folder(Root_Folder())) {
        MsgBox("An instance of this program already running...", platform::vbOKOnly);
        platform::program_end().end_now(0);
        return true;
    }

    window_.Size_Heat_Time_Picture();
    Get_stored_length();
    Update_Form_Caption();
    window_.Set_Menu_Visible("menu_debug", !Trap_Errors);
    Trace_Line("*Calling Arrange_Frames");
    Build_Version = Build_Version_Text(Trap_Errors);
    window_.Set_Menu_Visible("menu_specials", !Trap_Errors);
    window_.Switch_Off_Slider_Tip();
    print_.Make_Print_footer();
    window_.Load_logo();
    if (!Ctrl_Down() && Trap_Errors) {
        window_.Set_Menu_Visible("menu_debug", false);
        window_.Set_Menu_Visible("menu_specials", false);
    }
    Check_Screen_Height();
    window_.Refresh_Field_Picture();
    window_.Remove_Close_Button();

    Trace_Line("Command_dollar = ", command_line);
    State.Command_Line = command_line;
    if (!State.Command_Line.empty()) Start_Association();
    Trace_Line("*Frm_kanot, Frm_load end");
    return false;
}

// The settings file is missing: Yes creates it empty, No ends the program. False when ended.
bool Finish_Window_Model::Create_Settings_File_Or_End() {
    if (MsgBox("INI file not found! Create? (No exits program)", platform::vbYesNo) == platform::vbNo) {
        platform::program_end().end_now(0);
        return false;
    }
    std::ofstream created(Ini_file_path, std::ios::binary | std::ios::trunc);
    if (Ini_file_path.empty() || !created) Raise(errPathFileAccess);
    return true;
}

void Finish_Window_Model::Start_Association() {
    const std::string path = Association_Path(State.Command_Line);
    if (FileExists(path)) window_.Open_Recording(path);
}

}  // namespace kv

#include "marathon/frm_dualentry_Model.h"

#include "platform/dialogs.h"
#include "support/globals.h"

namespace kv {

namespace {
constexpr const char* Show_Old = "Command_show_old";
constexpr const char* Show_Current = "Command_show_current";
}  // namespace

frm_dualentry_Model::frm_dualentry_Model(frm_dualentry_View& dialog, Marathon_Entry_Window& entry_window)
    : dialog_(dialog), entry_window_(entry_window) {}

void frm_dualentry_Model::Command_show_old_Click() {
    dialog_.Set_Button_Enabled(Show_Old, false);
    dialog_.Set_Button_Enabled(Show_Current, true);
    // Nothing shown: nothing to come back from.
    if (!entry_window_.See_Previous()) Reset_View_Buttons();
}

void frm_dualentry_Model::Command_show_current_Click() {
    Reset_View_Buttons();
    entry_window_.See_Current();
}

void frm_dualentry_Model::Override_Click() {
    // What is stored is what "Set time" showed.
    Form_QueryUnload();
    Reset_View_Buttons();
    // A replacement that was refused or failed has said so and is not reported as saved.
    if (entry_window_.Override_Result()) MsgBox("New result saved");
    dialog_.Hide();
}

void frm_dualentry_Model::CancelButton_Click() { End_Showing(); }

void frm_dualentry_Model::Form_QueryUnload() {
    if (!Exiting && dialog_.Button_Enabled(Show_Current)) entry_window_.See_Current();
}

void frm_dualentry_Model::Unload() { End_Showing(); }

void frm_dualentry_Model::Reset_View_Buttons() {
    dialog_.Set_Button_Enabled(Show_Old, true);
    dialog_.Set_Button_Enabled(Show_Current, false);
}

void frm_dualentry_Model::End_Showing() {
    Form_QueryUnload();
    Reset_View_Buttons();
    dialog_.Hide();
}

}  // namespace kv

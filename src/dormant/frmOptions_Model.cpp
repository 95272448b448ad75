/*
 * Decides which page of the options dialog is in view and what its keys and buttons do, working
 * only through the shell. Ctrl+Tab merely selects a tab; the strip's change signal then brings
 * tbsOptions_Click, which moves the pages.
 */
#include "dormant/frmOptions_Model.h"

#include "dormant/frmOptions_Shell.h"
#include "platform/dialogs.h"
#include "platform/key_state.h"
#include "support/mouse_buttons.h"

namespace kv {

void frmOptions_Model::Form_Load() {
    window_.Move_To((window_.Screen_Width() - window_.Width()) / 2, (window_.Screen_Height() - window_.Height()) / 2);
}

void frmOptions_Model::Form_KeyDown(int16_t KeyCode, int16_t Shift) {
    // The shift state must be Ctrl alone, so Ctrl+Shift+Tab does nothing here.
    if (Shift != vbCtrlMask || KeyCode != platform::VK_TAB) return;
    const int16_t selected = window_.Selected_Tab();
    // With four tabs, 2 leads to 3 and 4 wraps to 1.
    window_.Select_Tab(selected == window_.Tab_Count() ? int16_t{1} : static_cast<int16_t>(selected + 1));
}

void frmOptions_Model::tbsOptions_Click() {
    const int16_t selected = window_.Selected_Tab();
    for (int16_t i = 0; i < window_.Tab_Count(); ++i) {
        // Tabs count from 1 and pages from 0, so tab 3 shows page 2.
        const bool in_view = i == selected - 1;
        window_.Set_Page(i, in_view ? Options_Page_Left : Options_Page_Hidden_Left, in_view);
    }
}

void frmOptions_Model::cmdApply_Click() { MsgBox("Place code here to set options w/o closing dialog!"); }

void frmOptions_Model::cmdOK_Click() {
    MsgBox("Place code here to set options and close dialog!");
    window_.Unload_Window();
}

void frmOptions_Model::cmdCancel_Click() { window_.Unload_Window(); }

}  // namespace kv

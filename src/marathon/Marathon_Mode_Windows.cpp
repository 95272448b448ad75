/*
 * Passes the photo-finish window's calls on to the heat table and the time-entry window. Connect
 * has to come first; after it, most calls go through Loaded_Model, which loads a window that is
 * not loaded yet.
 */
#include "marathon/Marathon_Mode_Windows.h"

#include "support/widget_helpers.h"

namespace kv {

void Marathon_Mode_Windows::Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window) {
    Settime.Connect(recording, main_window, Heat_Table, Dual_Entry);
    // Needs the time-entry window's model, so it follows that window's Connect. The other two
    // windows are handed over by reference before their own Connect has run.
    Dual_Entry.Connect(Settime.Model());
    Heat_Table.Connect(recording, main_window, Settime);
}

// Asks Loaded first, so that a mere question about visibility does not load the table.
bool Marathon_Mode_Windows::Table_Visible() { return Heat_Table.Model().Loaded() && Heat_Table.isVisible(); }

void Marathon_Mode_Windows::Set_Table_Visible(bool visible) {
    // Only showing loads the window; hiding one that was never used leaves it unloaded.
    if (visible) Heat_Table.Loaded_Model();
    Heat_Table.setVisible(visible);
}

void Marathon_Mode_Windows::Set_Settime_Visible(bool visible) {
    if (visible) Settime.Loaded_Model();
    Settime.setVisible(visible);
}

void Marathon_Mode_Windows::Check_Marathon_Folder() { Heat_Table.Loaded_Model().Check_Marathon_Folder(); }

bool Marathon_Mode_Windows::Heat_File_Loaded() { return Heat_Table.Loaded_Model().Heat_File_Loaded(); }

void Marathon_Mode_Windows::Set_Timer1_Enabled(bool enabled) {
    Heat_Table.Loaded_Model();
    Heat_Table.Set_Timer_Enabled(enabled);
}

void Marathon_Mode_Windows::Set_Settime_TopMost() { Set_TopMost(&Settime); }

int16_t Marathon_Mode_Windows::last_Selected_Heat() { return Heat_Table.Loaded_Model().last_Selected_Heat(); }

std::string Marathon_Mode_Windows::Text_start(int16_t row) {
    // The rows are read from the window, not the model, so it must be loaded before the text is
    // taken.
    Heat_Table.Loaded_Model();
    return Heat_Table.Row_Text(Heat_Column::Start, row);
}

void Marathon_Mode_Windows::Show_Marathon_Times(const std::string& heat_time, const std::string& start_time,
                                                const std::string& elapsed) {
    Settime.Loaded_Model().Show_Marathon_Times(heat_time, start_time, elapsed);
}

}  // namespace kv

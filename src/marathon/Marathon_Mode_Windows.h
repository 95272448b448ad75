#pragma once
// The marathon windows as one: the heat table, the time-entry window and the duplicate-entry
// dialog, built once by the program (app/main.cpp) and connected to the recording and the
// photo-finish window. They load on their first use and stay until the program ends. The
// photo-finish window reaches them as Marathon_Windows.
#include "finish_window/Marathon_Windows.h"
#include "marathon/Form_Kelvaron_marathon.h"
#include "marathon/Frm_Kelvaron_Marathon_settime.h"
#include "marathon/frm_dualentry.h"

namespace kv {

class Marathon_Mode_Windows final : public Marathon_Windows {
public:
    Marathon_Mode_Windows() = default;
    Marathon_Mode_Windows(const Marathon_Mode_Windows&) = delete;
    Marathon_Mode_Windows& operator=(const Marathon_Mode_Windows&) = delete;

    // Once, before the first use.
    void Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window);

    bool Table_Visible() override;
    void Set_Table_Visible(bool visible) override;
    void Set_Settime_Visible(bool visible) override;
    void Check_Marathon_Folder() override;
    bool Heat_File_Loaded() override;
    void Set_Timer1_Enabled(bool enabled) override;
    void Set_Settime_TopMost() override;
    int16_t last_Selected_Heat() override;
    std::string Text_start(int16_t row) override;
    void Show_Marathon_Times(const std::string& heat_time, const std::string& start_time,
                             const std::string& elapsed) override;

    frm_dualentry Dual_Entry;
    Frm_Kelvaron_Marathon_settime Settime;
    Form_Kelvaron_marathon Heat_Table;
};

}  // namespace kv

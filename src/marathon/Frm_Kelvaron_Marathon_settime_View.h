#pragma once
// The marathon time-entry window as its logic sees it: the window and its labels and the
// competitor box by name (Lbl_heatID, Lbl_heatname, Label_starttime, Label_heattime,
// Label_elapsed, Text_kanoe_num, Label_num_competitors). Frm_Kelvaron_Marathon_settime is the
// real one; tests put a stand-in here. Positions are pixels.
#include <cstdint>
#include <string>

namespace kv {

class Frm_Kelvaron_Marathon_settime_View {
public:
    virtual ~Frm_Kelvaron_Marathon_settime_View() = default;

    virtual void Move_To(int32_t left, int32_t top) = 0;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    // No Close command: the operator cannot close the window.
    virtual void Remove_Close_Button() = 0;
    // Paints the window at once.
    virtual void Repaint() = 0;
    // The window goes away (after its query-unload).
    virtual void Close_Window() = 0;

    virtual std::string Text(const std::string& name) const = 0;
    virtual void Set_Text(const std::string& name, const std::string& text) = 0;
};

}  // namespace kv

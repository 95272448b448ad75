#pragma once
// The marathon heat table as its logic sees it: the window, its 30 heat rows (row r shows the
// heat with id r + 1) and its single controls by name. Form_Kelvaron_marathon is the real one;
// tests put a stand-in here. Positions are pixels. Setting a box's text never runs a change
// handler: the logic runs its handlers itself where a change of text runs them.
#include <cstdint>
#include <string>

namespace kv {

// The boxes of a heat row: Text_heat, Text_heat_name and Text_start.
enum class Heat_Column { Number, Name, Start };

class Form_Kelvaron_marathon_View {
public:
    virtual ~Form_Kelvaron_marathon_View() = default;

    // ---- The window ----
    virtual void Move_To(int32_t left, int32_t top) = 0;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    virtual bool Visible() const = 0;
    virtual bool Is_Minimized() const = 0;
    virtual void Repaint() = 0;
    // No Close command: the operator cannot close the window.
    virtual void Remove_Close_Button() = 0;
    // A menu (in the menu bar) or a menu item, by its name.
    virtual void Set_Menu_Visible(const std::string& name, bool visible) = 0;
    // A control (a button, a label, the red circle) shown or hidden, enabled or disabled, by name.
    virtual void Set_Control_Visible(const std::string& name, bool visible) = 0;
    virtual void Set_Control_Enabled(const std::string& name, bool enabled) = 0;
    // The one-second timer Timer1.
    virtual void Set_Timer_Enabled(bool enabled) = 0;
    // The window goes away (after its query-unload).
    virtual void Close_Window() = 0;

    // ---- Single controls by name: Text_racename, Label_fodf, Label_fodf_status,
    // Label_lastmodified, Label_PC_time ----
    virtual std::string Text(const std::string& name) const = 0;
    virtual void Set_Text(const std::string& name, const std::string& text) = 0;
    virtual void Set_Tool_Tip(const std::string& name, const std::string& tip) = 0;
    // Paints the control at once.
    virtual void Repaint_Control(const std::string& name) = 0;

    // ---- The heat rows (0 to 29) ----
    virtual int16_t Row_Count() const = 0;
    // The text of a row's number, name or start box.
    virtual std::string Row_Text(Heat_Column column, int16_t row) const = 0;
    virtual void Set_Row_Text(Heat_Column column, int16_t row, const std::string& text) = 0;
    // The start box's italic font: the heat is not running.
    virtual bool Start_Italic(int16_t row) const = 0;
    virtual void Set_Start_Italic(int16_t row, bool italic) = 0;
    // The background of a row's number and name boxes: light green (selected) or white.
    virtual bool Row_Selected_Colour(int16_t row) const = 0;
    virtual void Set_Row_Selected_Colour(int16_t row, bool selected) = 0;
    // The elapsed-time label of a row, in blue, or red for a start that lies ahead.
    virtual void Set_Heat_Elapsed(int16_t row, const std::string& text, bool ahead) = 0;
};

}  // namespace kv

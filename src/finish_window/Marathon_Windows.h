#pragma once
// The marathon heat table (Form_Kelvaron_marathon) and the competitor time-entry window
// (Frm_Kelvaron_Marathon_settime) as the photo-finish window sees them: shown and hidden with
// the main window and with marathon mode. Until those windows are built, the program hands in
// an absent pair (app/main.cpp).
namespace kv {

class Marathon_Windows {
public:
    virtual ~Marathon_Windows() = default;

    // The heat table's Visible property (asking loads the table), read and set.
    virtual bool Table_Visible() = 0;
    virtual void Set_Table_Visible(bool visible) = 0;
    // The time-entry window's Visible property.
    virtual void Set_Settime_Visible(bool visible) = 0;
};

}  // namespace kv

#pragma once
// The photo-finish window as the about box sees it: a Ctrl+click on the about box's company
// picture shows the main window's hidden Specials menu. Frm_kanot_2 implements it.
namespace kv {

class About_Box_Main_Window {
public:
    virtual ~About_Box_Main_Window() = default;

    // The Specials menu (menu_specials) shows in the menu bar, until the program ends.
    virtual void Show_Specials_Menu() = 0;
};

}  // namespace kv

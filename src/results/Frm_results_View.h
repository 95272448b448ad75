#pragma once
// The results window as its logic sees it: the controls it reads and writes, by their names.
// Frm_results is the real one; tests put a stand-in here. Positions are pixels.
#include "results/print_state.h"
#include "heat/result_rows.h"
#include "support/colour_ref.h"

#include <cstdint>
#include <string>

namespace kv {

class Frm_results_View {
public:
    virtual ~Frm_results_View() = default;

    // ---- The window ----
    virtual void Set_Caption(const std::string& caption) = 0;
    virtual void Move_To(int32_t left, int32_t top) = 0;
    virtual int32_t Left() const = 0;
    virtual int32_t Top() const = 0;
    // The window's width: the right edge of the export frame plus 100 twips.
    virtual void Fit_Width_To_Export_Frame() = 0;
    // A menu (shown or hidden in the menu bar) or a menu item, by its name.
    virtual void Set_Menu_Visible(const std::string& name, bool visible) = 0;
    virtual void Beep() = 0;
    // One pass of the event loop.
    virtual void Let_Events_Through() = 0;
    // The window goes away (after its query-unload).
    virtual void Close_Window() = 0;

    // ---- The result rows: row i is element i of the four label arrays ----
    virtual int16_t Row_Count() const = 0;
    // Element `index` of the four arrays, a visible copy of element 0 stacked under element
    // index - 1.
    virtual void Create_Row(int16_t index) = 0;
    virtual Result_Row Row(int16_t index) const = 0;
    virtual void Set_Row(int16_t index, const Result_Row& row) = 0;
    // The place label of a row shows the "FRAME" pointer from now on.
    virtual void Set_Row_Frame_Pointer(int16_t index) = 0;
    // The screen's pointer back to the default.
    virtual void Set_Default_Pointer() = 0;

    // ---- Single labels and text boxes, by name ----
    virtual std::string Text(const std::string& name) const = 0;
    virtual void Set_Text(const std::string& name, const std::string& text) = 0;
    virtual void Set_Tool_Tip(const std::string& name, const std::string& tip) = 0;

    // ---- The export frame ----
    // The selected option of Opt_exp_format: 1 CSV, 2 XML.
    virtual int16_t Selected_Export_Format() const = 0;
    virtual void Select_Export_Format(int16_t index) = 0;
    // The export message panel Frm_export_mess: laid out inside the window, shown with the
    // focus on its OK button, hidden.
    virtual void Lay_Out_Export_Message_Panel() = 0;
    virtual void Show_Export_Message_Panel() = 0;
    virtual void Hide_Export_Message_Panel() = 0;

    // ---- The printer frame ----
    // Opt_printer(0), "Preview", is selected.
    virtual bool Preview_Selected() const = 0;
    // Opt_printer(1) as the printer option says (caption, enabled, "Preview" selected instead).
    virtual void Show_Printer_Option(const Printer_Option_State& option) = 0;

    // ---- The start-time correction panel ----
    // The caption of element `index` (0 hours, 1 minutes, 2 seconds, 3 hundredths) of the
    // label array `name`: Lbl_hms, Lbl_hms_correction or Lbl_hms_corrected.
    virtual void Set_Time_Label(const std::string& name, int16_t index, const std::string& text) = 0;
    // The fore colour of the four correction labels, the back colour of one of them.
    virtual void Set_Correction_Fore_Colour(Colour_Ref colour) = 0;
    virtual void Set_Correction_Back_Colour(int16_t index, Colour_Ref colour) = 0;
    // The sign label Lbl_Minus before the correction.
    virtual void Set_Minus_Visible(bool visible) = 0;
};

}  // namespace kv

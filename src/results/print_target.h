#pragma once
// Choosing the drawing surface of the print jobs and ending a job: on the printer, or by
// showing the drawn preview page in the print preview window.
#include <cstdint>
#include <string>

namespace kv {

class Form_LCS_preview;

// Points Print_Target at the surface Print_Preview names: the preview page, or the printer
// when one is installed (with none, Print_Target keeps what it held).
void Handle_Preview();
// The results window's printer options: option 0 "Preview", option 1 the printer.
void Opt_printer_Click(int16_t selected_index);

// What the results window shows for its printer option (option 1).
struct Printer_Option_State {
    std::string caption;  // the default printer's name, or "No printer"
    bool enabled = true;
    bool select_preview = false;  // option 0 is selected, as there is no printer to choose
};
Printer_Option_State Printer_Option();

// The print preview window, loaded for the current page size when it is not loaded.
Form_LCS_preview& Print_Preview_Window();

// Finishes the current job. Preview: the drawn page is shown in the print preview window,
// scaled to its inner size, and the preview page is empty again; the application title
// stays the job's. Printer: the preview window is hidden, the document goes to the printer
// and the application title is Saved_App_Title again.
void Printer_End();

}  // namespace kv

// The target of the print jobs: the preview page or the printer, the results window's printer
// option, and the end of a job.
#include "platform/application_title.h"
#include "platform/printers.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/errors.h"
#include "support/printer_queue.h"
#include "support/globals.h"

namespace kv {

namespace {
constexpr int32_t errNotSupported = 438;

// The type check guards the cast below: a surface that is not the printer is taken to be a
// Preview_Page, so a further kind of Print_Surface would need its own test here. An unset target
// raises errObjectNotSet before the check is reached.
Preview_Page& preview_target(const Print_State& print) {
    Print_Surface& target = print.Current_Print_Target();
    if (target.Is_Printer()) Raise(errNotSupported, "Object doesn't support this property or method");
    return static_cast<Preview_Page&>(target);
}

void end_preview_job(const Print_State& print) {
    Form_LCS_preview& window = print.Print_Preview_Window();
    window.Cls();
    window.Empty_Picture();
    window.Refresh();
    window.show();
    Preview_Page& page = preview_target(print);
    // What was drawn on the page becomes its picture here, because PaintPicture takes its source
    // from Picture(). The page may only be emptied after the painting below.
    page.Set_Picture(page.Image());
    const int16_t page_width = CInt(page.Width());
    const int16_t page_height = CInt(page.Height());
    const int16_t inner_width = CInt(window.ScaleWidth());
    const int16_t inner_height = CInt(window.ScaleHeight());
    // The source is the whole page and the destination the whole inner area, so width and height
    // scale separately and the proportions hold only when both have the same shape.
    window.PaintPicture(page.Picture(), 0, 0, inner_width, inner_height, 0, 0, page_width, page_height);
    page.Empty_Picture();
    page.Refresh();
    window.SetFocus();
}

void end_printer_job(const Print_State& print) {
    print.Print_Preview_Window().hide();
    The_Printer().End_Document();
    platform::set_application_title(Saved_App_Title);
}
}  // namespace

void Print_State::Handle_Preview() {
    guarded("Handle_Preview of Form Frm_results", [&] {
        if (Print_Preview) {
            Print_Target = &Preview_Picture();
            return;
        }
        Print_Preview = false;
        if (Printer_Count > 0) Print_Target = &The_Printer();
    });
}

void Print_State::Opt_printer_Click(int16_t selected_index) {
    guarded("Opt_printer_Click of Form Frm_results", [&] {
        // Option 0 means preview and every other index the printer. The flag has to be set first,
        // since Handle_Preview picks the target from it.
        Print_Preview = selected_index == 0;
        Handle_Preview();
    });
}

Printer_Option_State Print_State::Printer_Option() const {
    if (Printer_Count != 0) return {platform::printers().default_printer_name(), true, false};
    return {"No printer", false, true};
}

Form_LCS_preview& Print_State::Print_Preview_Window() const { return Form_LCS_preview::instance(Page_Width, Page_Height); }

bool Print_State::Target_Takes_Jobs() const {
    // The null test must stand first, as the second half calls through the pointer. An unset
    // target counts as ready, just like the preview page; only a printer depends on its queue.
    if (Print_Target == nullptr || !Print_Target->Is_Printer()) return true;
    return Printer_Queue_Takes_Jobs();
}

Print_Surface& Print_State::Current_Print_Target() const {
    if (Print_Target == nullptr) Raise(errObjectNotSet);
    return *Print_Target;
}

// The branch follows Print_Preview, not the target itself. If the flag says preview while
// Print_Target is still the printer, preview_target raises error 438, by which time the preview
// window has already been cleared and shown.
void Print_State::Printer_End() {
    guarded("Printer_End of Module Module_canoe", [&] {
        if (Print_Preview) {
            end_preview_job(*this);
        } else {
            end_printer_job(*this);
        }
    });
}

void Print_State::Abort_Print_Job() noexcept {
    try {
        // Unlike Printer_End, this asks the target what it is, so the surface that holds the job
        // is the one cleared. With no target set, only the title is restored.
        if (Print_Target != nullptr && Print_Target->Is_Printer()) {
            The_Printer().Abort_Document();
        } else if (Print_Target != nullptr) {
            Preview_Picture().Empty_Picture();
            Preview_Picture().Cls();
        }
        platform::set_application_title(Saved_App_Title);
    } catch (...) {
        // Nothing is left to undo: a failed job must not fail its caller a second time.
    }
}

}  // namespace kv

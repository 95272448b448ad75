// The print commands of the results window's Form menu, their guard that a recording is open,
// the page frame, the result list printout and the Debug menu's printer test.
#include "results/Frm_results_Model.h"

#include "heat/Heat_Results.h"
#include "platform/dialogs.h"
#include "recording/cls_AVI_handler.h"
#include "results/page_frame.h"
#include "results/print_job.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "results/printout_texts.h"
#include "support/Form_LCS_preview.h"
#include "support/errors.h"
#include "support/globals.h"
#include "support/trace.h"
#include "support/waiting.h"

namespace kv {

namespace {
// The wait after a picture series, in which the operator's events run.
constexpr int32_t Series_Settle_Ms = 500;
}  // namespace

void Frm_results_Model::item_print_results_Click() { Handle_Print_results(); }
void Frm_results_Model::item_print_Click() { Handle_Print_Single(); }
void Frm_results_Model::item_print_series_Click() { Handle_Print_Series(); }

// Unlike the three commands above, this does not ask for an open recording; it prints the page
// frame alone.
void Frm_results_Model::item_printer_test_Click() {
    Print_Job job(print_);
    if (print_.Target_Takes_Jobs() && Print_Static_Content()) job.Finish();
}

// A false answer has already been reported to the operator, so callers just return.
bool Frm_results_Model::Check_File_Open() {
    return guarded("Check_File_Open of Form frm_kanot_2", [&] {
        if (recording_.File_open()) return true;
        MsgBox("No file open!", platform::vbOKOnly);
        return false;
    });
}

void Frm_results_Model::Handle_Print_Single() {
    if (Check_File_Open()) PrintSingle();
}

void Frm_results_Model::Handle_Print_results() {
    if (Check_File_Open()) Print_Results(false);
}

void Frm_results_Model::Handle_Print_Series() {
    guarded("handle_print_series of Form Frm_kanot_2", [&] {
        if (!Check_File_Open()) return;
        // True makes Print_Results add the finish pictures below the list, within the same print
        // job.
        Print_Results(true);
        // The operator's events run during the pause; what they closed or ended is not touched.
        const uint64_t printed_opening = recording_.Opening_Number();
        Do_Sleep(Series_Settle_Ms, true);
        // The opening number is compared as well, because File_open is also true when another
        // recording was opened during the pause.
        if (Exiting || !recording_.File_open() || recording_.Opening_Number() != printed_opening) return;
        // The preview is looked up only if its window already exists, and it gets the focus only
        // while visible.
        if (print_.Print_Preview && Form_LCS_preview::exists()) {
            Form_LCS_preview& preview = print_.Print_Preview_Window();
            if (preview.isVisible()) preview.SetFocus();
        }
    });
}

bool Frm_results_Model::Print_Static_Content() {
    // The frame is built at the first printout and kept for later ones, whichever print command
    // comes first.
    if (!page_frame_) page_frame_ = std::make_unique<Page_Frame>(print_, recording_);
    return page_frame_->Print_Static_Content();
}

// Prints the page frame, then the heading, the list and, on request, the pictures, in one job. The
// job is finished only when each of these parts went through.
void Frm_results_Model::Print_Results(bool With_Series) {
    Print_Job job(print_);
    guarded("Print_Results of Form Frm_results", [&] {
        const std::string heat = recording_.Heat_ID(1);
        const std::string job_word = With_Series ? "Series" : "Results";
        print_.Begin_Print_Job(main_window_.Current_Event_Name() + " Heat: " + heat + " " + job_word);
        // The target is asked first, so no page frame is drawn on one that takes no jobs.
        if (!print_.Target_Takes_Jobs() || !Print_Static_Content()) return;
        Trace_Line("*Print_Results " + std::to_string(CInt(print_.Print_Margin_Left)) + "," +
                   std::to_string(CInt(print_.Print_Margin_Right)) + "," + std::to_string(CInt(print_.Print_Margin_Top)) +
                   "," + std::to_string(CInt(print_.Print_Margin_Bottom)));

        Twips_Canvas& page = print_.Current_Print_Target().Canvas();
        page.CurrentX = print_.Print_Margin_Left;
        page.CurrentY = print_.Print_Table_Top;
        page.Set_Font_Size(16);
        page.Print("Results for Heat: " + heat);
        page.Set_Font_Size(12);
        page.CurrentX = print_.Print_Margin_Left;
        // The two empty lines are printed at size 12, so that size sets the gap between the
        // heading and the list.
        page.Print("\r\n");
        page.Print("\r\n");

        // A fixed-pitch font keeps the columns of the rows under those of the header.
        page.Set_Font_Name("Courier New");
        page.Set_Font_Size(15);
        page.Set_Underline(true);
        page.CurrentX = print_.Print_Margin_Left;
        page.Set_Bold(true);
        page.Print(Result_List_Header);
        // Only the underline ends with the header; bold and size 15 stay on for the rows.
        page.Set_Underline(false);
        for (const Result_Row& row : heat_.Placed_Rows()) {
            // Each row is set back to the left margin before it is printed.
            page.CurrentX = print_.Print_Margin_Left;
            page.Print(Result_List_Row_Text(row));
        }
        // Leaves 300 twips below the last row: a list ending at 5000 gives 5300. Print_Series
        // takes this as the top of its first picture row, so it must be set before that call.
        Y_Pos_After_Results = CInt(page.CurrentY + 300);

        // Without a series, Print_Series is not called and the job is finished directly. If it
        // returns false, the job is left without Finish.
        if (With_Series && !Print_Series()) return;
        job.Finish();
    });
}

}  // namespace kv

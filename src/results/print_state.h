#pragma once
// The print job's state, which every printout uses: the printers installed, the page size in
// twips, the margins of the printed frame, where the page's content starts, the footer line, the
// event logo, the job title and the surface the job draws on. Coordinates are twips from the
// page's top left corner.
//
// The program has one (app/main.cpp builds it): the photo-finish window's start-up probes the
// printer and sets the margins and the footer, its event logo sets the logo path, and the
// results window chooses the target and prints. Its members are spread over two files:
//   print_state.cpp   the printer probe, the margins, the footer and the job title
//   print_target.cpp  the print target, the printer option and the end of a job
#include <cstdint>
#include <string>

namespace kv {

class Form_LCS_preview;
class Print_Surface;

// The page of an A4 sheet in twips, used when there is no printer to ask.
inline constexpr int16_t Default_Page_Width = 11904;
inline constexpr int16_t Default_Page_Height = 16834;

// What the results window shows for its printer option (option 1).
struct Printer_Option_State {
    std::string caption;  // the default printer's name, or "No printer"
    bool enabled = true;
    bool select_preview = false;  // option 0 is selected, as there is no printer to choose
};

struct Print_State {
    // The surface of the current job: the printer or the preview page; none until chosen
    // (Handle_Preview). Current_Print_Target() gives it or raises error 91.
    Print_Surface* Print_Target = nullptr;
    // Jobs are drawn on the preview page and shown in the print preview window (the default),
    // else they go to the printer.
    bool Print_Preview = true;
    // The printers the jobs can go to: none while no printer is the default.
    int16_t Printer_Count = 0;
    int16_t Page_Width = Default_Page_Width;
    int16_t Page_Height = Default_Page_Height;
    // The printed frame's corners: Right and Bottom are coordinates, not widths.
    float Print_Margin_Left = 0;
    float Print_Margin_Top = 0;
    float Print_Margin_Right = 0;
    float Print_Margin_Bottom = 0;
    // Where the content below the page header starts.
    int16_t Print_Table_Top = 0;
    // The footer line of every page; empty while there is no printer.
    std::string Print_Footer;
    std::string Print_Job_Title;
    // The event's own logo picture (settings key event_logo), and whether that file was found.
    std::string Event_Logo_Path;
    bool Event_Logo_Loaded = false;

    // ---- The printer and the page (print_state.cpp) ----
    // Printer_Count (0 while no printer is the default) and the default printer's page size; the
    // A4 size when there is no printer or
    // its page cannot be read or does not fit 16 bits. Never fails.
    void Get_Printer_Page_Size();
    // The margins from the page size: 5 % and 95 % of the width, 2 % and 95 % of the height.
    void Set_Print_Margins();
    // Print_Footer := "Printed by Kelvaron at: <date and time> /<Build_Version> /Computer:
    // <name> /Printer: <default printer>"; nothing changes when there is no printer.
    void Make_Print_footer();
    // Before a printout draws: Print_Job_Title := the title without Swedish letters, and the
    // application title becomes the job title.
    void Begin_Print_Job(const std::string& title);

    // ---- The target of the jobs (print_target.cpp) ----
    // Points Print_Target at the surface Print_Preview names: the preview page, or the printer
    // when one is installed (with none, Print_Target keeps what it held).
    void Handle_Preview();
    // The results window's printer options: option 0 "Preview", option 1 the printer.
    void Opt_printer_Click(int16_t selected_index);
    Printer_Option_State Printer_Option() const;
    // The print preview window, loaded for the current page size when it is not loaded.
    Form_LCS_preview& Print_Preview_Window() const;
    // Before a job draws anything: true unless it goes to the printer and the printer's queue does
    // not accept jobs or is stopped (the operator is told, and nothing is to be drawn).
    bool Target_Takes_Jobs() const;
    // Print_Target, or error 91 when none was chosen yet.
    Print_Surface& Current_Print_Target() const;
    // Finishes the current job. Preview: the drawn page is shown in the print preview window,
    // scaled to its inner size, and the preview page is empty again; the application title
    // stays the job's. Printer: the preview window is hidden, the document goes to the printer
    // and the application title is Saved_App_Title again.
    void Printer_End();
    // Throws the current job away after a failure: nothing goes to the printer, the preview
    // page is blank again and the application title is Saved_App_Title again. Never fails.
    void Abort_Print_Job() noexcept;
};

// The printer lets go of its document and the preview page is a blank A4 page again, as at the
// program's start (tests start every case from here).
void Reset_Print_Pages();

}  // namespace kv

#pragma once
// The page state every printout uses: the printers installed, the page size in twips, the
// margins of the printed frame, where the page's content starts, the footer line, the event
// logo and the job title. Coordinates are twips from the page's top left corner.
#include <cstdint>
#include <string>

namespace kv {

class Print_Surface;

// The page of an A4 sheet in twips, used when there is no printer to ask.
inline constexpr int16_t Default_Page_Width = 11904;
inline constexpr int16_t Default_Page_Height = 16834;

// The surface of the current job: the printer or the preview page; none until chosen
// (Handle_Preview). Current_Print_Target() gives it or raises error 91.
inline Print_Surface* Print_Target = nullptr;
// Jobs are drawn on the preview page and shown in the print preview window (the default),
// else they go to the printer.
inline bool Print_Preview = true;
inline int16_t Printer_Count = 0;
inline int16_t Page_Width = Default_Page_Width;
inline int16_t Page_Height = Default_Page_Height;
// The printed frame's corners: Right and Bottom are coordinates, not widths.
inline float Print_Margin_Left = 0;
inline float Print_Margin_Top = 0;
inline float Print_Margin_Right = 0;
inline float Print_Margin_Bottom = 0;
// Where the content below the page header starts.
inline int16_t Print_Table_Top = 0;
// The footer line of every page; empty while there is no printer.
inline std::string Print_Footer;
inline std::string Print_Job_Title;
// The event's own logo picture (settings key event_logo), and whether that file was found.
inline std::string Event_Logo_Path;
inline bool Event_Logo_Loaded = false;

// Printer_Count and the default printer's page size; the A4 size when there is no printer or
// its page cannot be read or does not fit 16 bits. Never fails.
void Get_Printer_Page_Size();
// The margins from the page size: 5 % and 95 % of the width, 2 % and 95 % of the height.
void Set_Print_Margins();
// Print_Footer := "Printed by Kelvaron at: <date and time> /<Build_Version> /Computer: <name>
// /Printer: <default printer>"; nothing changes when there is no printer.
void Make_Print_footer();

// The application title, which names a job on the printer.
std::string App_Title();
void Set_App_Title(const std::string& title);
// Before a printout draws: Print_Job_Title := the title without Swedish letters, and the
// application title becomes the job title.
void Begin_Print_Job(const std::string& title);

// Back to the values the program starts with (tests start every case from here).
void Reset_Print_State();

}  // namespace kv

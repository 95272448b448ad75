#pragma once
// The logic of the results window (Frm_results) that needs no widget: its load, the result
// rows, the jump to a place's finish field, clearing the heat's results, its menus, the export
// frame and its position store. It works on the window through Frm_results_View, on the
// photo-finish window through Main_Window, and on the recording object, the print state and the
// heat that it is given.
//
// The members are spread over several source files by concern:
//   Frm_results_Model.cpp             load, unload, rows, clicks and the menus
//   Frm_results_Model_export.cpp      the export frame
//   Frm_results_Model_correction.cpp  the start-time correction panel's displays
//   Frm_results_Model_printing.cpp    the print commands, the result list and the printer test
//   Frm_results_Model_pictures.cpp    the single picture and the picture series
//   Frm_results_Model_older.cpp       the older heat result file
#include "heat/Lane_Result.h"
#include "results/Frm_results_View.h"
#include "results/Main_Window.h"
#include "results/result_export.h"
#include "results/start_correction.h"
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kv {

class Heat_Results;
class Page_Frame;
class cls_AVI_handler;

// The window's name in the list of loaded windows and under [windowpos].
inline constexpr const char* Results_Window_Name = "Frm_results";
// The number of result rows the window makes at its load.
inline constexpr int16_t Result_Row_Count = 12;
// The most rows the window has: one for every place a heat can list. The rows past the first
// 12 are made when a heat first lists that many places.
inline constexpr int16_t Most_Result_Rows = Heat_Lane_Count;

class Frm_results_Model {
public:
    Frm_results_Model(Frm_results_View& window, cls_AVI_handler& recording, Print_State& print, Heat_Results& heat,
                      Main_Window& main_window);
    ~Frm_results_Model();
    Frm_results_Model(const Frm_results_Model&) = delete;
    Frm_results_Model& operator=(const Frm_results_Model&) = delete;

    // ---- Public variables of the window ----
    // The heat's local start time as recorded and with the correction, ms since local midnight.
    int32_t orig_Start_Local_Time = 0;
    int32_t Corrected_Start_Local_Time = 0;
    // Where the printed result table ended (twips), for the picture series below it.
    int16_t Y_Pos_After_Results = 0;
    // Left from a design with one window per heat letter; the single window ignores them.
    int16_t m_Index = 0;
    std::string m_Result_Heat_Letter;
    void Set_Index(int16_t index) { m_Index = index; }
    void Set_Heat_Letter(const std::string& letter) { m_Result_Heat_Letter = letter; }
    void Display_Time_Components() {}

    // ---- Life cycle ----
    void Form_Load();
    bool Loaded() const { return registration_ != nullptr; }
    // Stores the window's position; never cancels.
    void Form_QueryUnload();
    // Query-unload, then the window goes away and leaves the list of loaded windows.
    void Unload();

    // ---- Rows ----
    // Rows 1 to 11 next to row 0, once the window is in the list of loaded windows.
    void Create_Result_Objects();
    // Blanks every row and the capture time.
    void Clear_Results();
    // Blanks the heat, sets the correction and both start times to 0 and shows them.
    void Clear_Heat_Data();
    // The main window's slider to the finish field of place Index + 1, and that field drawn.
    void GoTo_Field(int16_t Index);
    // Blanks put before the text until it is `length` characters long.
    static std::string Pad_left(const std::string& text, int16_t length);

    // ---- Events ----
    void Form_MouseMove();
    void Lbl_result_rank_MouseDown(int16_t Index);
    void Lbl_result_rank_MouseMove(int16_t Index);
    void Frm_time_select_MouseUp() { Deselect_Correction_Items(); }
    void Frm_orig_time_MouseUp() { Deselect_Correction_Items(); }
    void Frm_Corrected_time_MouseUp() { Deselect_Correction_Items(); }
    void Frm_correction_MouseDown() { Deselect_Correction_Items(); }

    // ---- Menus ----
    void item_print_results_Click();
    void item_print_Click();
    void item_print_series_Click();
    void item_export_results_Click() {}
    void item_hide_Click();
    void item_clear_all_results_Click();
    void item_exit_Click();
    void item_do_preview_Click() {}
    void item_printer_test_Click();
    void item_maped_drive_Click();
    void item_test_position_Click();
    void item_load_results_Click();

    // ---- The export frame (Frm_results_Model_export.cpp) ----
    void Cmd_export_Click();
    bool Check_Export_Folder();
    // The lane result array is a fixed array of 16: always there.
    bool lane_all_heats_array_Dimensioned() const { return true; }
    void Show_Export_Mess();
    void Cmd_result_export_OK_Click();
    void Load_Export_format();
    void Opt_exp_format_Click(int16_t Index);
    void Load_Export_Folder();
    void Lbl_export_folder_Click();
    void Update_capture_folder_Remote();
    void Text_remote_Click() { Update_capture_folder_Remote(); }
    // What an export writes: every placed boat of the heat (its rows as the window shows them,
    // however many rows the window has), the window's heat caption and the open recording's heat.
    Heat_Export Collect_Heat_Export();
    // The older heat result file (older_heat_result.h) of the filled rows, as the XML export's
    // file of the heat ("KV_Result_Heat" and the heat number of the recording's file name), and
    // the export message. Nothing in the workstation calls it; failures are reported.
    void Export_XML_file();

    // ---- The start-time correction panel (Frm_results_Model_correction.cpp) ----
    // The correction being edited is the heat's Compensate_Mill. A click on a correction digit
    // selects its step; holding an arrow button steps the correction, faster and faster; the
    // release stores it into the recording and refills the rows; a right click on a digit
    // resets it to 0 and stores that. Without an open recording the buttons, the digits and the
    // reset do nothing.
    // The step of the selected correction digit in ms; 0 while none is selected.
    int32_t Correction_Step = 0;
    // The pause after the current repetition of a held button, ms.
    int32_t Repeat_Delay = 0;
    bool Time_Button_Held = false;
    // The correction (digits, sign, colour) and the corrected start.
    void Display_Compensate_Mill();
    void Display_Original_Start_Time();
    // Corrected_Start_Local_Time from the recorded start and the correction, shown.
    void Display_Corrected_Start_Time();
    void Deselect_Correction_Items();
    // The correction stored as heat 1's start correction into the recording's file; when the
    // file cannot take it, the panel shows what the file holds and the operator is told.
    void Update_File_With_Time_Correction();
    // Button: 1 left, 2 right, 4 middle; Shift: 1 Shift, 2 Ctrl, 4 Alt; X and Y in twips.
    void Cmd_time_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Cmd_time_MouseUp(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Lbl_hms_correction_Click(int16_t Index);
    void Lbl_hms_correction_MouseDown(int16_t Index, int16_t Button, int16_t Shift, float X, float Y);
    void Lbl_hms_Click(int16_t Index);
    void Lbl_hms_corrected_Click(int16_t Index);

    // ---- Printouts (Frm_results_Model_printing.cpp, Frm_results_Model_pictures.cpp) ----
    // True when a recording is open; otherwise "No file open!" is shown.
    bool Check_File_Open();
    // The print commands of the Form menu: each prints only with a recording open.
    void Handle_Print_Single();
    void Handle_Print_results();
    // The result list with the pictures; then a pause that lets events through, and the focus
    // to the preview window (not when the recording was closed or replaced, or the program is
    // ending, meanwhile).
    void Handle_Print_Series();
    // The page frame on the print target; false when it could not be drawn.
    bool Print_Static_Content();
    // The place list of the heat, every placed boat as the rows show it, with the picture series
    // below it when With_Series is set, on one page.
    void Print_Results(bool With_Series);
    // The picture the photo-finish window shows, under the heat and its field number.
    void PrintSingle();
    // The finish picture of every placed boat in place order, in up to three rows below the
    // printed list; the photo-finish window shows field 0 afterwards. False when it failed (the
    // failure reported), so that the job is thrown away.
    bool Print_Series();

private:
    // A recording is open and the place of row Index has a finish time.
    bool Row_Has_Finish(int16_t Index) const;
    // The hold that began on recording opening `opening` may go on after an events pass: the
    // window is loaded, the program is not exiting and that recording is still the open one.
    bool Hold_Goes_On(uint64_t opening) const;
    void Show_Time_Row(const std::string& name, const Time_Row_Digits& digits);

    Frm_results_View& window_;
    cls_AVI_handler& recording_;
    Print_State& print_;
    Heat_Results& heat_;
    Main_Window& main_window_;
    std::unique_ptr<Loaded_Form_Registration> registration_;
    // Printing: the page frame and its scratch picture, made at the first printout.
    std::unique_ptr<Page_Frame> page_frame_;
    // The recording opening that the current hold of a correction button began on; none
    // outside a hold. A release stores only into that recording.
    std::optional<uint64_t> hold_opening_;
    // A hold loop is running (a press during it starts no second one).
    bool hold_running_ = false;
};

}  // namespace kv

#pragma once
// The logic of the photo-finish window (Frm_kanot_2) that needs no widget: the start-up of the
// program, activation, minimising and restoring with the companion windows, unloading, the
// option boxes, the captions, the focus rules and the newest-files submenu. It works on the
// window through Finish_Window_Shell, on the windows around it through the interfaces they
// implement (Results_Window, Marathon_Windows, About_Box, Export_Window), and on the recording object, the print
// state and the heat that it is given.
#include "finish_window/About_Box.h"
#include "finish_window/Export_Window.h"
#include "finish_window/Finish_Window_Shell.h"
#include "finish_window/Finish_Window_State.h"
#include "finish_window/Marathon_Windows.h"
#include "finish_window/Results_Window.h"
#include "heat/Heat_Results.h"
#include "results/print_state.h"
#include "support/loaded_forms.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kv {

// The window's name in the list of loaded windows and under [windowpos].
inline constexpr const char* Finish_Window_Name = "Frm_kanot_2";

// major.minor.revision, then ".EXE cd: " and the build stamp in a delivered run, " IDE" otherwise.
std::string Build_Version_Text(bool trap_errors);

// What the window's logic works with besides its own window; app/main.cpp hands them in.
struct Finish_Window_Collaborators {
    cls_AVI_handler& recording;
    Print_State& print;
    Heat_Results& heat;
    Results_Window& results_window;
    Marathon_Windows& marathon_windows;
    About_Box& about_box;
    // The Debug menu's frame-picture export window.
    Export_Window& export_window;
};

class Finish_Window_Model {
public:
    Finish_Window_Model(Finish_Window_Shell& window, const Finish_Window_Collaborators& collaborators);
    ~Finish_Window_Model();
    Finish_Window_Model(const Finish_Window_Model&) = delete;
    Finish_Window_Model& operator=(const Finish_Window_Model&) = delete;

    Finish_Window_State State;
    // Heat 1's results of the open recording, by lane and by place.
    Heat_Results& Results;

    // ---- Start-up, activation, resize, unload ----
    // The program's start-up sequence. False when the program ends here (the settings file
    // was not to be created, no DV decoder, another instance running) or is already exiting;
    // true when it goes on, also after a failure that was reported.
    bool Form_Load(const std::string& command_line);
    bool Loaded() const { return registration_ != nullptr; }
    void Form_Activate();
    void Form_Resize();
    void Form_QueryUnload();
    // Query-unload, then the window goes away and leaves the list of loaded windows.
    void Unload();
    // Opens the recording named on the command line, when that is a file.
    void Start_Association();

    // ---- Members without effect ----
    void Get_stored_length() {}
    void do_Heat_Start() {}
    void Check_commandline() {}
    void Uncheck_result_form();
    void Check_Screen_Height();
    void MouseWheel(int16_t mouse_keys, int16_t rotation, int32_t x, int32_t y);

    // ---- Drawing and the option boxes ----
    void New_graphics();
    void Chk_Show_lanemarks_Click(bool ticked);
    void Chk_Show_Goalline_Click(bool ticked);
    void Chk_invert_goalline_Click(bool ticked);
    void Chk_Show_lanemarks_MouseUp();
    void Chk_Flip_Lanemarks_MouseUp();
    void Chk_Show_Goalline_MouseUp();
    void Chk_invert_goalline_MouseUp();
    void Load_Options_from_ini();

    // ---- Captions and focus ----
    void Update_Form_Caption();
    void Set_Captions();
    void Set_Focus();
    bool Result_Form_Exists(const std::string& heat_letter);
    void Result_Form_Show(const std::string& heat_letter);

    // ---- Menus and small handlers ----
    void menu_help_click();
    void item_about_Click();
    void item_exit_Click();
    void Form_Click();
    void Timer_keyb_event_Timer();
    void Update_Recent_Files();
    void item_Open_Newest_Root_Click();
    void item_Open_Newest_Click(int16_t index);

    // ---- Opening a recording (Finish_Window_Model_open.cpp) ----
    // Closes the open recording, then opens `path` (empty: the open dialog asks for one) when
    // it exists, is a recording of this program and holds frames, and shows it: slider range,
    // lane markers, goal line and option boxes from its header, heat 1's ID, start time and
    // results, its first field with the overlay. Refusals are shown in message boxes.
    void Open_Recording(const std::string& path);
    // Opens and checks the file in the recording object and sets the slider, the goal line,
    // the capture time, the caption and the file size.
    void Open_multi_file(const std::string& path);
    // Lane_Marks becomes the open recording's markers: numbered upwards from its start lane,
    // at its lane positions.
    void Load_Lanes_from_File();
    // File > "Open File" and the hidden "Open last captured heat".
    void item_open_Click();
    void item_open_last_Click();

    // ---- Closing a recording and the File menu commands (Finish_Window_Model_close.cpp) ----
    // With a recording open: the recording object lets go of it, the results are cleared, the
    // labels and the picture blanked, the markers back to the settings file's.
    void Close_File();
    // The window as it is with no recording open (what Close_File leaves): the slider at its
    // start, the caption without a file, the results cleared, the labels and the picture
    // blanked, the markers back to the settings file's. Also after an open that was refused once
    // the recording object had the file open.
    void Show_No_Recording();
    void Clear_file_Data();
    // File > "Close File": Close_File, then the results window and the picture blanked also
    // when nothing was open.
    void item_close_Click();
    // File > "Play".
    void item_play_Click();
    void Save_Jpeg(const std::string& /*filename*/) {}

    // ---- Heat 1's results as the window's procedures (Finish_Window_Model_results.cpp) ----
    // Blanks the results window's rows.
    void Clear_Results();
    // Reads heat 1's results from the recording, ranks them, fills the results window, redraws.
    void Complete_Result_Array();
    // Zeroes the 16 lane results (stored when a file is open) and recomputes them.
    void Clear_All_Results();

    // ---- Presses on the field picture and keys on the slider (Finish_Window_Model_press.cpp) ----
    // A press on the field picture at (X, Y) in picture pixels, with the button and the shift
    // mask of the event: attaches the shown field's time (S held on a marker), jumps to the
    // hit lane's finish, moves the magnifier, opens the Result menu or starts a marker drag,
    // as Plan_Press decides. Nothing while no recording is open.
    void Picture_large_MouseDown(int16_t Button, int16_t Shift, float X, float Y);
    // Ctrl and 1 to 9: the finish field of places 1 to 9, drawn.
    void Slider_play_KeyDown(int16_t KeyCode, int16_t Shift);
    // Handlers of controls the window does not have, so they never run: a press on a lane
    // result label (the finish field of the lane under the cursor) and a click on a stream's
    // thumbnail (that stream shown).
    void Lbl_lane_result_MouseDown();
    void Pict_thumbnail_Click(int16_t Index);

    // ---- The field display's labels (Finish_Window_Model_field.cpp) ----
    // The labels of the field drawn last: camera clock and shutter from its DV header, the field
    // number, and the race time or, in marathon mode, the marathon times. No handler of its
    // own: failures go to the field display's.
    void Show_Field_Labels();
    // Lbl_frameno: the slider's value, four digits at least.
    void Update_frm_label();
    // Lbl_elapsed_time and Lbl_delta_time from the race time of the field drawn last.
    void Update_Frame_Time();
    // The delta time counts from the shown field.
    void Lbl_delta_time_Click();

    // ---- Marathon mode's field display (Finish_Window_Model_marathon.cpp) ----
    // In marathon mode, the shown field's times in the marathon time-entry window.
    void Update_Marathon_Time();

    // ---- Playback and the operator's tools ----
    // Playback (Finish_Window_Model_playback.cpp). The Play button and File > Play: every frame
    // from the first, at the recording's own speed, with its labels and the overlay, the slider
    // following; pending events run once per frame. A key or mouse button held after that pass
    // (F4, Ctrl and the keypad's 6 excepted) stops it at the slider's field; so does closing or
    // replacing the recording, unloading the window or the program's exit, without drawing. One
    // playback at a time: a second request while one runs does nothing. A failure inside the
    // loop shows a message box and ends it.
    void Cmd_play_Click();
    // The magnifier (Finish_Window_Model_zoom.cpp). File > Zoom: with a recording open, the
    // magnifier on or off (its check mark with it; off, the default pointer), then the field drawn.
    void item_zoom_Click();
    // True when (x, y) lies inside the magnifier's window as drawn last, edges excluded.
    bool Within_Zoom(float x, float y);
    // Marker dragging (Finish_Window_Model_drag.cpp). A move with a button held: with the Debug
    // entry "Display X,Y" checked only the caption shows the position; a marker being dragged
    // with the left button follows the mouse inside the picture while the markers are shown (the
    // cached field and the overlay drawn again); otherwise, with the magnifier on, the pointer
    // shows whether it is over the magnifier, and a held left button takes the magnifier along.
    void Picture_large_MouseMove(int16_t Button, int16_t Shift, float X, float Y);
    // The end of a press: the slider keeps the focus, a drag ends where the marker is, and the
    // lane under the cursor is forgotten unless the magnifier is on.
    void Picture_large_MouseUp(int16_t Button, int16_t Shift, float X, float Y);
    // The markers' positions into the header document in memory (the file is not written).
    // Nothing calls it; errors pass to the caller.
    void Save_lanes();
    // The event logo and the window's other tools (Finish_Window_Model_tools.cpp). Settings >
    // "Select Logo file": the chosen picture becomes the event logo (settings key event_logo),
    // shown at once; Cancel clears the key and hides the logo.
    void item_select_logo_file_Click();
    // Copies the last captured heat into the copy folder, with messages when the folder is
    // missing or the copy fails, then pauses two seconds without handling events.
    void File_Copy();
    // The copy's progress routine: lets pending events run and answers 0 (go on).
    int32_t UpdateFileCopyStatus(int64_t total_bytes, int64_t copied_bytes);
    // Members nothing calls: milliseconds since the run's start tick (error 6 when that does not
    // fit 32 bits), both camera counters to 99, the DV events since the last call in the hidden
    // label Lbl_DVevents, a time interval as words (empty after a failure), and an event
    // procedure bound to no control.
    int32_t Run_time();
    void Set_Camera_Counters_High();
    void wait_timer_Timer();
    std::string GetFormattedTime(int32_t ms, int32_t digits);
    void Unbound_Event(int16_t /*Index*/) {}
    // ---- The Specials menu (Finish_Window_Model_service_menu.cpp) ----
    // The commands work on the open recording; with none open, those that would write a header
    // or delete a file do nothing (after a refused open the recording object still names the
    // refused file). Their changes show in the window after the recording is opened again.
    // "Rename ini file": the settings file's own name with every "ini" made "inx", never over an
    // existing file; a failed rename is reported.
    void item_rename_ini_Click();
    // "printer test": two lines on the print target under the job title of the test.
    void item_printer_test_Click();
    // "Misbehave": a division by zero, reported as error 11 whatever the error switch says.
    void item_misbehave_Click();
    // "Set lanenums": the header's lane count, 0 to 16 (a fraction rounded half to even); another
    // answer is refused with a message, Cancel changes nothing.
    void item_set_lanenums_Click();
    // "Set Heat start": heat 1's start on the capture clock from the shown frame's capture record.
    void item_heat_start_Click();
    // "Set heat ID": heat 1's ID as answered (Cancel stores an empty ID).
    void item_set_heat_id_Click();
    // "Set event" and "Set event name": the header's event name as answered.
    void item_set_event_Click();
    void item_set_event_name_Click();
    // "File properties": the report of the open recording in the file properties window.
    void item_file_properties_Click();
    // "Delete file": closes the open recording as File > "Close File" does, then deletes its
    // file, without a question.
    void item_Delete_File_Click();
    // "Associate_qd2": recordings open in this program from the desktop.
    void item_asssociate_Click();
    // "Save lanes": an empty handler (its entry is not shown).
    void item_save_lanes_Click() {}
    // The header toggles: each flips the flag the file holds (the lane markers' flip only in the
    // header in memory); "Toggle Lanes locked" shows the flag in its check mark.
    void item_toggle_showgoalline_Click();
    void item_toggle_rotated_Click();
    void item_toggle_flip_lanemarks_Click();
    void item_Toggle_lanes_locked_Click();
    // "Set Local heat start": heat 1's local start becomes 10:46:33.00.
    void itemLocalheatstart_Click();
    // A click on the "Shutter" label: with Ctrl held, "Misbehave".
    void Label3_Click();
    // Settings > "Give event name" (not shown): Current_Event_Name as answered, kept in the
    // settings file.
    void item_ange_match_Click();
    void Enter_Event_name();
    // Renames the file `oldname` to the name the operator gives, never over an existing file.
    void rename_file(const std::string& oldname);

    // ---- The Debug menu, never shown in a delivered run (Finish_Window_Model_debug.cpp) ----
    void item_run_intro_Click();
    void item_rotated_Click();
    void item_set_rotated_true_Click();
    void item_set_rotated_false_Click();
    void item_play_deinterlaced_Click();
    void item_refresh_Click();
    void item_disp_xy_Click();
    void item_display_positions_Click();
    void item_dv_extra_len_Click();
    void item_rename_file_Click();
    void item_clear_ranks_Click();
    void item_browse_for_folder_Click();
    void item_test_copy_Click();
    void item_debug_stop_Click();
    void item_assert_false_Click() {}
    void item_step_forward_Click();
    void item_taskbar_Click();
    void item_test_lane_Click();
    void item_test_trace_Click();
    void item_update_event_Click();
    // The frame-picture export window: "Export form" turns its check mark over and shows or hides
    // the window; opening the Debug menu sets the mark from whether the window is shown.
    void item_export_form_Click();
    void menu_debug_Click();

    // ---- Marathon mode (Finish_Window_Model_marathon.cpp) ----
    // File > "Marathon": switches marathon mode on (the heat table and the time-entry window in
    // place of the results window) or off; a switch-on that fails puts the mode back as it was.
    // Switching on needs a heat file that loaded; without one the mode stays off.
    void item_marathon_Click();

private:
    // Members nothing calls: the show-goal-line flag set in the header in memory, and the overlay
    // drawn again.
    void Set_Show_Goalline();
    void item_reset_goalline_Click();
    // The recording's "rotated" set by the Debug menu, when a recording is open.
    void Set_Rotated_From_Debug(bool rotated);
    // The header's event name as the operator answers `prompt`, when a recording is open.
    void Ask_Event_Name(const std::string& prompt, std::string_view location);

    class Program_End_Watch;
    // The start-up steps after the error trap is armed; true when the program stops here.
    bool Startup_Steps(const std::string& command_line, const Program_End_Watch& watch);
    bool Create_Settings_File_Or_End();
    void Redraw_After_Option(std::string_view location);
    // Playback: the frames, and whether a pass of events closed or replaced the recording it
    // plays (its opening number at the start), unloaded the window (loaded at the start) or is
    // ending the program.
    void Play_Frames();
    bool Playback_Interrupted(uint64_t opening, bool loaded) const;
    // The camera clock and shutter of the frame drawn last; the field display empties them
    // first, playback writes over them (empty when the frame could not be read).
    void Show_DV_Labels(bool empty_first);

    Finish_Window_Shell& window_;
    cls_AVI_handler& recording_;
    Print_State& print_;
    Results_Window& results_window_;
    Marathon_Windows& marathon_windows_;
    About_Box& about_box_;
    Export_Window& export_window_;
    std::unique_ptr<Loaded_Form_Registration> registration_;
};

}  // namespace kv

#pragma once
// The photo-finish window: the program's main window and its start-up object. Every control,
// menu and menu item carries its original name as member name and objectName. The logic that
// needs no widget lives in Finish_Window_Model; this class owns the controls, forwards their
// events to the model and carries out what the model asks of the window. The program builds one
// (app/main.cpp), connects it to the heat and the windows around it, and then loads it; it
// answers the heat (Heat_Main_Window), the results window (Main_Window), the about box
// (About_Box_Main_Window), the marathon windows (Marathon_Main_Window) and the frame-picture
// export window (Export_Main_Window).
//
// Opening and closing recordings (Frm_kanot_2_open.cpp, logic in Finish_Window_Model), the
// field display with its labels and the overlay of lane markers, goal line and lap label
// (Frm_kanot_2_display.cpp), and the presses on the picture, the slider's keys and the Result
// menu (Frm_kanot_2_picture.cpp, decisions in Finish_Window_Model and press_dispatch.h).
#include "about/About_Box_Main_Window.h"
#include "dormant/Export_Main_Window.h"
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/Finish_Window_Shell.h"
#include "finish_window/Form_properties.h"
#include "finish_window/command_line.h"
#include "finish_window/window_layout.h"
#include "heat/Heat_Main_Window.h"
#include "marathon/Marathon_Main_Window.h"
#include "results/Main_Window.h"
#include "support/colour_ref.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QTimer;

namespace kv {

class Option_Check_Box;
class Picture_Box;

class Frm_kanot_2 final : public QMainWindow,
                          public Finish_Window_Shell,
                          public Heat_Main_Window,
                          public Main_Window,
                          public About_Box_Main_Window,
                          // Marathon mode
                          public Marathon_Main_Window,
                          // The Debug menu's frame-picture export window
                          public Export_Main_Window {
    Q_OBJECT
public:
    // The window as designed, not yet connected: its controls, menus and layout.
    Frm_kanot_2(cls_AVI_handler& recording, Print_State& print, QWidget* parent = nullptr);
    ~Frm_kanot_2() override;

    // The heat and the windows around it; once, before the load. The "Result" menu gets its
    // entries and the controls their handlers.
    void Connect(Heat_Results& heat, Results_Window& results_window, Marathon_Windows& marathon_windows,
                 About_Box& about_box, Export_Window& export_window);
    // The start-up sequence (the window's load handler); false when the program ends here.
    bool Form_Load(const std::string& command_line = Program_Command_Line());
    // The window's logic; error 91 before Connect.
    Finish_Window_Model& Model();
    const Finish_Window_Model& Model() const;
    Finish_Window_State& State() { return Model().State; }

    // ---- Public members of the window ----
    void New_graphics() override { Model().New_graphics(); }
    void Get_stored_length() { Model().Get_stored_length(); }
    void do_Heat_Start() { Model().do_Heat_Start(); }
    void Uncheck_result_form() { Model().Uncheck_result_form(); }
    void Check_commandline() { Model().Check_commandline(); }
    void Check_Screen_Height() { Model().Check_Screen_Height(); }
    void Load_Options_from_ini() { Model().Load_Options_from_ini(); }
    void Update_Form_Caption() { Model().Update_Form_Caption(); }
    void Set_Captions() { Model().Set_Captions(); }
    void Set_Focus() override { Model().Set_Focus(); }
    // Enables or disables a frame and everything in it, nested frames included (menus excepted).
    void EnableFrame(QWidget* InFrame, bool Flag);
    void MouseWheel(int16_t MouseKeys, int16_t Rotation, int32_t Xpos, int32_t Ypos) {
        Model().MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
    }
    bool Result_Form_Exists(const std::string& Heat_letter) { return Model().Result_Form_Exists(Heat_letter); }
    void Result_Form_Show(const std::string& Heat_letter) { Model().Result_Form_Show(Heat_letter); }
    void Arrange_Picture();
    void Arrange_frames() override;
    void Start_Association() { Model().Start_Association(); }
    void Update_Recent_Files() { Model().Update_Recent_Files(); }
    void menu_help_click() { Model().menu_help_click(); }
    void P_Large_refresh() override;
    void Close_File() { Model().Close_File(); }
    void Clear_file_Data() { Model().Clear_file_Data(); }
    void Load_Lanes_from_File() { Model().Load_Lanes_from_File(); }
    void Save_Jpeg(const std::string& filename) override { Model().Save_Jpeg(filename); }
    // Lays the whole overlay over the field picture, stretched to the picture's size, with the
    // overlay's key colour transparent.
    void Blit_Graphics();
    // "Lap: " and the count in green on a label at 75 % across and 92 % down, into the overlay.
    void Overlay_Lap(int16_t Lap);
    // A time text on a label at 30 % across and 92 % down, into the overlay (nothing calls it).
    void Overlay_Time(const std::string& text);
    // The magnifier centred on (x, y); a call while one is drawn returns at once.
    void Do_Zoom(float& x, float& y, bool Last_XY);
    // The field display's labels and the delta reference.
    void Update_frm_label() { Model().Update_frm_label(); }
    void Update_Frame_Time() { Model().Update_Frame_Time(); }
    void Update_Marathon_Time() override { Model().Update_Marathon_Time(); }
    void Lbl_delta_time_Click() override { Model().Lbl_delta_time_Click(); }
    void Attach_Time(int16_t Lane, int32_t Heat_result, bool plus_time) {
        Model().Results.Attach_Time(Lane, Heat_result, plus_time);
    }
    void Complete_Result_Array() { Model().Complete_Result_Array(); }
    // A press on the lane result box, at (X, Y) in the box's twips: handled as a press on the
    // picture at the same spot (the box is never shown, so it does not happen).
    void Pict_lane_result_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

    // ---- Playback and the operator's tools ----
    // Playback, the magnifier, marker dragging and the event logo's choice (logic in the model).
    void Cmd_play_Click() { Model().Cmd_play_Click(); }
    void item_zoom_Click() { Model().item_zoom_Click(); }
    bool Within_Zoom(float x, float y) { return Model().Within_Zoom(x, y); }
    void Picture_large_MouseMove(int16_t Button, int16_t Shift, float X, float Y) {
        Model().Picture_large_MouseMove(Button, Shift, X, Y);
    }
    void Picture_large_MouseUp(int16_t Button, int16_t Shift, float X, float Y) {
        Model().Picture_large_MouseUp(Button, Shift, X, Y);
    }
    void Save_lanes() { Model().Save_lanes(); }
    void item_select_logo_file_Click() { Model().item_select_logo_file_Click(); }
    // Clears the field picture and writes the message on it in 72-point Arial in the colour.
    void Flag_Record(const std::string& Msg, Colour_Ref mess_Color);
    // The camera clock and shutter labels emptied.
    void Clear_DV_Data();
    // The intro of the first activation (the Debug menu's "Run intro" too): the INTRO picture
    // grows from the window's centre with the product name on it, the subtitle is typed, and
    // the picture goes; about four and a half seconds in which no input is handled.
    void Run_Intro() override;
    // The intro's growing stage: 30 steps of 60 ms.
    void Run_Intro_Loop();
    // A click on the intro's stage hides it (after an intro stopped by a failure).
    void Picture_intro_Click();
    // Copies the last captured heat into the copy folder (the Debug menu's "Test Copy").
    void File_Copy() { Model().File_Copy(); }
    int32_t UpdateFileCopyStatus(int64_t total_bytes, int64_t copied_bytes) {
        return Model().UpdateFileCopyStatus(total_bytes, copied_bytes);
    }
    // Members nothing calls: one step of a rotating blue arm in the box, the run time, the camera
    // counters, the DV events label, a time interval as words, an unbound event procedure.
    void Draw_waiting_arm(Picture_Box* box);
    int32_t Run_time() { return Model().Run_time(); }
    void Set_Camera_Counters_High() { Model().Set_Camera_Counters_High(); }
    void wait_timer_Timer() { Model().wait_timer_Timer(); }
    std::string GetFormattedTime(int32_t ms, int32_t digits) { return Model().GetFormattedTime(ms, digits); }

    // ---- The window as its logic sees it ----
    void Set_Caption(const std::string& caption) override;
    void Set_Control_Enabled(const std::string& name, bool enabled) override;
    void Set_Menu_Visible(const std::string& name, bool visible) override;
    void Set_Check_Box(const std::string& name, bool ticked) override;
    void Set_Label(const std::string& name, const std::string& caption) override;
    std::string Label_Text(const std::string& name) const override;
    void Set_Menu_Checked(const std::string& name, bool checked) override;
    bool Menu_Checked(const std::string& name) const override;
    int32_t Slider_Min() const override;
    int32_t Slider_Max() const override;
    void Set_Slider_Min(int32_t minimum) override;
    void Set_Slider_Max(int32_t maximum) override;
    int32_t Slider_Value() const override;
    void Set_Slider_Value(int32_t value) override;
    void Clear_Field_Picture() override;
    void Default_Mouse_Pointer() override;
    void Move_To(int32_t left, int32_t top) override;
    int32_t Left() const override;
    int32_t Top() const override;
    int32_t Right_Edge() const override;
    bool Is_Minimized() const override;
    bool Is_Normal() const override;
    bool Marathon_Checked() const override;
    void Size_Heat_Time_Picture() override;
    void Switch_Off_Slider_Tip() override;
    void Refresh_Field_Picture() override;
    void Refresh_Window() override;
    void Remove_Close_Button() override;
    Newest_Items Newest_Menu_Items() const override;
    void Show_Newest_Menu_Items(const Newest_Items& items) override;
    void Let_Events_Through() override;
    void Close_Window() override;
    void Arrange_layout(bool rotated) override;
    void Load_logo() override;
    void Open_Recording(const std::string& path) override;
    void Draw_Graphics(bool& Refresh, bool StartCam) override;
    void Slider_play_Scroll() override;
    void Refresh_picture() override;
    void SliderPlay_Focus() override;
    void Print_Place_string(const std::string& text) override;
    void Hide_Lane_Result_Box() override;
    void Popup_Result_Menu() override;
    void Draw_Playback_Frame(int32_t frame) override;
    int32_t Picture_Width() const override;
    int32_t Picture_Height() const override;
    void Refresh_Field(bool rotate) override;
    void Magnify_Mouse_Pointer() override;

    // ---- The window as the heat and the results window see it (the members above besides) ----
    std::string Lbl_frameno_Caption() const override;
    int16_t Lane_Under_Cursor() const override;
    void Clear_Lane_Times() override;
    std::string Start_Time_Caption() const override;
    std::string Current_Event_Name() const override;
    void Current_Event_Name(const std::string& name) override;
    // Printing (Frm_kanot_2_printing.cpp).
    QImage Take_Field_Picture() override;

    // ---- The Specials menu, the file properties window and the Debug menu (Frm_kanot_2_service_menu.cpp) ----
    void Show_File_Properties(const std::string& text) override;
    // The about box's company picture with Ctrl held.
    void Show_Specials_Menu() override;
    void item_file_properties_Click() { Model().item_file_properties_Click(); }
    void item_misbehave_Click() { Model().item_misbehave_Click(); }
    void item_rename_file_Click() { Model().item_rename_file_Click(); }
    void item_run_intro_Click() { Model().item_run_intro_Click(); }
    void item_save_lanes_Click() { Model().item_save_lanes_Click(); }
    void Enter_Event_name() { Model().Enter_Event_name(); }
    void rename_file(const std::string& oldname) { Model().rename_file(oldname); }
    void Label3_Click() { Model().Label3_Click(); }
    // Debug: the frame of half the slider's field drawn whole; the field picture hidden or shown;
    // the window over the whole screen or back in its frame.
    void item_show_frame_Click();
    void item_hide_large_picture_Click();
    void item_fullscreen_Click();
    // The file properties window while it is open; null otherwise.
    Form_properties* Properties_Window() const { return properties_window_; }

    // ---- Controls ----
    Picture_Box* Picture_large;
    Picture_Box* Pict_lane_result;
    Picture_Box* Pict_temp;
    Picture_Box* Picture_logo;

    QGroupBox* frm_DV_AUX;
    QLabel* Label3;  // "Shutter"
    QLabel* Lbl_exp_time;
    QLabel* Label_camera_time;
    QLabel* Lbl_cam_time;
    QLabel* Label_capture_time;
    QLabel* Lbl_capture_time;
    QLabel* Label_file_size;
    QLabel* Lbl_filesize;

    QGroupBox* Frm_options;
    Option_Check_Box* Chk_Show_lanemarks;
    Option_Check_Box* Chk_Flip_Lanemarks;
    Option_Check_Box* Chk_reverse_lanes;
    Option_Check_Box* Chk_Show_Goalline;
    Option_Check_Box* Chk_invert_goalline;

    QGroupBox* Frm_time;
    QLabel* Label_heatID;
    QLabel* lbl_starttime;  // "Start time"
    QLabel* Label_start_time;
    QLabel* Label5;  // "Elapsed time"
    QLabel* Lbl_elapsed_time;
    QLabel* Label6;  // "Delta time"
    QLabel* Lbl_delta_time;
    QLabel* Label_video_field;
    QLabel* Lbl_frameno;
    Picture_Box* Pict_heat_time;

    QGroupBox* Frm_play;
    QSlider* Slider_play;
    QPushButton* Cmd_play;

    QTimer* Timer_keyb_event;

    // ---- Menus ----
    QMenu* menu_form;  // "File"
    QAction* item_open;
    QMenu* item_Open_Newest_Root;
    std::array<QAction*, Newest_Item_Count> item_Open_Newest{};
    QAction* item_open_last;
    QAction* item_close;
    QAction* item_zoom;
    QAction* item_play;
    QAction* item_marathon;
    QAction* item_video_capture;
    QAction* item_exit;
    QMenu* menu_settings;
    QAction* item_ange_match;
    QAction* item_select_logo_file;
    QMenu* menu_debug;
    QMenu* menu_help;
    QAction* item_about;
    QMenu* menu_specials;
    QAction* item_Toggle_lanes_locked;
    QMenu* menu_result;

    // ---- Playback and the operator's tools ----
    // The intro's stage and its full-size picture (never shown); the hidden DV events label.
    Picture_Box* Picture_intro;
    Picture_Box* Picture_intro_2;
    QLabel* Lbl_DVevents;
    // Debug: the caption shows the mouse position while a button is held over the picture.
    QAction* item_disp_xy;
    // ---- The Specials menu's commands and the Debug menu's entries ----
    QAction* item_rename_ini;
    QAction* item_printer_test;
    QAction* item_misbehave;
    QAction* item_set_lanenums;
    QAction* item_heat_start;
    QAction* item_set_heat_id;
    QAction* item_set_event;
    QAction* item_file_properties;
    QAction* item_set_event_name;
    QAction* item_Delete_File;
    QAction* item_asssociate;
    QAction* item_convert;
    QAction* item_save_lanes;
    QAction* item_toggle_showgoalline;
    QAction* item_toggle_rotated;
    QAction* item_toggle_flip_lanemarks;
    QAction* itemLocalheatstart;
    QAction* item_run_intro;
    QAction* item_rotated;
    QMenu* item_set_rotated;
    QAction* item_set_rotated_true;
    QAction* item_set_rotated_false;
    QAction* item_play_deinterlaced;
    QAction* item_show_frame;
    QAction* item_hide_large_picture;
    QAction* item_refresh;
    QAction* item_display_positions;
    QAction* item_dv_extra_len;
    QAction* item_rename_file;
    QAction* item_fullscreen;
    QAction* item_clear_ranks;
    QAction* item_browse_for_folder;
    QAction* item_test_copy;
    QAction* item_debug_stop;
    QAction* item_assert_false;
    QAction* item_step_forward;
    QAction* item_taskbar;
    QAction* item_test_lane;
    QAction* item_test_trace;
    QAction* item_update_event;
    // ---- The Debug menu's frame-picture export window ----
    QAction* item_export_form;

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create_Controls();
    void Create_Menus();
    void Connect_Events();
    Side_Panels Current_Panels() const;
    void Apply_Panels(const Side_Panels& panels);
    void Set_Default_Pointer();
    void Connect_File_Commands();
    void Connect_Picture_Events();
    // The presses, moves and releases on the field picture, the slider's keys and a click on
    // the delta-time label, handed to the model; true when the event was one of them.
    bool Picture_Event(QObject* watched, QEvent* event);
    // Playback and the operator's tools: their controls and menu entries, and their events.
    void Create_Operator_Tools();
    void Connect_Operator_Tools();
    // The Specials menu's and the Debug menu's entries, and their handlers (Frm_kanot_2_service_menu.cpp).
    void Create_Specials_Items();
    void Create_Debug_Items();
    void Connect_Specials_Events();
    // Marathon mode: File > "Marathon" (Frm_kanot_2_marathon.cpp).
    void Connect_Marathon_Command();

    cls_AVI_handler& recording_;
    Print_State& print_;
    std::unique_ptr<Finish_Window_Model> model_;
    // A field is being drawn, or the magnifier: a nested request returns without drawing.
    bool Scroll_Busy = false;
    bool Zoom_Busy = false;
    // The file properties window while it is open.
    QPointer<Form_properties> properties_window_;
};

}  // namespace kv

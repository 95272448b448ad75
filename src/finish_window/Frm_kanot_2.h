#pragma once
// The photo-finish window: the program's main window and its start-up object. Every control,
// menu and menu item carries its original name as member name and objectName. The logic that
// needs no widget lives in Finish_Window_Model; this class owns the controls, forwards their
// events to the model and carries out what the model asks of the window.
//
// Opening and closing recordings (Frm_kanot_2_open.cpp, logic in Finish_Window_Model), the
// field display with its labels and the overlay of lane markers, goal line and lap label
// (Frm_kanot_2_display.cpp), and the presses on the picture, the slider's keys and the Result
// menu (Frm_kanot_2_picture.cpp, decisions in Finish_Window_Model and press_dispatch.h).
#include "finish_window/Finish_Window_Model.h"
#include "finish_window/Finish_Window_Shell.h"
#include "finish_window/command_line.h"
#include "finish_window/window_layout.h"

#include <QMainWindow>
#include <array>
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

class Frm_kanot_2 final : public QMainWindow, public Finish_Window_Shell {
    Q_OBJECT
public:
    explicit Frm_kanot_2(QWidget* parent = nullptr);
    ~Frm_kanot_2() override;

    // The start-up sequence (the window's load handler); false when the program ends here.
    bool Form_Load(const std::string& command_line = Program_Command_Line());
    Finish_Window_Model& Model() { return model_; }
    Finish_Window_State& State() { return model_.State; }

    // ---- Public members of the window ----
    void New_graphics() { model_.New_graphics(); }
    void Get_stored_length() { model_.Get_stored_length(); }
    void do_Heat_Start() { model_.do_Heat_Start(); }
    void Uncheck_result_form() { model_.Uncheck_result_form(); }
    void Check_commandline() { model_.Check_commandline(); }
    void Check_Screen_Height() { model_.Check_Screen_Height(); }
    void Load_Options_from_ini() { model_.Load_Options_from_ini(); }
    void Update_Form_Caption() { model_.Update_Form_Caption(); }
    void Set_Captions() { model_.Set_Captions(); }
    void Set_Focus() { model_.Set_Focus(); }
    // Enables or disables a frame and everything in it, nested frames included (menus excepted).
    void EnableFrame(QWidget* InFrame, bool Flag);
    void MouseWheel(int16_t MouseKeys, int16_t Rotation, int32_t Xpos, int32_t Ypos) {
        model_.MouseWheel(MouseKeys, Rotation, Xpos, Ypos);
    }
    bool Result_Form_Exists(const std::string& Heat_letter) { return model_.Result_Form_Exists(Heat_letter); }
    void Result_Form_Show(const std::string& Heat_letter) { model_.Result_Form_Show(Heat_letter); }
    void Arrange_Picture();
    void Arrange_frames();
    void Start_Association() { model_.Start_Association(); }
    void Update_Recent_Files() { model_.Update_Recent_Files(); }
    void menu_help_click() { model_.menu_help_click(); }
    void Run_Intro_Loop();
    void P_Large_refresh();
    void Close_File() { model_.Close_File(); }
    void Clear_file_Data() { model_.Clear_file_Data(); }
    void Load_Lanes_from_File() { model_.Load_Lanes_from_File(); }
    void Save_Jpeg(const std::string& filename) { model_.Save_Jpeg(filename); }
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
    void Update_frm_label() { model_.Update_frm_label(); }
    void Update_Frame_Time() { model_.Update_Frame_Time(); }
    void Update_Marathon_Time() { model_.Update_Marathon_Time(); }
    void Lbl_delta_time_Click() { model_.Lbl_delta_time_Click(); }
    void Attach_Time(int16_t Lane, int32_t Heat_result, bool plus_time) { model_.Results.Attach_Time(Lane, Heat_result, plus_time); }
    void Complete_Result_Array() { model_.Complete_Result_Array(); }
    // A press on the lane result box, at (X, Y) in the box's twips: handled as a press on the
    // picture at the same spot (the box is never shown, so it does not happen).
    void Pict_lane_result_MouseDown(int16_t Button, int16_t Shift, float X, float Y);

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
    void Run_Intro() override;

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

    Finish_Window_Model model_;
    // A field is being drawn, or the magnifier: a nested request returns without drawing.
    bool Scroll_Busy = false;
    bool Zoom_Busy = false;
};

}  // namespace kv

#pragma once
// The results window: the places of the open heat in rows (place, lane, time, gap to the
// winner), the heat ID and the event name, and the panels of the start-time correction, the
// print target and the result export. The rows stand in an area 12 rows high; a heat that lists
// more places (up to 16) gets a row for each of them, and the area then scrolls. The program
// builds one (app/main.cpp) and connects it to the heat and the photo-finish window; it loads on
// its first use, as the windows and the heat ask it through the interfaces it implements, and it
// stands docked at the photo-finish window's right edge. Unloaded, it hides; its next use makes
// its controls anew from the design and loads it again. Every control and menu item carries its
// original name as member name and objectName, and lies where the design put it in twips
// (converted to pixels). The logic lives in Frm_results_Model.
#include "finish_window/Results_Window.h"
#include "heat/Heat_Results_Window.h"
#include "results/Frm_results_Model.h"
#include "results/Frm_results_View.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace kv {

class Frm_results final : public QMainWindow,
                          public Frm_results_View,
                          public Results_Window,
                          public Heat_Results_Window {
    Q_OBJECT
public:
    // The window as designed, not loaded and not yet connected.
    Frm_results(cls_AVI_handler& recording, Print_State& print);

    // The heat whose places the window shows and the photo-finish window it docks at; once,
    // before the window's first use.
    void Connect(Heat_Results& heat, Main_Window& main_window);
    // The window's logic; error 91 before Connect.
    Frm_results_Model& Model();
    // The logic of the loaded window: a window that is not loaded is loaded first (made anew
    // from its design when it was unloaded before).
    Frm_results_Model& Loaded_Model();
    // A design measure in twips as pixels.
    static int px(int twips);

    // ---- The window as the photo-finish window and the heat see it ----
    bool Visible() override;
    void Set_Visible(bool visible) override;
    void Set_Left(int32_t left) override;
    void Set_Event_Label(const std::string& text) override;
    std::string Heat_Letter() override;
    void Bring_To_Front() override;
    void Clear_Results() override;
    void Clear_Heat_Data() override;
    void Set_orig_Start_Local_Time(int32_t ms) override;
    void Display_Original_Start_Time() override;
    void GoTo_Field(int16_t Index) override;
    int16_t Shown_Row_Count() override;
    void Show_Row(int16_t row, const Result_Row& texts) override;
    void Set_Heat_Label(const std::string& text) override;
    void Set_Capture_Time_Label(const std::string& text) override;
    void Display_Compensate_Mill() override;
    // The older heat result file; nothing in the workstation calls it.
    void Export_XML_file() { Loaded_Model().Export_XML_file(); }

    // ---- The window as its logic sees it ----
    void Set_Caption(const std::string& caption) override;
    void Move_To(int32_t left, int32_t top) override;
    int32_t Left() const override;
    int32_t Top() const override;
    void Fit_Width_To_Export_Frame() override;
    void Set_Menu_Visible(const std::string& name, bool visible) override;
    void Beep() override;
    void Let_Events_Through() override;
    void Close_Window() override;
    int16_t Row_Count() const override;
    void Create_Row(int16_t index) override;
    Result_Row Row(int16_t index) const override;
    void Set_Row(int16_t index, const Result_Row& row) override;
    void Set_Row_Frame_Pointer(int16_t index) override;
    void Set_Default_Pointer() override;
    std::string Text(const std::string& name) const override;
    void Set_Text(const std::string& name, const std::string& text) override;
    void Set_Tool_Tip(const std::string& name, const std::string& tip) override;
    int16_t Selected_Export_Format() const override;
    void Select_Export_Format(int16_t index) override;
    void Lay_Out_Export_Message_Panel() override;
    void Show_Export_Message_Panel() override;
    void Hide_Export_Message_Panel() override;
    bool Preview_Selected() const override;
    void Show_Printer_Option(const Printer_Option_State& option) override;
    // The start-time correction panel (Frm_results_correction.cpp).
    void Set_Time_Label(const std::string& name, int16_t index, const std::string& text) override;
    void Set_Correction_Fore_Colour(Colour_Ref colour) override;
    void Set_Correction_Back_Colour(int16_t index, Colour_Ref colour) override;
    void Set_Minus_Visible(bool visible) override;

    // ---- Controls ----
    QLabel* Lbl_event_name;
    QLabel* LBL_XID;
    QLabel* Lbl_heat;
    QLabel* lbl_result_header;
    // The area the rows stand in (not a control of the design): 12 rows high, it scrolls when
    // the heat lists more places.
    QScrollArea* result_rows_area;
    std::array<QLabel*, Most_Result_Rows> Lbl_result_rank{};
    std::array<QLabel*, Most_Result_Rows> Lbl_result_lane{};
    std::array<QLabel*, Most_Result_Rows> Lbl_result_time{};
    std::array<QLabel*, Most_Result_Rows> Lbl_result_delta_time{};

    QGroupBox* Frm_create_time;
    QLabel* Lbl_capture_time;

    QGroupBox* Frm_time_select;
    QLabel* Lbl_time;
    QGroupBox* Frm_orig_time;
    std::array<QLabel*, 4> Lbl_hms{};
    QGroupBox* Frm_correction;
    std::array<QLabel*, 4> Lbl_hms_correction{};
    QLabel* Lbl_Minus;
    std::array<QPushButton*, 2> Cmd_time{};
    QGroupBox* Frm_Corrected_time;
    std::array<QLabel*, 4> Lbl_hms_corrected{};

    QGroupBox* Frm_printer;
    std::array<QRadioButton*, 2> Opt_printer{};

    QGroupBox* Frm_export;
    QGroupBox* Frm_export_format;
    // Elements 1 (CSV) and 2 (XML); element 0 is not there.
    std::array<QRadioButton*, 3> Opt_exp_format{};
    QGroupBox* Frm_export_folder;
    QLabel* Lbl_export_folder;
    QLineEdit* Text_remote;
    QPushButton* Cmd_export;
    QGroupBox* Frm_export_mess;
    QPlainTextEdit* Text_export_mess;
    QPushButton* Cmd_result_export_OK;

    // ---- Menus ----
    QMenu* menu_form;
    QAction* item_print_results;
    QAction* item_print;
    QAction* item_print_series;
    QAction* item_export_results;
    QAction* item_hide;
    QAction* item_clear_all_results;
    QAction* item_exit;
    QMenu* menu_debug;
    QAction* item_do_preview;
    QAction* item_printer_test;
    QAction* item_maped_drive;
    QAction* item_test_position;
    QAction* item_load_results;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Create_Controls();
    void Create_Menus();
    void Connect_Events();
    // The controls, the menus and the logic as the design makes them, in place of those of the
    // window that was unloaded.
    void Make_Anew_From_Design();
    QWidget* Named_Control(const std::string& name) const;
    // The row whose place label this is; -1 for none.
    int16_t Rank_Index(const QObject* label) const;
    // The rows' area holds 12 rows, or every row up to the last one with a place.
    void Fit_Rows_Area();
    // The start-time correction panel's digit labels and arrow buttons (Frm_results_correction.cpp):
    // their events are watched, and a mouse event of theirs goes to the logic (true: handled).
    void Connect_Correction_Events();
    bool Correction_Event(QObject* watched, QEvent* event);
    std::array<QLabel*, 4>& Time_Labels(const std::string& name);

    cls_AVI_handler& recording_;
    Print_State& print_;
    Heat_Results* heat_ = nullptr;
    Main_Window* main_window_ = nullptr;
    std::unique_ptr<Frm_results_Model> model_;
    // The logic of the window before it was last made anew: its unload may still be on the
    // stack (an unload from its own menu), so it goes at the next renewal.
    std::unique_ptr<Frm_results_Model> retired_model_;
    // The window was unloaded: its next use makes it anew.
    bool unloaded_ = false;
};

}  // namespace kv

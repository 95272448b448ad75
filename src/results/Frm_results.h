#pragma once
// The results window: the places of the open heat in 12 rows (place, lane, time, gap to the
// winner), the heat ID and the event name, and the panels of the start-time correction, the
// print target and the result export. One instance for the run, created and loaded on first
// use; it stands docked at the photo-finish window's right edge. Every control and menu item
// carries its original name as member name and objectName, and lies where the design put it
// in twips (converted to pixels). The logic lives in Frm_results_Model.
#include "results/Frm_results_Model.h"
#include "results/Frm_results_View.h"

#include <QMainWindow>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kv {

class Frm_results final : public QMainWindow, public Frm_results_View {
    Q_OBJECT
public:
    // The window, created and loaded on first use.
    static Frm_results& instance();
    static bool exists();

    Frm_results_Model& Model() { return model_; }
    // A design measure in twips as pixels.
    static int px(int twips);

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

    // ---- Controls ----
    QLabel* Lbl_event_name;
    QLabel* LBL_XID;
    QLabel* Lbl_heat;
    QLabel* lbl_result_header;
    std::array<QLabel*, Result_Row_Count> Lbl_result_rank{};
    std::array<QLabel*, Result_Row_Count> Lbl_result_lane{};
    std::array<QLabel*, Result_Row_Count> Lbl_result_time{};
    std::array<QLabel*, Result_Row_Count> Lbl_result_delta_time{};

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
    Frm_results();
    void Create_Controls();
    void Create_Menus();
    void Connect_Events();
    QWidget* Named_Control(const std::string& name) const;
    // The row whose place label this is; -1 for none.
    int16_t Rank_Index(const QObject* label) const;

    Frm_results_Model model_;
    bool closing_ = false;
};

}  // namespace kv

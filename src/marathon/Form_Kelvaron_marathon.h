#pragma once
// The marathon heat table: the race name, the 30 marathon heats (number, name, start time) in
// rows, the front-office folder with its drive and the last copy's date, and the Form menu that
// creates the heat file or copies it from the front office. A sizable tool window; it loads on
// its first use and only hides afterwards, until the program ends. Every control and menu item
// carries its original name as member name and objectName (the rows share theirs, with their
// row number as property "Index"). The logic lives in Form_Kelvaron_marathon_Model; the
// time-entry window reads its rows as Marathon_Heat_Rows.
#include "marathon/Form_Kelvaron_marathon_Model.h"
#include "marathon/Form_Kelvaron_marathon_View.h"
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;

namespace kv {

class Form_Kelvaron_marathon final : public QMainWindow,
                                     public Form_Kelvaron_marathon_View,
                                     public Marathon_Heat_Rows {
    Q_OBJECT
public:
    Form_Kelvaron_marathon();
    ~Form_Kelvaron_marathon() override;

    // The recording, the photo-finish window and the time-entry window; once, before the first use.
    void Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window, Marathon_Time_Entry_Window& time_entry);
    // The window's logic; error 91 before Connect.
    Form_Kelvaron_marathon_Model& Model();
    // The logic of the loaded window: a window that is not loaded is loaded first.
    Form_Kelvaron_marathon_Model& Loaded_Model();

    // ---- The rows as the time-entry window reads them ----
    std::optional<Marathon_Heat_Row> Selected_Heat_Row() const override;
    std::vector<int16_t> Rows_Holding(const std::string& number) const override;

    // ---- The window as its logic sees it ----
    void Move_To(int32_t left, int32_t top) override;
    int32_t Left() const override;
    int32_t Top() const override;
    bool Visible() const override;
    bool Is_Minimized() const override;
    void Repaint() override;
    void Remove_Close_Button() override;
    void Set_Menu_Visible(const std::string& name, bool visible) override;
    void Set_Control_Visible(const std::string& name, bool visible) override;
    void Set_Control_Enabled(const std::string& name, bool enabled) override;
    void Set_Timer_Enabled(bool enabled) override;
    void Close_Window() override;
    std::string Text(const std::string& name) const override;
    void Set_Text(const std::string& name, const std::string& text) override;
    void Set_Tool_Tip(const std::string& name, const std::string& tip) override;
    void Repaint_Control(const std::string& name) override;
    int16_t Row_Count() const override;
    std::string Row_Text(Heat_Column column, int16_t row) const override;
    void Set_Row_Text(Heat_Column column, int16_t row, const std::string& text) override;
    bool Start_Italic(int16_t row) const override;
    void Set_Start_Italic(int16_t row, bool italic) override;
    bool Row_Selected_Colour(int16_t row) const override;
    void Set_Row_Selected_Colour(int16_t row, bool selected) override;
    void Set_Heat_Elapsed(int16_t row, const std::string& text, bool ahead) override;

    // ---- Controls ----
    QLineEdit* Text_racename;
    QGroupBox* Frame_classes;
    QLabel* Label_heats;
    std::array<QLineEdit*, Marathon_Heat_Count> Text_heat{};
    std::array<QLineEdit*, Marathon_Heat_Count> Text_heat_name{};
    std::array<QLineEdit*, Marathon_Heat_Count> Text_start{};
    std::array<QLabel*, Marathon_Heat_Count> Label_heat_elapsed{};
    QGroupBox* Frame_Kelvaron_data;
    QLabel* Label_fodf;
    QLabel* Label_fodf_status;
    QLabel* Label_lastmodified;
    QPushButton* Cmd_start;
    QPushButton* Cmd_stop;
    QLabel* Label_PC_time;
    QWidget* Shape_circle;
    QTimer* Timer1;

    // ---- Menus ----
    QMenu* menu_form;
    QAction* item_create_marathon_file;
    QAction* item_rename_result_file;
    QAction* item_copy_xml;
    QMenu* menu_debug;
    QAction* item_dump_xml;
    QAction* item_end;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Create_Controls();
    void Create_Menus();
    void Connect_Events();
    QLineEdit* Row_Box(Heat_Column column, int16_t row) const;
    // The row of a heat box, or -1.
    static int16_t Row_Of(const std::array<QLineEdit*, Marathon_Heat_Count>& boxes, const QObject* box);

    std::unique_ptr<Form_Kelvaron_marathon_Model> model_;
};

}  // namespace kv

#pragma once
// The marathon time-entry window: the selected heat's number, name and start, the shown field's
// time of day and elapsed time, the competitor box, "Set time" and "Close result file", and the
// count of entries in the open result file. A fixed tool window, topmost while marathon mode is
// on; it loads on its first use and only hides afterwards, until the program ends. The logic
// lives in Frm_Kelvaron_Marathon_settime_Model; the heat table reaches it as
// Marathon_Time_Entry_Window.
#include "marathon/Form_Kelvaron_marathon_Model.h"
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"
#include "marathon/Frm_Kelvaron_Marathon_settime_View.h"

#include <QWidget>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kv {

class Frm_Kelvaron_Marathon_settime final : public QWidget,
                                            public Frm_Kelvaron_Marathon_settime_View,
                                            public Marathon_Time_Entry_Window {
    Q_OBJECT
public:
    Frm_Kelvaron_Marathon_settime();
    ~Frm_Kelvaron_Marathon_settime() override;

    // The recording, the photo-finish window, the heat table and the duplicate-entry dialog; once,
    // before the first use.
    void Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window, Marathon_Heat_Rows& heat_table,
                 Duplicate_Entry_Dialog& dialog);
    // The window's logic; error 91 before Connect.
    Frm_Kelvaron_Marathon_settime_Model& Model();
    // The logic of the loaded window: a window that is not loaded is loaded first.
    Frm_Kelvaron_Marathon_settime_Model& Loaded_Model();

    // ---- The window as the heat table sees it ----
    void Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name) override;
    void Clear_Selected_Heat() override;
    bool Has_Selected_Heat() const override;

    // ---- The window as its logic sees it ----
    void Move_To(int32_t left, int32_t top) override;
    int32_t Left() const override;
    int32_t Top() const override;
    void Remove_Close_Button() override;
    void Repaint() override;
    void Close_Window() override;
    std::string Text(const std::string& name) const override;
    void Set_Text(const std::string& name, const std::string& text) override;

    // ---- Controls ----
    QGroupBox* Frame_heatID;
    QLabel* Lbl_heatID;
    QGroupBox* Frame_heat_name;
    QLabel* Lbl_heatname;
    QGroupBox* Frame_start;
    QLabel* Label_starttime;
    QGroupBox* Frame_heattime;
    QLabel* Label_heattime;
    QGroupBox* Frame_elapsed;
    QLabel* Label_elapsed;
    QGroupBox* Frame_competitor;
    QLineEdit* Text_kanoe_num;
    QLabel* Label_num_competitors;
    QPushButton* Command_XML;
    QPushButton* Command_close;

private:
    void Create_Controls();

    std::unique_ptr<Frm_Kelvaron_Marathon_settime_Model> model_;
};

}  // namespace kv

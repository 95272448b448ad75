#pragma once
// The frame-picture export window: "Inpoint" and "Outpoint" taken from the photo-finish window's
// field slider by a click on their boxes, and "Export", which shows every field between them and
// hands each to the photo-finish window's picture saver. Only the Debug menu's "Export form"
// shows it (Export_Window); it reaches the photo-finish window through Export_Main_Window. The
// program builds one (app/main.cpp) and connects it; its logic lives in Frm_export_Model.
#include "dormant/Frm_export_Model.h"
#include "dormant/Frm_export_Shell.h"
#include "finish_window/Export_Window.h"

#include <QWidget>
#include <memory>

class QLabel;
class QPushButton;

namespace kv {

class Frm_export final : public QWidget, public Frm_export_Shell, public Export_Window {
    Q_OBJECT
public:
    explicit Frm_export(cls_AVI_handler& recording, QWidget* parent = nullptr);
    ~Frm_export() override;

    // The photo-finish window; once, before the first use.
    void Connect(Export_Main_Window& main_window);
    // The window's logic; error 91 before Connect.
    Frm_export_Model& Model();

    // ---- The window as the Debug menu sees it ----
    bool Visible() override;
    void Set_Visible(bool visible) override;

    // ---- The window as its logic sees it ----
    void Set_Label(const std::string& name, const std::string& caption) override;
    std::string Label_Text(const std::string& name) const override;
    void Move_To(int32_t left, int32_t top) override;
    int32_t Left() const override;
    int32_t Top() const override;
    void Default_Mouse_Pointer() override;
    void Beep() override;
    void Hide_Window() override;

    // ---- Controls ----
    QLabel* Label1;  // "Inpoint"
    QLabel* Lbl_inpoint;
    QLabel* Label2;  // "Outpoint"
    QLabel* Lbl_outpoint;
    QPushButton* Cmd_export;

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    cls_AVI_handler& recording_;
    std::unique_ptr<Frm_export_Model> model_;
};

}  // namespace kv

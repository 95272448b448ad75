#pragma once
// The about box: the program's facts, the user data folder as a link, the company picture that
// hides a switch for the Specials menu, and a menu "Form" with "Print". The Help menu reaches it
// through About_Box; it reaches the main window through About_Box_Main_Window. The program
// builds one (app/main.cpp) and connects it; its logic lives in frmAbout_Model.
#include "about/frmAbout_Model.h"
#include "about/frmAbout_Shell.h"
#include "finish_window/About_Box.h"

#include <QMainWindow>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace kv {

class frmAbout final : public QMainWindow, public frmAbout_Shell, public About_Box {
    Q_OBJECT
public:
    explicit frmAbout(Print_State& print, QWidget* parent = nullptr);
    ~frmAbout() override;

    // The main window whose Specials menu the company picture shows; once, before the first use.
    void Connect(About_Box_Main_Window& main_window);
    // The window's logic; error 91 before Connect.
    frmAbout_Model& Model();

    // ---- The about box as the Help menu sees it ----
    void Show_About_Box() override;

    // ---- The window as its logic sees it ----
    void Set_Caption(const std::string& caption) override;
    void Set_Label(const std::string& name, const std::string& caption) override;
    std::string Label_Text(const std::string& name) const override;
    void Show_Product_Picture(const QImage& picture) override;
    void Show_Company_Picture(const QImage& picture) override;
    void Show_Modeless() override;
    void Hide_Window() override;
    void Focus_OK() override;
    QImage Window_Image() override;

    // ---- Controls ----
    QLabel* Picture_company;
    QLabel* Picture_product;
    QLabel* Lbldescription;
    QGroupBox* Frame_version;
    QLabel* Lblversion;
    QLabel* Lbl_filedate;
    QLabel* Lbldisclaimer;
    QGroupBox* Frame_technical;
    QLabel* Lbl_fourcc;
    QLabel* Lbl_vorncap;
    QLabel* Lbl_VOrnGraphics;
    QLabel* Label_phidget_version;
    QLabel* Lbl_IP;
    QLabel* Label_userapp;
    QPushButton* Command_OK;
    QMenu* menu_form;
    QAction* item_print;

protected:
    bool event(QEvent* event) override;

private:
    void Create_Controls();

    Print_State& print_;
    std::unique_ptr<frmAbout_Model> model_;
};

}  // namespace kv

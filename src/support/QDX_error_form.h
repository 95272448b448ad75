#pragma once
// The error report window: topmost, modeless, one for the whole program.
#include "support/loaded_forms.h"

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;

namespace kv {

class ErrorReportView;
// The report window as the view of QDX_error_handler.
ErrorReportView& Error_Form_View_Instance();

class QDX_error_form final : public QWidget {
    Q_OBJECT
public:
    // The program-wide window, created and loaded on first use.
    static QDX_error_form& instance();
    static bool exists();

    void QDX_Error_Initialize();
    void Unload();

    QLabel* Label1;
    QLabel* err_lbl;
    QProgressBar* ProgressBar1;
    QPushButton* Cmd_print_error;
    QPushButton* Cmd_save_log;
    QPushButton* Cmd_mailto;
    QPushButton* Cmd_continue;
    QPushButton* Cmd_exit;

private:
    QDX_error_form();
    void Form_Load();
    void Cmd_print_error_Click();
    void Cmd_save_log_Click();
    void Cmd_mailto_Click();
    void Cmd_continue_Click();
    void Cmd_exit_Click();

    std::unique_ptr<Loaded_Form_Registration> registration_;
};

}  // namespace kv

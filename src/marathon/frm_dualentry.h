#pragma once
// The duplicate-entry dialog: "This Heat/Competitor has already been assigned a time!" with
// "Override old entry", "Do nothing", "Show earlier entry" and "Show current position". A fixed
// dialog with a close box, shown modally without owner. Every showing starts with "Show earlier
// entry" enabled and "Show current position" disabled. The logic lives in frm_dualentry_Model;
// the time-entry window reaches it as Duplicate_Entry_Dialog.
#include "marathon/Frm_Kelvaron_Marathon_settime_Model.h"
#include "marathon/frm_dualentry_Model.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace kv {

class frm_dualentry final : public QDialog, public frm_dualentry_View, public Duplicate_Entry_Dialog {
    Q_OBJECT
public:
    frm_dualentry();
    ~frm_dualentry() override;

    // The time-entry window whose entry the dialog is about; once, before the first showing.
    void Connect(Marathon_Entry_Window& entry_window);
    // The dialog's logic; error 91 before Connect.
    frm_dualentry_Model& Model();

    void Show_Duplicate_Dialog() override;

    bool Button_Enabled(const std::string& name) const override;
    void Set_Button_Enabled(const std::string& name, bool enabled) override;
    void Hide() override;

    QLabel* Label_errormsg;
    QPushButton* Override;
    QPushButton* CancelButton;
    QPushButton* Command_show_old;
    QPushButton* Command_show_current;

protected:
    // The close box.
    void closeEvent(QCloseEvent* event) override;
    // The Escape key is "Do nothing".
    void reject() override;

private:
    QPushButton* Button(const std::string& name) const;

    std::unique_ptr<frm_dualentry_Model> model_;
};

}  // namespace kv

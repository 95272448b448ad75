/*
 * Shows the modal question that appears when a heat and competitor already have a time, and leaves
 * every decision to frm_dualentry_Model. Connect creates the model and ties each button to one of
 * its handlers. Show_Duplicate_Dialog then blocks in exec until the dialog is hidden, while the
 * model acts on the dialog through Hide and the button functions.
 */
#include "marathon/frm_dualentry.h"

#include "marathon/window_controls.h"
#include "marathon/window_events.h"
#include "support/errors.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

constexpr const char* Dialog_Location = " of Form frm_dualentry";

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip, int left, int top) {
    auto* pressed = named(new QPushButton(caption, parent), name);
    pressed->setGeometry(left, top, 170, 30);
    // Keeps QDialog from making this the button that the Enter key presses, so an earlier entry is
    // not replaced by a stray Enter.
    pressed->setAutoDefault(false);
    if (tip) pressed->setToolTip(tip);
    return pressed;
}

}  // namespace

frm_dualentry::frm_dualentry()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    setObjectName("frm_dualentry");
    setWindowTitle("Duplicate entry");
    setModal(true);
    Label_errormsg = named(new QLabel("This Heat/Competitor has already been assigned a time!", this), "Label_errormsg");
    Label_errormsg->setGeometry(10, 10, 350, 40);
    Label_errormsg->setAlignment(Qt::AlignCenter);
    Label_errormsg->setAutoFillBackground(true);
    QPalette palette = Label_errormsg->palette();
    palette.setColor(QPalette::Window, Qt::white);
    Label_errormsg->setPalette(palette);
    Override = button(this, "Override", "Override old entry", "Replace earlier entry with this one", 10, 60);
    CancelButton = button(this, "CancelButton", "Do nothing", nullptr, 190, 60);
    Command_show_old =
        button(this, "Command_show_old", "Show earlier entry", "Shows the video frame for the earlier entry", 10, 100);
    Command_show_current =
        button(this, "Command_show_current", "Show current position", "Shows the current video frame", 190, 100);
    Command_show_current->setEnabled(false);
    setFixedSize(370, 142);
}

frm_dualentry::~frm_dualentry() = default;

void frm_dualentry::Connect(Marathon_Entry_Window& entry_window) {
    // A second call would connect each clicked signal again, and one click would then run its
    // handler twice.
    if (model_) Raise(errInvalidCall, "The duplicate-entry dialog is connected already");
    model_ = std::make_unique<frm_dualentry_Model>(*this, entry_window);
    // Pairs each button with the event name used in error reports and the model method it runs; a
    // new button needs a row here.
    const std::pair<QPushButton*, std::pair<const char*, void (frm_dualentry_Model::*)()>> buttons[] = {
        {Override, {"Override_Click", &frm_dualentry_Model::Override_Click}},
        {CancelButton, {"CancelButton_Click", &frm_dualentry_Model::CancelButton_Click}},
        {Command_show_old, {"Command_show_old_Click", &frm_dualentry_Model::Command_show_old_Click}},
        {Command_show_current, {"Command_show_current_Click", &frm_dualentry_Model::Command_show_current_Click}},
    };
    for (const auto& [pressed, handler] : buttons) {
        // The handler pair is captured by value because the table is a local that is gone when the
        // first click arrives.
        connect(pressed, &QPushButton::clicked, this, [this, handler] {
            Run_Event(std::string(handler.first) + Dialog_Location, [&] { ((*model_).*(handler.second))(); });
        });
    }
}

frm_dualentry_Model& frm_dualentry::Model() {
    if (!model_) Raise(errObjectNotSet, "The duplicate-entry dialog is not connected");
    return *model_;
}

void frm_dualentry::Show_Duplicate_Dialog() {
    // Each showing starts from the design state of the view buttons.
    if (model_) model_->Reset_View_Buttons();
    // Returns once the dialog is hidden. Its result is not used; what the operator chose reaches
    // the program through the model's handlers.
    exec();
}

// Finds the button by its object name, so the names given in the constructor must match those the
// model passes. An unknown name raises an error instead of returning null.
QPushButton* frm_dualentry::Button(const std::string& name) const {
    auto* pressed = findChild<QPushButton*>(QString::fromStdString(name));
    if (!pressed) Raise(errObjectNotSet, "No button " + name);
    return pressed;
}

bool frm_dualentry::Button_Enabled(const std::string& name) const { return Button(name)->isEnabled(); }
void frm_dualentry::Set_Button_Enabled(const std::string& name, bool enabled) { Button(name)->setEnabled(enabled); }
// Hiding a dialog also ends the exec loop it runs in, so this is what lets Show_Duplicate_Dialog
// return.
void frm_dualentry::Hide() { hide(); }

// The base version is not called, because QDialog's own closeEvent calls reject, which would run
// the cancel handler on top of Unload.
void frm_dualentry::closeEvent(QCloseEvent* event) {
    if (model_) Run_Event(std::string("Form_QueryUnload") + Dialog_Location, [&] { model_->Unload(); });
    event->accept();
}

// QDialog calls this for the Escape key, which so acts like CancelButton. The base version is not
// called either: the dialog stays up until the model hides it.
void frm_dualentry::reject() {
    if (model_) Run_Event(std::string("CancelButton_Click") + Dialog_Location, [&] { model_->CancelButton_Click(); });
}

}  // namespace kv

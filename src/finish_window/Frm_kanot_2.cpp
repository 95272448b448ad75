/*
 * Joins the Qt window to its logic: widget signals and window events come in here and are handed
 * to the model, which acts back on the window through its shell interface. The window is built
 * first without a model; Connect then creates the model and wires the signals, and Form_Load runs
 * the start-up after that. Qt can deliver events before those steps, so the event overrides test
 * for a loaded model first. The last methods give the heat and the results window their view of
 * this window.
 */
#include "finish_window/Frm_kanot_2.h"

#include "finish_window/Option_Check_Box.h"
#include "finish_window/Module_canoe.h"
#include "finish_window/Picture_Box.h"
#include "finish_window/finish_globals.h"
#include "finish_window/result_menu.h"
#include "support/errors.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

namespace kv {

Frm_kanot_2::Frm_kanot_2(cls_AVI_handler& recording, Print_State& print, QWidget* parent)
    : QMainWindow(parent), recording_(recording), print_(print) {
    setObjectName(Finish_Window_Name);
    Create_Controls();
    Create_Menus();
    Create_Operator_Tools();
}

Frm_kanot_2::~Frm_kanot_2() = default;

// Must run once, before Form_Load; a second call raises an error instead of replacing a model that
// the signal handlers already use.
void Frm_kanot_2::Connect(Heat_Results& heat, Results_Window& results_window, Marathon_Windows& marathon_windows,
                          About_Box& about_box, Export_Window& export_window) {
    if (model_) Raise(errInvalidCall, "The photo-finish window is connected already");
    model_ = std::make_unique<Finish_Window_Model>(
        *this, Finish_Window_Collaborators{recording_, print_, heat, results_window, marathon_windows, about_box,
                                           export_window});
    Build_Result_Menu(*menu_result, heat);
    // Comes after the model is made, because the handlers use model_ without testing it.
    Connect_Events();
}

// Raises an error before Connect has run, so callers get a reported failure rather than a null
// reference.
Finish_Window_Model& Frm_kanot_2::Model() {
    if (!model_) Raise(errObjectNotSet, "The photo-finish window is not connected");
    return *model_;
}

const Finish_Window_Model& Frm_kanot_2::Model() const {
    if (!model_) Raise(errObjectNotSet, "The photo-finish window is not connected");
    return *model_;
}

bool Frm_kanot_2::Form_Load(const std::string& command_line) {
    const bool goes_on = Model().Form_Load(command_line);
    // The keyboard timer starts only when the start-up went through; after a refused or ended
    // start-up it stays off.
    if (goes_on) Timer_keyb_event->start();
    return goes_on;
}

void Frm_kanot_2::Connect_Events() {
    // Qt sends clicked for the operator's clicks but not for setChecked, so a box ticked by the
    // program does not run its handler.
    connect(Chk_Show_lanemarks, &QCheckBox::clicked, this, [this] { model_->Chk_Show_lanemarks_Click(Chk_Show_lanemarks->isChecked()); });
    connect(Chk_Show_Goalline, &QCheckBox::clicked, this, [this] { model_->Chk_Show_Goalline_Click(Chk_Show_Goalline->isChecked()); });
    connect(Chk_invert_goalline, &QCheckBox::clicked, this,
            [this] { model_->Chk_invert_goalline_Click(Chk_invert_goalline->isChecked()); });
    connect(Chk_Show_lanemarks, &Option_Check_Box::mouse_up, this, [this] { model_->Chk_Show_lanemarks_MouseUp(); });
    connect(Chk_Flip_Lanemarks, &Option_Check_Box::mouse_up, this, [this] { model_->Chk_Flip_Lanemarks_MouseUp(); });
    connect(Chk_Show_Goalline, &Option_Check_Box::mouse_up, this, [this] { model_->Chk_Show_Goalline_MouseUp(); });
    connect(Chk_invert_goalline, &Option_Check_Box::mouse_up, this, [this] { model_->Chk_invert_goalline_MouseUp(); });

    connect(item_Open_Newest_Root, &QMenu::aboutToShow, this, [this] { model_->item_Open_Newest_Root_Click(); });
    for (QAction* action : item_Open_Newest) {
        // The action is captured by value, and its "Index" property is read when the entry is
        // chosen, so one handler serves the whole list.
        connect(action, &QAction::triggered, this,
                [this, action] { model_->item_Open_Newest_Click(static_cast<int16_t>(action->property("Index").toInt())); });
    }
    Connect_File_Commands();
    Connect_Picture_Events();
    Connect_Operator_Tools();
    Connect_Marathon_Command();
    connect(item_exit, &QAction::triggered, this, [this] { model_->item_exit_Click(); });
    connect(menu_help, &QMenu::aboutToShow, this, [this] { model_->menu_help_click(); });
    connect(item_about, &QAction::triggered, this, [this] { model_->item_about_Click(); });
    connect(Timer_keyb_event, &QTimer::timeout, this, [this] { model_->Timer_keyb_event_Timer(); });
    Connect_Specials_Events();

    // The background and two frames put the screen's pointer back; a click on the background
    // gives the slider the focus.
    for (QWidget* watched : {centralWidget(), static_cast<QWidget*>(frm_DV_AUX), static_cast<QWidget*>(Frm_options)}) {
        // Without tracking, Qt reports moves only while a button is held, and the pointer would
        // not be put back on a plain move.
        watched->setMouseTracking(true);
        watched->installEventFilter(this);
    }
}

bool Frm_kanot_2::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    // The base class handles the event first; an activation that arrives before the model is
    // loaded is passed over.
    if (event->type() == QEvent::WindowActivate && model_ && model_->Loaded()) model_->Form_Activate();
    return handled;
}

void Frm_kanot_2::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && model_ && model_->Loaded()) model_->Form_Resize();
}

void Frm_kanot_2::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Qt also sends a resize when the window is first shown or sized, possibly before Connect,
    // hence the test for the model.
    if (model_ && model_->Loaded()) model_->Form_Resize();
}

bool Frm_kanot_2::eventFilter(QObject* watched, QEvent* event) {
    // The picture and its tools get the event first; what they don't take falls through to the
    // background's handling below.
    if (Picture_Event(watched, event)) {
        // The field picture's mouse events end there: the background behind it would otherwise
        // take a move over the picture as its own and put the magnifier's pointer back.
        if (watched == Picture_large) return true;
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseMove) Set_Default_Pointer();
    if (watched == centralWidget() && event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The position is relative to the background. A press dragged outside still delivers its
        // release here, with a point such as x = -5, which the rectangle test rejects.
        const QPoint at = mouse->position().toPoint();
        // Only a click on the background itself, not one that a control left unhandled.
        if (mouse->button() == Qt::LeftButton && centralWidget()->rect().contains(at) && !centralWidget()->childAt(at))
            model_->Form_Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

// Override pointers form a stack in Qt, so the loop takes off each one; a single restore could
// leave an earlier pointer showing.
void Frm_kanot_2::Set_Default_Pointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- The window as the heat and the results window see it ----

std::string Frm_kanot_2::Lbl_frameno_Caption() const { return Lbl_frameno->text().toStdString(); }

int16_t Frm_kanot_2::Lane_Under_Cursor() const { return kv::Lane_Under_Cursor; }

// The kv:: prefix is needed: without it the name would mean this method, which would call itself
// without end.
void Frm_kanot_2::Clear_Lane_Times() { kv::Clear_Lane_Times(); }

std::string Frm_kanot_2::Start_Time_Caption() const { return Label_start_time->text().toStdString(); }

// The name is kept in the model's state, so reading or setting it before Connect raises an error.
std::string Frm_kanot_2::Current_Event_Name() const { return Model().State.Current_Event_Name; }

void Frm_kanot_2::Current_Event_Name(const std::string& name) { Model().State.Current_Event_Name = name; }

}  // namespace kv

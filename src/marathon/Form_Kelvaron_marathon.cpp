/*
 * Connects the widgets of the heat table to its model and carries out what the model asks of the
 * window. User input arrives either through signals or through the event filter, and both routes
 * call a model handler inside Run_Event with the procedure's name. In the other direction the
 * model reads and changes controls by object name or by row and column. The model exists only
 * after Connect, so whatever can run earlier tests for it first.
 */
#include "marathon/Form_Kelvaron_marathon.h"

#include "marathon/window_controls.h"
#include "marathon/window_events.h"
#include "support/errors.h"
#include "support/widget_helpers.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace kv {

namespace {
// Also the mark by which Row_Selected_Colour recognises a selected row, so it has to differ from
// the unselected colour.
const QColor Selected_Colour(128, 255, 128);
const QColor Unselected_Colour(255, 255, 255);
const QColor Blue(0, 0, 255);
const QColor Red(255, 0, 0);

constexpr const char* Form_Location = " of Form Form_Kelvaron_marathon";

// Whether a release at `at` (the container's own coordinates) was a click on the container
// itself: on none of its controls, or on a disabled label of its own, which passes its mouse
// to its container. A click on a control that Qt handed on to the container (a label with a
// click of its own, a frame without one) is no click on the container.
bool Clicked_Directly(const QWidget* container, QPoint at) {
    // The widget that took the press keeps receiving the mouse until the release, so the release
    // can lie outside it.
    if (!container->rect().contains(at)) return false;
    const QWidget* hit = container->childAt(at);
    return !hit || (!hit->isEnabled() && hit->parentWidget() == container && qobject_cast<const QLabel*>(hit));
}
}  // namespace

// Builds the controls and menus only. Events are connected later, in Connect, once there is a
// model for them to call. Closing the window must not delete it, because it is shown and loaded
// again.
Form_Kelvaron_marathon::Form_Kelvaron_marathon() : QMainWindow(nullptr, Qt::Tool) {
    setObjectName(Heat_Table_Name);
    setWindowTitle("Kelvaron marathon");
    setAttribute(Qt::WA_DeleteOnClose, false);
    Create_Controls();
    Create_Menus();
}

Form_Kelvaron_marathon::~Form_Kelvaron_marathon() = default;

void Form_Kelvaron_marathon::Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window,
                                     Marathon_Time_Entry_Window& time_entry) {
    // Raised before anything changes: a second pass would replace the model in use and connect
    // each signal twice, running every handler two times per event.
    if (model_) Raise(errInvalidCall, "The marathon heat table is connected already");
    // The model has to exist before the events are connected, since the signal handlers use model_
    // without testing it.
    model_ = std::make_unique<Form_Kelvaron_marathon_Model>(*this, recording, main_window, time_entry);
    Connect_Events();
}

Form_Kelvaron_marathon_Model& Form_Kelvaron_marathon::Model() {
    if (!model_) Raise(errObjectNotSet, "The marathon heat table is not connected");
    return *model_;
}

// Form_Load runs only when the model reports that it is not loaded, so repeated calls hand back
// the same model without resetting the user's selection.
Form_Kelvaron_marathon_Model& Form_Kelvaron_marathon::Loaded_Model() {
    Form_Kelvaron_marathon_Model& model = Model();
    if (!model.Loaded()) model.Form_Load();
    return model;
}

void Form_Kelvaron_marathon::Connect_Events() {
    // Makes a slot from a procedure name and a model member function. The slot outlives this
    // method, so it captures both by value; a reference would dangle on the first event.
    const auto handle = [this](const char* procedure, void (Form_Kelvaron_marathon_Model::*handler)()) {
        return [this, procedure, handler] { Run_Event(std::string(procedure) + Form_Location, [&] { ((*model_).*handler)(); }); };
    };
    for (int16_t row = 0; row < Marathon_Heat_Count; ++row) {
        // textEdited reports typing only and stays silent on setText, so rows filled by the model
        // do not come back as edits. The row number is captured by value because the loop variable
        // is gone when the signal arrives.
        connect(Text_heat[row], &QLineEdit::textEdited, this,
                [this, row] { Run_Event("Text_heat_Change" + std::string(Form_Location), [&] { model_->Text_heat_Change(row); }); });
        connect(Text_heat_name[row], &QLineEdit::textEdited, this, [this, row] {
            Run_Event("Text_heat_name_Change" + std::string(Form_Location), [&] { model_->Text_heat_name_Change(row); });
        });
        connect(Text_start[row], &QLineEdit::textEdited, this,
                [this, row] { Run_Event("Text_start_Change" + std::string(Form_Location), [&] { model_->Text_start_Change(row); }); });
        // Mouse presses, mouse releases and loss of focus are taken from the raw events in
        // eventFilter, which receives them only for widgets registered here or below.
        for (QLineEdit* edit : {Text_heat[row], Text_heat_name[row], Text_start[row]}) edit->installEventFilter(this);
    }
    connect(Text_racename, &QLineEdit::textEdited, this, handle("Text_racename_Change", &Form_Kelvaron_marathon_Model::Text_racename_Change));
    for (QWidget* clicked : {centralWidget(), static_cast<QWidget*>(Frame_classes), static_cast<QWidget*>(Label_heats),
                             static_cast<QWidget*>(Label_fodf), static_cast<QWidget*>(Label_fodf_status)})
        clicked->installEventFilter(this);

    connect(Cmd_start, &QPushButton::clicked, this, handle("Cmd_start_Click", &Form_Kelvaron_marathon_Model::Cmd_start_Click));
    connect(Cmd_stop, &QPushButton::clicked, this, handle("Cmd_stop_Click", &Form_Kelvaron_marathon_Model::Cmd_stop_Click));
    connect(Timer1, &QTimer::timeout, this, handle("Timer1_Timer", &Form_Kelvaron_marathon_Model::Timer1_Timer));
    const std::pair<QAction*, std::pair<const char*, void (Form_Kelvaron_marathon_Model::*)()>> items[] = {
        {item_create_marathon_file, {"item_create_marathon_file_Click", &Form_Kelvaron_marathon_Model::item_create_marathon_file_Click}},
        {item_rename_result_file, {"item_rename_result_file_Click", &Form_Kelvaron_marathon_Model::item_rename_result_file_Click}},
        {item_copy_xml, {"item_copy_xml_Click", &Form_Kelvaron_marathon_Model::item_copy_xml_Click}},
        {item_dump_xml, {"item_dump_xml_Click", &Form_Kelvaron_marathon_Model::item_dump_xml_Click}},
        {item_end, {"item_end_Click", &Form_Kelvaron_marathon_Model::item_end_Click}},
    };
    for (const auto& [action, handler] : items) connect(action, &QAction::triggered, this, handle(handler.first, handler.second));
}

// Qt handles the event first, then the model hears of the activation. Activation can also reach a
// window that is not connected or not loaded, hence both tests.
bool Form_Kelvaron_marathon::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && model_ && model_->Loaded()) model_->Form_Activate();
    return handled;
}

// Compares pointers, so the watched object needs no cast; its index in the array is the row
// number.
int16_t Form_Kelvaron_marathon::Row_Of(const std::array<QLineEdit*, Marathon_Heat_Count>& boxes, const QObject* box) {
    for (int16_t row = 0; row < Marathon_Heat_Count; ++row)
        if (boxes[row] == box) return row;
    return -1;
}

// Sends raw events of the watched widgets to the model. The event is not consumed: the base
// class's answer is returned, so a box still places its caret and takes the focus after the
// handler has run.
bool Form_Kelvaron_marathon::eventFilter(QObject* watched, QEvent* event) {
    if (!model_) return QMainWindow::eventFilter(watched, event);
    const QEvent::Type type = event->type();
    const auto run = [&](const char* procedure, const std::function<void()>& body) {
        Run_Event(std::string(procedure) + Form_Location, body);
    };
    // The type is tested before the cast, because only a mouse event may be read as a QMouseEvent.
    const bool left_release =
        type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
    // A widget is looked up among the number, name and start boxes in turn. Once its row is found
    // the later branches are skipped, so a left release on a name box does not reach the click
    // handling of the form.
    if (const int16_t row = Row_Of(Text_heat, watched); row >= 0) {
        if (left_release) run("Text_heat_Click", [&] { model_->Text_heat_Click(row); });
        if (type == QEvent::FocusOut) run("Text_heat_LostFocus", [&] { model_->Text_heat_LostFocus(row); });
    } else if (const int16_t name_row = Row_Of(Text_heat_name, watched); name_row >= 0) {
        if (type == QEvent::FocusOut) run("Text_heat_name_LostFocus", [&] { model_->Text_heat_name_LostFocus(name_row); });
    } else if (const int16_t start_row = Row_Of(Text_start, watched); start_row >= 0) {
        // Reacts to the press of any mouse button; the model itself tests for Ctrl.
        if (type == QEvent::MouseButtonPress) run("Text_start_MouseDown", [&] { model_->Text_start_MouseDown(start_row); });
    } else if (left_release) {
        // The position is relative to the watched widget, which is the coordinate system
        // Clicked_Directly expects.
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (watched == centralWidget()) {
            if (Clicked_Directly(centralWidget(), at)) run("Form_Click", [&] { model_->Form_Click(); });
        } else if (watched == Frame_classes) {
            if (Clicked_Directly(Frame_classes, at)) run("Frame_classes_Click", [&] { model_->Frame_classes_Click(); });
        } else if (watched == Label_heats) {
            run("Label_heats_Click", [&] { model_->Label_heats_Click(); });
        } else if (watched == Label_fodf) {
            run("Label_fodf_Click", [&] { model_->Label_fodf_Click(); });
        } else if (watched == Label_fodf_status) {
            run("Label_fodf_status_Click", [&] { model_->Label_fodf_status_Click(); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- The rows as the time-entry window reads them ----

std::optional<Marathon_Heat_Row> Form_Kelvaron_marathon::Selected_Heat_Row() const {
    // A table that was never connected has selected no heat.
    return model_ ? model_->Selected_Heat_Row() : std::nullopt;
}

// Without a model the answer is an empty list, not an error, so the table can be asked before
// Connect.
std::vector<int16_t> Form_Kelvaron_marathon::Rows_Holding(const std::string& number) const {
    return model_ ? model_->Rows_Holding(number) : std::vector<int16_t>{};
}

// ---- The window ----

void Form_Kelvaron_marathon::Move_To(int32_t left, int32_t top) { move(left, top); }
int32_t Form_Kelvaron_marathon::Left() const { return x(); }
int32_t Form_Kelvaron_marathon::Top() const { return y(); }
bool Form_Kelvaron_marathon::Visible() const { return isVisible(); }
bool Form_Kelvaron_marathon::Is_Minimized() const { return isMinimized(); }
void Form_Kelvaron_marathon::Repaint() { repaint(); }
void Form_Kelvaron_marathon::Remove_Close_Button() { Disable_Close_Menu(this); }

void Form_Kelvaron_marathon::Set_Menu_Visible(const std::string& name, bool visible) {
    const QString object_name = QString::fromStdString(name);
    // A menu is shown or hidden through its action, which is its entry in the menu bar or parent
    // menu; setVisible on the QMenu itself would open it as a popup. Plain items are tried only
    // when no menu has the name.
    if (auto* menu = findChild<QMenu*>(object_name)) menu->menuAction()->setVisible(visible);
    else if (auto* action = findChild<QAction*>(object_name)) action->setVisible(visible);
    else Raise(errObjectNotSet, "No menu " + name);
}

void Form_Kelvaron_marathon::Set_Control_Visible(const std::string& name, bool visible) {
    // The boxes and labels of the rows share one object name, so a single call reaches all of
    // them: "Label_heat_elapsed" covers 30 labels. A name that matches nothing raises an error
    // instead of passing unnoticed.
    const QList<QWidget*> controls = findChildren<QWidget*>(QString::fromStdString(name));
    if (controls.isEmpty()) Raise(errObjectNotSet, "No control " + name);
    for (QWidget* control : controls) control->setVisible(visible);
}

void Form_Kelvaron_marathon::Set_Control_Enabled(const std::string& name, bool enabled) {
    // Finds every control of that name, as Set_Control_Visible does; Form_Load uses this to
    // disable the elapsed labels of all rows at once.
    const QList<QWidget*> controls = findChildren<QWidget*>(QString::fromStdString(name));
    if (controls.isEmpty()) Raise(errObjectNotSet, "No control " + name);
    for (QWidget* control : controls) control->setEnabled(enabled);
}

void Form_Kelvaron_marathon::Set_Timer_Enabled(bool enabled) {
    // Starting a timer that already runs begins its interval anew.
    if (enabled) Timer1->start();
    else Timer1->stop();
}

// Only hides: the widgets and the model live on, so Loaded_Model can load the same window again.
void Form_Kelvaron_marathon::Close_Window() { hide(); }

// ---- Single controls ----

std::string Form_Kelvaron_marathon::Text(const std::string& name) const { return Control_Text(this, name); }

void Form_Kelvaron_marathon::Set_Text(const std::string& name, const std::string& text) { Set_Control_Text(this, name, text); }

void Form_Kelvaron_marathon::Set_Tool_Tip(const std::string& name, const std::string& tip) {
    Named_Control(this, name)->setToolTip(QString::fromStdString(tip));
}

void Form_Kelvaron_marathon::Repaint_Control(const std::string& name) { Named_Control(this, name)->repaint(); }

// ---- Rows ----

int16_t Form_Kelvaron_marathon::Row_Count() const { return Marathon_Heat_Count; }

QLineEdit* Form_Kelvaron_marathon::Row_Box(Heat_Column column, int16_t row) const {
    // The std::array subscript does not check its index, so the range is tested here for all three
    // columns; valid rows are 0 to 29.
    if (row < 0 || row >= Marathon_Heat_Count) Raise(errSubscript);
    switch (column) {
    case Heat_Column::Number: return Text_heat[row];
    case Heat_Column::Name: return Text_heat_name[row];
    case Heat_Column::Start: return Text_start[row];
    }
    // Reached only when the value is none of the three columns.
    Raise(errSubscript);
}

std::string Form_Kelvaron_marathon::Row_Text(Heat_Column column, int16_t row) const {
    return Row_Box(column, row)->text().toStdString();
}

void Form_Kelvaron_marathon::Set_Row_Text(Heat_Column column, int16_t row, const std::string& text) {
    // setText is no edit: the logic runs the change handler itself.
    Row_Box(column, row)->setText(QString::fromStdString(text));
}

bool Form_Kelvaron_marathon::Start_Italic(int16_t row) const { return Row_Box(Heat_Column::Start, row)->font().italic(); }

void Form_Kelvaron_marathon::Set_Start_Italic(int16_t row, bool italic) {
    QLineEdit* start = Row_Box(Heat_Column::Start, row);
    // The font is copied, changed and set back, so family and size stay as they are.
    QFont font = start->font();
    font.setItalic(italic);
    start->setFont(font);
}

// The background colour is the record of the selection here; no separate flag is kept. Only the
// number box is read, although the name box is coloured with it.
bool Form_Kelvaron_marathon::Row_Selected_Colour(int16_t row) const {
    return Row_Box(Heat_Column::Number, row)->palette().color(QPalette::Base) == Selected_Colour;
}

// Changes a copy of each palette, so the other colours of the box are kept. The start box is left
// alone.
void Form_Kelvaron_marathon::Set_Row_Selected_Colour(int16_t row, bool selected) {
    for (QLineEdit* edit : {Row_Box(Heat_Column::Number, row), Row_Box(Heat_Column::Name, row)}) {
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, selected ? Selected_Colour : Unselected_Colour);
        edit->setPalette(palette);
    }
}

void Form_Kelvaron_marathon::Set_Heat_Elapsed(int16_t row, const std::string& text, bool ahead) {
    // The elapsed labels are not edit boxes and so lie outside Row_Box, which is why the range is
    // tested again.
    if (row < 0 || row >= Marathon_Heat_Count) Raise(errSubscript);
    QLabel* label = Label_heat_elapsed[row];
    label->setText(QString::fromStdString(text));
    // The colour is set with each text, so a red "ahead" does not linger when the row turns to
    // blue.
    Set_Text_Colour(label, ahead ? Red : Blue);
}

}  // namespace kv

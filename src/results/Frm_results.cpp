/*
 * Shows a heat's results in a fixed-size window and passes clicks, menu choices and mouse events
 * on to a model, which is handed this window to work on. The constructor builds only controls and
 * menus; Connect must follow once, since the model needs the heat and the main window. Calls from
 * the heat and the photo-finish window go through Loaded_Model, which loads the window on demand
 * and, after an unload, first replaces controls, menus and model. The four label columns share one
 * row index and are filled from the front without gaps; an empty pointer marks the end of the
 * rows.
 */
#include "results/Frm_results.h"

#include "heat/Heat_Results.h"
#include "support/errors.h"
#include "support/twips_canvas.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

namespace kv {

// The cast forces a floating-point division; an integer one would drop the fraction before qRound
// could round to the nearest pixel.
int Frm_results::px(int twips) { return qRound(static_cast<double>(twips) / Twips_Per_Pixel); }

Frm_results::Frm_results(cls_AVI_handler& recording, Print_State& print)
    : QMainWindow(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), recording_(recording), print_(print) {
    setObjectName(Results_Window_Name);
    // The window object outlives a close, because Loaded_Model later builds new controls inside
    // this same object.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Create_Controls();
    Create_Menus();
}

// Second half of the construction, allowed once. The addresses are kept because
// Make_Anew_From_Design needs them for each new model, so both objects must outlive the window's
// use.
void Frm_results::Connect(Heat_Results& heat, Main_Window& main_window) {
    if (model_) Raise(errInvalidCall, "The results window is connected already");
    heat_ = &heat;
    main_window_ = &main_window;
    model_ = std::make_unique<Frm_results_Model>(*this, recording_, print_, heat, main_window);
    Connect_Events();
}

Frm_results_Model& Frm_results::Model() {
    if (!model_) Raise(errObjectNotSet, "The results window is not connected");
    return *model_;
}

// Gives the model ready for use, in one of three ways: a loaded one is returned as it is, one not
// loaded so far gets Form_Load, and after an unload everything is rebuilt before Form_Load. The
// last lines use model_ and not the local reference, which would then still name the retired
// model.
Frm_results_Model& Frm_results::Loaded_Model() {
    Frm_results_Model& model = Model();
    if (model.Loaded()) return model;
    if (unloaded_) Make_Anew_From_Design();
    model_->Form_Load();
    return *model_;
}

// Puts the window back into its state before loading, so texts, added rows and choices of the
// previous use are gone. Form_Load is left to Loaded_Model.
void Frm_results::Make_Anew_From_Design() {
    // The old controls and menus leave the window at once, so that no look-up by name finds
    // them, and are deleted once their events are done.
    if (QWidget* old_client = takeCentralWidget()) old_client->deleteLater();
    // takeCentralWidget detaches the old client by itself; the menu bar has to be detached by
    // hand.
    if (QWidget* old_bar = menuWidget()) {
        old_bar->setParent(nullptr);
        old_bar->deleteLater();
    }
    // Row_Count goes by these pointers. Without the reset, rows added before the unload would
    // still count and lead to deleted labels.
    for (auto* column : {&Lbl_result_rank, &Lbl_result_lane, &Lbl_result_time, &Lbl_result_delta_time})
        column->fill(nullptr);
    Create_Controls();
    Create_Menus();
    // The old model is kept and not destroyed here, so a method of it that is still on the call
    // stack keeps its object. It goes when the next rebuild puts another in its place.
    retired_model_ = std::move(model_);
    model_ = std::make_unique<Frm_results_Model>(*this, recording_, print_, *heat_, *main_window_);
    Connect_Events();
    unloaded_ = false;
}

// Must run exactly once for each set of controls: a second run would connect the signals twice and
// call each handler twice per click. The lambdas look up model_ at the moment of the click. Rows
// added later get their event filter in Create_Row.
void Frm_results::Connect_Events() {
    for (QLabel* rank : Lbl_result_rank)
        if (rank) rank->installEventFilter(this);
    centralWidget()->installEventFilter(this);
    for (QWidget* frame : {Frm_time_select, Frm_orig_time, Frm_Corrected_time, Frm_correction})
        frame->installEventFilter(this);
    Lbl_export_folder->installEventFilter(this);
    Text_remote->installEventFilter(this);
    Connect_Correction_Events();

    connect(Cmd_export, &QPushButton::clicked, this, [this] { model_->Cmd_export_Click(); });
    connect(Cmd_result_export_OK, &QPushButton::clicked, this, [this] { model_->Cmd_result_export_OK_Click(); });
    for (int i = 1; i <= 2; ++i)
        connect(Opt_exp_format[i], &QRadioButton::clicked, this, [this, i] { model_->Opt_exp_format_Click(static_cast<int16_t>(i)); });
    // The printer choice goes straight to the print state, not through the model: index 0 is the
    // preview, 1 the printer.
    for (int i = 0; i < 2; ++i)
        connect(Opt_printer[i], &QRadioButton::clicked, this, [this, i] { print_.Opt_printer_Click(static_cast<int16_t>(i)); });

    // Pairs each menu action with its model method, so that one loop can connect them all; a new
    // menu item needs a line here.
    const std::pair<QAction*, void (Frm_results_Model::*)()> items[] = {
        {item_print_results, &Frm_results_Model::item_print_results_Click},
        {item_print, &Frm_results_Model::item_print_Click},
        {item_print_series, &Frm_results_Model::item_print_series_Click},
        {item_export_results, &Frm_results_Model::item_export_results_Click},
        {item_hide, &Frm_results_Model::item_hide_Click},
        {item_clear_all_results, &Frm_results_Model::item_clear_all_results_Click},
        {item_exit, &Frm_results_Model::item_exit_Click},
        {item_do_preview, &Frm_results_Model::item_do_preview_Click},
        {item_printer_test, &Frm_results_Model::item_printer_test_Click},
        {item_maped_drive, &Frm_results_Model::item_maped_drive_Click},
        {item_test_position, &Frm_results_Model::item_test_position_Click},
        {item_load_results, &Frm_results_Model::item_load_results_Click},
    };
    for (const auto& [action, handler] : items)
        connect(action, &QAction::triggered, this, [this, handler] { ((*model_).*handler)(); });
}

// Watches mouse events of controls that have no click signal of their own. Only an event that
// Correction_Event takes is stopped; the others still reach their control after the model has been
// told, so a text box keeps its normal mouse behaviour. Before Connect there is no model to tell.
bool Frm_results::eventFilter(QObject* watched, QEvent* event) {
    if (!model_) return QMainWindow::eventFilter(watched, event);
    if (Correction_Event(watched, event)) return true;
    Frm_results_Model& model = *model_;
    const QEvent::Type type = event->type();
    const int16_t rank = Rank_Index(watched);
    if (rank >= 0) {
        if (type == QEvent::MouseButtonPress) model.Lbl_result_rank_MouseDown(rank);
        if (type == QEvent::MouseMove) model.Lbl_result_rank_MouseMove(rank);
    } else if (watched == centralWidget() && type == QEvent::MouseMove) {
        model.Form_MouseMove();
    } else if (type == QEvent::MouseButtonRelease && watched == Frm_time_select) {
        model.Frm_time_select_MouseUp();
    } else if (type == QEvent::MouseButtonRelease && watched == Frm_orig_time) {
        model.Frm_orig_time_MouseUp();
    } else if (type == QEvent::MouseButtonRelease && watched == Frm_Corrected_time) {
        model.Frm_Corrected_time_MouseUp();
    } else if (type == QEvent::MouseButtonPress && watched == Frm_correction) {
        model.Frm_correction_MouseDown();
    } else if (type == QEvent::MouseButtonRelease && watched == Lbl_export_folder) {
        model.Lbl_export_folder_Click();
    } else if (type == QEvent::MouseButtonRelease && watched == Text_remote) {
        model.Text_remote_Click();
    }
    return QMainWindow::eventFilter(watched, event);
}

void Frm_results::closeEvent(QCloseEvent* event) {
    // A close from outside unloads the window as its Hide command does.
    if (model_ && model_->Loaded()) model_->Unload();
    event->accept();
}

// Compares pointers, because all labels of a column carry the same object name. Gives -1 for
// anything that is not a rank label, which eventFilter uses to go on to the other controls.
int16_t Frm_results::Rank_Index(const QObject* label) const {
    for (int16_t i = 0; i < Most_Result_Rows; ++i)
        if (Lbl_result_rank[i] && Lbl_result_rank[i] == label) return i;
    return -1;
}

// ---- The window ----

void Frm_results::Set_Caption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }
// Window positions are plain pixels here and in Left and Top, unlike the layout measures, which
// pass through px.
void Frm_results::Move_To(int32_t left, int32_t top) { move(left, top); }
int32_t Frm_results::Left() const { return x(); }
int32_t Frm_results::Top() const { return y(); }

// The right edge of the export frame plus a margin of 100 twips. Fixing the width also keeps the
// user from changing it.
void Frm_results::Fit_Width_To_Export_Frame() { setFixedWidth(Frm_export->x() + Frm_export->width() + px(100)); }

// A menu is shown or hidden through its action in the bar; the visibility of the QMenu itself is
// that of the opened popup. A name that is neither menu nor action raises an error.
void Frm_results::Set_Menu_Visible(const std::string& name, bool visible) {
    const QString object_name = QString::fromStdString(name);
    if (auto* menu = findChild<QMenu*>(object_name)) menu->menuAction()->setVisible(visible);
    else if (auto* action = findChild<QAction*>(object_name)) action->setVisible(visible);
    else Raise(errObjectNotSet, "No menu " + name);
}

void Frm_results::Beep() { QApplication::beep(); }
void Frm_results::Let_Events_Through() { QCoreApplication::processEvents(); }

// Hiding sends no close event, so closeEvent is not entered from here. The controls keep their
// contents until the next Loaded_Model replaces them.
void Frm_results::Close_Window() {
    hide();
    unloaded_ = true;
}

// ---- Rows ----

int16_t Frm_results::Row_Count() const {
    // Counts up to the first empty pointer, which is right only because Create_Row leaves no gaps.
    int16_t count = 0;
    while (count < Most_Result_Rows && Lbl_result_rank[count]) ++count;
    return count;
}

// Adds only the next row: with 10 rows present, index 10 is accepted while 9 and 11 raise an
// error. Row 0 is the pattern for the new labels and can't be made here.
void Frm_results::Create_Row(int16_t index) {
    if (index < 1 || index >= Most_Result_Rows || index != Row_Count()) Raise(errSubscript);
    for (auto* column : {&Lbl_result_rank, &Lbl_result_lane, &Lbl_result_time, &Lbl_result_delta_time}) {
        QLabel* first = (*column)[0];
        QLabel* above = (*column)[index - 1];
        auto* label = new QLabel(first->text(), first->parentWidget());
        label->setObjectName(first->objectName());
        label->setProperty("Index", index);
        label->setFont(first->font());
        label->setPalette(first->palette());
        label->setAlignment(first->alignment());
        // Placed directly under the row above; column position and size come from row 0, so all
        // added rows are equally high.
        label->setGeometry(first->x(), above->y() + above->height(), first->width(), first->height());
        // A child added to a parent that is already on screen stays hidden until it is shown.
        label->show();
        (*column)[index] = label;
    }
    // Without tracking, moves would arrive only while a button is held down. The filter is set
    // here because Connect_Events ran before this row existed.
    Lbl_result_rank[index]->setMouseTracking(true);
    Lbl_result_rank[index]->installEventFilter(this);
}

Result_Row Frm_results::Row(int16_t index) const {
    if (index < 0 || index >= Row_Count()) Raise(errSubscript);
    return {Lbl_result_rank[index]->text().toStdString(), Lbl_result_lane[index]->text().toStdString(),
            Lbl_result_time[index]->text().toStdString(), Lbl_result_delta_time[index]->text().toStdString()};
}

void Frm_results::Set_Row(int16_t index, const Result_Row& row) {
    if (index < 0 || index >= Row_Count()) Raise(errSubscript);
    Lbl_result_rank[index]->setText(QString::fromStdString(row.place));
    Lbl_result_lane[index]->setText(QString::fromStdString(row.lane));
    Lbl_result_time[index]->setText(QString::fromStdString(row.time));
    Lbl_result_delta_time[index]->setText(QString::fromStdString(row.gap));
    // The area is never lower than Result_Row_Count rows, so only a later row can change its
    // height.
    if (index >= Result_Row_Count) Fit_Rows_Area();
}

// Sizes the scrolled area to the last row with a place, and shrinks it again when later rows are
// blanked. If three rows were added and only the second has a place, the area is Result_Row_Count
// + 2 rows high. A row without a place text does not count, whatever its other columns hold.
void Frm_results::Fit_Rows_Area() {
    int16_t rows = Result_Row_Count;
    for (int16_t i = Result_Row_Count; i < Row_Count(); ++i)
        if (!Lbl_result_rank[i]->text().isEmpty()) rows = static_cast<int16_t>(i + 1);
    QWidget* area = result_rows_area->widget();
    area->resize(area->width(), Lbl_result_rank[0]->height() * rows);
}

// The "FRAME" pointer: a pointing hand over a place that leads to a finish picture.
void Frm_results::Set_Row_Frame_Pointer(int16_t index) {
    if (index < 0 || index >= Row_Count()) Raise(errSubscript);
    Lbl_result_rank[index]->setCursor(Qt::PointingHandCursor);
}

// Override cursors form a stack, so one restore would only uncover the cursor below. Pointers set
// on single rows are not touched.
void Frm_results::Set_Default_Pointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// ---- Single labels and text boxes ----

QWidget* Frm_results::Named_Control(const std::string& name) const {
    auto* control = findChild<QWidget*>(QString::fromStdString(name));
    if (!control) Raise(errObjectNotSet, "No control " + name);
    return control;
}

// Tries the control kinds that hold text in turn; a control of another kind raises an error
// instead of giving an empty text. Set_Text accepts the same kinds.
std::string Frm_results::Text(const std::string& name) const {
    QWidget* control = Named_Control(name);
    if (auto* label = qobject_cast<QLabel*>(control)) return label->text().toStdString();
    if (auto* line = qobject_cast<QLineEdit*>(control)) return line->text().toStdString();
    if (auto* text = qobject_cast<QPlainTextEdit*>(control)) return text->toPlainText().toStdString();
    Raise(errObjectNotSet, "No text of " + name);
}

void Frm_results::Set_Text(const std::string& name, const std::string& text) {
    QWidget* control = Named_Control(name);
    const QString value = QString::fromStdString(text);
    if (auto* label = qobject_cast<QLabel*>(control)) label->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(control)) line->setText(value);
    else if (auto* edit = qobject_cast<QPlainTextEdit*>(control)) edit->setPlainText(value);
    else Raise(errObjectNotSet, "No text of " + name);
}

void Frm_results::Set_Tool_Tip(const std::string& name, const std::string& tip) {
    Named_Control(name)->setToolTip(QString::fromStdString(tip));
}

// ---- The export frame ----

int16_t Frm_results::Selected_Export_Format() const {
    // The format buttons are numbered from 1, which leaves 0 to say that none is chosen.
    for (int16_t i = 1; i <= 2; ++i)
        if (Opt_exp_format[i]->isChecked()) return i;
    return 0;
}

void Frm_results::Select_Export_Format(int16_t index) {
    if (index < 1 || index > 2) Raise(340, "Control array element '" + std::to_string(index) + "' doesn't exist");
    // Setting the choice in code emits no clicked signal, so Opt_exp_format_Click does not run.
    Opt_exp_format[index]->setChecked(true);
}

// Measures are in twips. The text box ends at 300 + 1915 = 2215 and the button starts at 3015 -
// 600 = 2415, which leaves 200 between them. The window's width is read at the time of the call,
// so a later change of width needs a new call.
void Frm_results::Lay_Out_Export_Message_Panel() {
    const int panel_width = width() - px(200);
    Frm_export_mess->setGeometry(px(50), px(3480), panel_width, px(3015));
    const int text_width = panel_width - px(200);
    Text_export_mess->setGeometry(px(100), px(300), text_width, px(3015 - 1100));
    Cmd_result_export_OK->resize(px(1200), px(375));
    Cmd_result_export_OK->move(panel_width / 2 - Cmd_result_export_OK->width() / 2, px(3015 - 600));
}

// The panel is raised because it lies over other controls of the window, and OK gets the keyboard
// focus.
void Frm_results::Show_Export_Message_Panel() {
    Frm_export_mess->show();
    Frm_export_mess->raise();
    Cmd_result_export_OK->setFocus(Qt::OtherFocusReason);
}

void Frm_results::Hide_Export_Message_Panel() { Frm_export_mess->hide(); }

// ---- The printer frame ----

bool Frm_results::Preview_Selected() const { return Opt_printer[0]->isChecked(); }

// Without select_preview the present choice stays. Checking the button here does not run
// Opt_printer_Click, which answers clicks only.
void Frm_results::Show_Printer_Option(const Printer_Option_State& option) {
    Opt_printer[1]->setText(QString::fromStdString(option.caption));
    Opt_printer[1]->setEnabled(option.enabled);
    if (option.select_preview) Opt_printer[0]->setChecked(true);
}

// ---- The window as the photo-finish window and the heat see it: each use loads it first ----

bool Frm_results::Visible() {
    // Even this question loads the window, with all that Form_Load does; loading by itself does
    // not decide the answer.
    Loaded_Model();
    return isVisible();
}

void Frm_results::Set_Visible(bool visible) {
    Loaded_Model();
    setVisible(visible);
}

void Frm_results::Set_Left(int32_t left) {
    Loaded_Model();
    move(left, y());
}

// Loading has to come first: a rebuild replaces the labels, and a text set before it would be
// lost.
void Frm_results::Set_Event_Label(const std::string& text) {
    Loaded_Model();
    Set_Text("Lbl_event_name", text);
}

std::string Frm_results::Heat_Letter() { return Loaded_Model().m_Result_Heat_Letter; }

void Frm_results::Bring_To_Front() {
    Loaded_Model();
    raise();
    activateWindow();
}

void Frm_results::Clear_Results() { Loaded_Model().Clear_Results(); }
void Frm_results::Clear_Heat_Data() { Loaded_Model().Clear_Heat_Data(); }
void Frm_results::Set_orig_Start_Local_Time(int32_t ms) { Loaded_Model().orig_Start_Local_Time = ms; }
void Frm_results::Display_Original_Start_Time() { Loaded_Model().Display_Original_Start_Time(); }
void Frm_results::GoTo_Field(int16_t Index) { Loaded_Model().GoTo_Field(Index); }
void Frm_results::Display_Compensate_Mill() { Loaded_Model().Display_Compensate_Mill(); }

// The window shows a row for every place a heat can list.
int16_t Frm_results::Shown_Row_Count() {
    Loaded_Model();
    return Most_Result_Rows;
}

// A row past the last one is made when it has something to show; a blank one needs no row.
void Frm_results::Show_Row(int16_t row, const Result_Row& texts) {
    // With 10 rows present, a text for row 12 makes rows 10, 11 and 12 in turn, as Create_Row
    // takes only the next index. A row at or beyond Most_Result_Rows with something to show raises
    // an error there. Blank texts for an existing row are still written, which clears it.
    Loaded_Model();
    if (row >= Row_Count()) {
        if (texts == Result_Row{}) return;
        while (Row_Count() <= row) Create_Row(Row_Count());
    }
    Set_Row(row, texts);
}

void Frm_results::Set_Heat_Label(const std::string& text) {
    Loaded_Model();
    Set_Text("Lbl_heat", text);
}

void Frm_results::Set_Capture_Time_Label(const std::string& text) {
    Loaded_Model();
    Set_Text("Lbl_capture_time", text);
}

}  // namespace kv

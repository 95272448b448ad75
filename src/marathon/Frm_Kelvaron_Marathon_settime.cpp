/*
 * Lays out the time-entry window at fixed pixel positions and passes its clicks and calls to a
 * model that holds the logic. The widgets exist from construction, but the buttons do nothing
 * until Connect has created the model. After that, calls run both ways: the heat table's calls
 * reach the model, some of them loading the window first, while the model reads and writes the
 * controls by name through Text and Set_Text.
 */
#include "marathon/Frm_Kelvaron_Marathon_settime.h"

#include "marathon/window_controls.h"
#include "marathon/window_events.h"
#include "support/errors.h"
#include "support/widget_helpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kv {

namespace {

const QColor Blue(0, 0, 255);
constexpr int Frame_Width = 150;
constexpr int Frame_Height = 46;

QGroupBox* frame(QWidget* parent, const char* name, const char* caption, int left, int top, int width = Frame_Width) {
    auto* box = named(new QGroupBox(caption, parent), name);
    box->setGeometry(left, top, width, Frame_Height);
    return box;
}

// A blue value label filling its frame. Heat numbers and names show as typed, never as markup.
QLabel* value(QGroupBox* frame, const char* name, const char* caption) {
    auto* text = named(new QLabel(caption, frame), name);
    text->setTextFormat(Qt::PlainText);
    // The frame's geometry is set before this is called, so its width can be read before anything
    // is shown: the 70-pixel heat frame gives a label 54 wide, with 8 free on either side.
    text->setGeometry(8, 18, frame->width() - 16, 22);
    QFont font("Liberation Sans");
    font.setPointSize(11);
    font.setBold(true);
    text->setFont(font);
    Set_Text_Colour(text, Blue);
    return text;
}

}  // namespace

Frm_Kelvaron_Marathon_settime::Frm_Kelvaron_Marathon_settime()
    : QWidget(nullptr, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(Settime_Window_Name);
    setWindowTitle("Kelvaron Marathon set time");
    // Closing must not free the widget, because model_ belongs to it and holds the open result
    // document.
    setAttribute(Qt::WA_DeleteOnClose, false);
    Create_Controls();
}

Frm_Kelvaron_Marathon_settime::~Frm_Kelvaron_Marathon_settime() = default;

void Frm_Kelvaron_Marathon_settime::Create_Controls() {
    // The captions given here stay until the model writes over them. The object names are the
    // strings the model uses, so renaming a control means changing both places.
    Frame_heatID = frame(this, "Frame_heatID", "Heat ID", 8, 8, 70);
    Lbl_heatID = value(Frame_heatID, "Lbl_heatID", "123");
    Frame_heat_name = frame(this, "Frame_heat_name", "Heat name", 84, 8, 230);
    Lbl_heatname = value(Frame_heat_name, "Lbl_heatname", "");
    Frame_start = frame(this, "Frame_start", "Start time", 8, 60);
    Label_starttime = value(Frame_start, "Label_starttime", "11:22:33");
    Frame_heattime = frame(this, "Frame_heattime", "Heat time", 164, 60);
    Label_heattime = value(Frame_heattime, "Label_heattime", "11:22:33,44");
    Frame_elapsed = frame(this, "Frame_elapsed", "Elapsed time", 8, 112);
    Label_elapsed = value(Frame_elapsed, "Label_elapsed", "00:00:00,00");
    Frame_competitor = frame(this, "Frame_competitor", "Competitor", 164, 112);
    Text_kanoe_num = named(new QLineEdit(Frame_competitor), "Text_kanoe_num");
    Text_kanoe_num->setGeometry(8, 18, Frame_Width - 16, 22);
    QFont number_font("Liberation Sans");
    number_font.setPointSize(11);
    number_font.setBold(true);
    Text_kanoe_num->setFont(number_font);

    Command_XML = named(new QPushButton("Set time", this), "Command_XML");
    Command_XML->setGeometry(8, 166, 150, 30);
    Command_close = named(new QPushButton("Close result file", this), "Command_close");
    Command_close->setGeometry(164, 166, 150, 30);
    Command_close->setToolTip("Closes the current result file");
    Label_num_competitors = named(new QLabel("234 entries", this), "Label_num_competitors");
    Label_num_competitors->setTextFormat(Qt::PlainText);
    Label_num_competitors->setGeometry(8, 202, 306, 20);
    Set_Text_Colour(Label_num_competitors, Blue);
    // The right column ends at 164 + 150 = 314 and the entry count at 202 + 20 = 222; margins of 8
    // and 6 give 322 by 228.
    setFixedSize(322, 228);
}

void Frm_Kelvaron_Marathon_settime::Connect(cls_AVI_handler& recording, Marathon_Main_Window& main_window,
                                            Marathon_Heat_Rows& heat_table, Duplicate_Entry_Dialog& dialog) {
    // A second call would replace the model and its document, and connect the buttons twice, so
    // that one click ran two events.
    if (model_) Raise(errInvalidCall, "The marathon time-entry window is connected already");
    // The model keeps references to all four arguments, so they must outlive it.
    model_ = std::make_unique<Frm_Kelvaron_Marathon_settime_Model>(*this, recording, main_window, heat_table, dialog);
    connect(Command_XML, &QPushButton::clicked, this, [this] {
        Run_Event("Command_XML_Click of Form Frm_Kelvaron_Marathon_settime", [&] { model_->Command_XML_Click(); });
    });
    connect(Command_close, &QPushButton::clicked, this, [this] {
        Run_Event("Command_close_Click of Form Frm_Kelvaron_Marathon_settime", [&] { model_->Command_close_Click(); });
    });
}

Frm_Kelvaron_Marathon_settime_Model& Frm_Kelvaron_Marathon_settime::Model() {
    if (!model_) Raise(errObjectNotSet, "The marathon time-entry window is not connected");
    return *model_;
}

Frm_Kelvaron_Marathon_settime_Model& Frm_Kelvaron_Marathon_settime::Loaded_Model() {
    Frm_Kelvaron_Marathon_settime_Model& model = Model();
    // Loaded() turns false again after Unload or a failed Form_Load, so the next call retries; a
    // load failure passes to the caller.
    if (!model.Loaded()) model.Form_Load();
    return model;
}

void Frm_Kelvaron_Marathon_settime::Set_Heat_Labels(const std::string& heat_id, const std::string& heat_name) {
    Loaded_Model().Set_Heat_Labels(heat_id, heat_name);
}

void Frm_Kelvaron_Marathon_settime::Clear_Selected_Heat() {
    // Not loaded for it: a window that was never shown a heat has none.
    if (model_) model_->Clear_Selected_Heat();
}

// Asking never loads the window; before Connect the answer is false.
bool Frm_Kelvaron_Marathon_settime::Has_Selected_Heat() const { return model_ && model_->Has_Selected_Heat(); }

void Frm_Kelvaron_Marathon_settime::Move_To(int32_t left, int32_t top) { move(left, top); }
// x() and y() include the window frame, as move() does, so a stored position can be restored
// without drifting.
int32_t Frm_Kelvaron_Marathon_settime::Left() const { return x(); }
int32_t Frm_Kelvaron_Marathon_settime::Top() const { return y(); }
void Frm_Kelvaron_Marathon_settime::Remove_Close_Button() { Disable_Close_Menu(this); }
// Draws at once, where update() would wait for the event loop.
void Frm_Kelvaron_Marathon_settime::Repaint() { repaint(); }
void Frm_Kelvaron_Marathon_settime::Close_Window() { hide(); }

std::string Frm_Kelvaron_Marathon_settime::Text(const std::string& name) const { return Control_Text(this, name); }

void Frm_Kelvaron_Marathon_settime::Set_Text(const std::string& name, const std::string& text) { Set_Control_Text(this, name, text); }

}  // namespace kv

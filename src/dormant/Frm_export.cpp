/*
 * A small Qt window with two point boxes and a button that passes its events to a Frm_export_Model
 * and carries out what the model asks through the shell methods. The constructor only builds the
 * controls; Connect then makes the model and ties the clicks to it, so it must run before
 * Set_Visible. Showing loads the model if needed and closing unloads it, but the model object
 * outlives both, so the window can be shown again.
 */
#include "dormant/Frm_export.h"

#include "support/click_relay.h"
#include "support/errors.h"
#include "support/named_controls.h"
#include "support/twips_canvas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {
// The design in twips, shown at 15 twips to the pixel.
constexpr int pixels(int twips) { return twips / Twips_Per_Pixel; }

QLabel* caption(QWidget* parent, const char* name, const char* text, int top) {
    auto* label = named(new QLabel(text, parent), name);
    label->setGeometry(pixels(240), pixels(top), pixels(1455), pixels(255));
    return label;
}

// A point's box: a sunken field that shows a field number and takes a click.
QLabel* point_box(QWidget* parent, const char* name, int top) {
    auto* box = named(new QLabel(parent), name);
    box->setGeometry(pixels(240), pixels(top), pixels(1455), pixels(315));
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    box->setAlignment(Qt::AlignCenter);
    box->setTextFormat(Qt::PlainText);
    box->setCursor(Qt::PointingHandCursor);
    box->setToolTip("Click to take the shown field");
    return box;
}
}  // namespace

Frm_export::Frm_export(cls_AVI_handler& recording, QWidget* parent)
    : QWidget(parent, Qt::Window), recording_(recording) {
    setObjectName("Frm_export");
    setWindowTitle("Export");
    setFixedSize(pixels(1935), pixels(2400));
    // The form's own mouse moves reset the screen's pointer.
    setMouseTracking(true);

    Label1 = caption(this, "Label1", "Inpoint", 120);
    // The boxes start without text, which the export reads as a point not yet taken.
    Lbl_inpoint = point_box(this, "Lbl_inpoint", 400);
    Label2 = caption(this, "Label2", "Outpoint", 840);
    Lbl_outpoint = point_box(this, "Lbl_outpoint", 1120);
    Cmd_export = named(new QPushButton("Export", this), "Cmd_export");
    Cmd_export->setGeometry(pixels(240), pixels(1680), pixels(1455), pixels(435));
}

Frm_export::~Frm_export() = default;

void Frm_export::Connect(Export_Main_Window& main_window) {
    // A second call would add another set of click connections beside the first, and each click
    // would then be handled twice.
    if (model_) Raise(errInvalidCall, "The export window is connected already");
    model_ = std::make_unique<Frm_export_Model>(*this, main_window, recording_);
    connect(Click_Relay::On(Lbl_inpoint), &Click_Relay::clicked, this, [this] { model_->Lbl_inpoint_Click(); });
    connect(Click_Relay::On(Lbl_outpoint), &Click_Relay::clicked, this, [this] { model_->Lbl_outpoint_Click(); });
    connect(Cmd_export, &QPushButton::clicked, this, [this] { model_->Cmd_export_Click(); });
}

Frm_export_Model& Frm_export::Model() {
    if (!model_) Raise(errObjectNotSet, "The export window is not connected");
    return *model_;
}

bool Frm_export::Visible() { return isVisible(); }

void Frm_export::Set_Visible(bool visible) {
    // Loading moves the window to its stored position, so it comes before show(). Hiding leaves
    // the model loaded; after a close it is not, and the next call loads it again.
    if (!Model().Loaded()) Model().Form_Load();
    if (!visible) {
        hide();
        return;
    }
    show();
    raise();
}

void Frm_export::closeEvent(QCloseEvent* event) {
    if (model_ && model_->Loaded()) model_->Unload();
    event->accept();
}

void Frm_export::mouseMoveEvent(QMouseEvent* event) {
    if (model_) model_->Form_MouseMove();
    QWidget::mouseMoveEvent(event);
}

// ---- The window as its logic sees it ----

void Frm_export::Set_Label(const std::string& name, const std::string& caption) {
    // The lookup goes by Qt object name, so the names the model passes must match those given in
    // the constructor; an unknown one raises an error before the pointer is used.
    auto* label = findChild<QLabel*>(QString::fromStdString(name));
    if (!label) Raise(errObjectNotSet, "No label " + name);
    label->setText(QString::fromStdString(caption));
}

std::string Frm_export::Label_Text(const std::string& name) const {
    auto* label = findChild<QLabel*>(QString::fromStdString(name));
    if (!label) Raise(errObjectNotSet, "No label " + name);
    return label->text().toStdString();
}

void Frm_export::Move_To(int32_t left, int32_t top) { move(left, top); }

int32_t Frm_export::Left() const { return x(); }

int32_t Frm_export::Top() const { return y(); }

// Qt keeps override cursors on a stack and one restore takes off only the top one, so the loop
// runs until none is left.
void Frm_export::Default_Mouse_Pointer() {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void Frm_export::Beep() { QApplication::beep(); }

void Frm_export::Hide_Window() { hide(); }

}  // namespace kv

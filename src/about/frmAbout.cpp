/*
 * Lays out the about box in fixed coordinates and forwards its clicks to a frmAbout_Model, which
 * answers by calling back into the window's setters. The constructor builds only the controls.
 * Connect must follow once, since it creates the model and wires the signals. The model addresses
 * labels by object name, so the names given during layout are a contract between the two classes.
 */
#include "about/frmAbout.h"

#include "platform/resources.h"
#include "support/click_relay.h"
#include "support/errors.h"
#include "support/named_controls.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

namespace kv {

namespace {
constexpr int Window_Width = 520;
constexpr int Window_Height = 440;
constexpr int Margin = 10;
constexpr int Row_Height = 20;
// The width left between the two side margins: 520 - 2 * 10 = 500.
constexpr int Inner_Width = Window_Width - 2 * Margin;

// The name is the key by which Set_Label and Label_Text find the label. Plain text keeps Qt from
// reading markup into a caption, such as a folder name with angle brackets.
QLabel* label(QWidget* parent, const char* name, int left, int top, int width, int height = Row_Height) {
    auto* text = named(new QLabel(parent), name);
    text->setTextFormat(Qt::PlainText);
    text->setGeometry(left, top, width, height);
    return text;
}
}  // namespace

// Only a reference to the print state is kept, so it must outlive the window.
frmAbout::frmAbout(Print_State& print, QWidget* parent) : QMainWindow(parent, Qt::Dialog), print_(print) {
    setObjectName("frmAbout");
    Create_Controls();
}

frmAbout::~frmAbout() = default;

void frmAbout::Create_Controls() {
    auto* client = named(new QWidget(this), "frmAbout_client");
    setCentralWidget(client);

    Picture_company = label(client, "Picture_company", Margin, Margin, 72, 72);
    Picture_company->setPixmap(QPixmap::fromImage(platform::Load_Bitmap_Resource(Company_Picture_Resource)));
    // The label has no size until Show_Product_Picture gives it one; the top set here stays in
    // force then.
    Picture_product = label(client, "Picture_product", Window_Width / 2, Margin, 0, 0);

    Lbldescription = label(client, "Lbldescription", Margin, 98, Inner_Width, 26);
    Lbldescription->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the changes take effect only through setFont.
    QFont title = Lbldescription->font();
    title.setPointSize(14);
    title.setBold(true);
    Lbldescription->setFont(title);

    Frame_version = named(new QGroupBox("Version info", client), "Frame_version");
    Frame_version->setGeometry(Margin, 128, Inner_Width, 66);
    // Children of a group box are placed relative to that box, hence the small top values.
    Lblversion = label(Frame_version, "Lblversion", Margin, 20, Inner_Width - 2 * Margin);
    Lbl_filedate = label(Frame_version, "Lbl_filedate", Margin, 40, Inner_Width - 2 * Margin);

    Lbldisclaimer = label(client, "Lbldisclaimer", Margin, 200, Inner_Width, 40);
    Lbldisclaimer->setWordWrap(true);

    Frame_technical = named(new QGroupBox("Technical info", client), "Frame_technical");
    Frame_technical->setGeometry(Margin, 246, Inner_Width, 112);
    // Two columns with three margins between and around them: (500 - 30) / 2 = 235. The second
    // column starts at 255 and ends at 490, one margin short of the frame's edge.
    const int half = (Inner_Width - 3 * Margin) / 2;
    Lbl_fourcc = label(Frame_technical, "Lbl_fourcc", Margin, 20, half);
    Lbl_vorncap = label(Frame_technical, "Lbl_vorncap", 2 * Margin + half, 20, half);
    Lbl_VOrnGraphics = label(Frame_technical, "Lbl_VOrnGraphics", Margin, 42, Inner_Width - 2 * Margin);
    Label_phidget_version = label(Frame_technical, "Label_phidget_version", Margin, 64, Inner_Width - 2 * Margin);
    Lbl_IP = label(Frame_technical, "Lbl_IP", Margin, 86, Inner_Width - 2 * Margin);

    Label_userapp = label(client, "Label_userapp", Margin, 364, Inner_Width);
    Label_userapp->setStyleSheet("color: blue;");
    Label_userapp->setToolTip("Click to open this folder!");
    Label_userapp->setCursor(Qt::PointingHandCursor);

    Command_OK = named(new QPushButton("Ok", client), "Command_OK");
    Command_OK->setGeometry((Window_Width - 100) / 2, 396, 100, 30);
    Command_OK->setDefault(true);

    menu_form = named(menuBar()->addMenu("Form"), "menu_form");
    item_print = Menu_Item(menu_form, "item_print", "Print");

    client->setFixedSize(Window_Width, Window_Height);
    // The menu bar takes its height from the main window, so it is added to keep the client area
    // at its full 440. The menu is filled first, because the size hint depends on its entries.
    setFixedSize(Window_Width, Window_Height + menuBar()->sizeHint().height());
}

void frmAbout::Connect(About_Box_Main_Window& main_window) {
    // A second connection would make each click run its handler twice and would replace the model
    // under the first one.
    if (model_) Raise(errInvalidCall, "The about box is connected already");
    model_ = std::make_unique<frmAbout_Model>(*this, main_window, print_);
    connect(Command_OK, &QPushButton::clicked, this, [this] { model_->Command_OK_Click(); });
    connect(item_print, &QAction::triggered, this, [this] { model_->item_print_Click(); });
    // A QLabel has no clicked signal of its own, so a relay supplies one for the two labels that
    // act as a link and a switch.
    connect(Click_Relay::On(Label_userapp), &Click_Relay::clicked, this, [this] { model_->Label_userapp_Click(); });
    connect(Click_Relay::On(Picture_company), &Click_Relay::clicked, this, [this] { model_->Picture_company_Click(); });
}

frmAbout_Model& frmAbout::Model() {
    if (!model_) Raise(errObjectNotSet, "The about box is not connected");
    return *model_;
}

void frmAbout::Show_About_Box() {
    // Model() is called inside the guarded body, so the error of a box that is not connected is
    // raised there too.
    guarded("Show_About_Box of Form frmAbout", [&] { Model().Show_About_Box(); });
}

// Qt handles the event first, so the focus is set on a window already activated. Events can arrive
// before Connect, when there is no model yet, hence the test on model_.
bool frmAbout::event(QEvent* event) {
    const bool handled = QMainWindow::event(event);
    if (event->type() == QEvent::WindowActivate && model_ && model_->Loaded()) model_->Form_Activate();
    return handled;
}

// ---- The window as its logic sees it ----

void frmAbout::Set_Caption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void frmAbout::Set_Label(const std::string& name, const std::string& caption) {
    // The search goes through nested children, so labels inside the group boxes are found as well.
    // An unknown name raises an error instead of being ignored.
    auto* text = findChild<QLabel*>(QString::fromStdString(name));
    if (!text) Raise(errObjectNotSet, "No label " + name);
    text->setText(QString::fromStdString(caption));
}

std::string frmAbout::Label_Text(const std::string& name) const {
    auto* text = findChild<QLabel*>(QString::fromStdString(name));
    if (!text) Raise(errObjectNotSet, "No label " + name);
    return text->text().toStdString();
}

void frmAbout::Show_Product_Picture(const QImage& picture) {
    Picture_product->setPixmap(QPixmap::fromImage(picture));
    // The new size comes before the move, which needs the label's width: a picture 200 wide in the
    // 520 client lands at 260 - 100 = 160.
    Picture_product->resize(picture.size());
    // Centred across the window, at the company picture's height.
    Picture_product->move(centralWidget()->width() / 2 - Picture_product->width() / 2, Picture_product->y());
    // repaint draws at once, without waiting for the event loop.
    Picture_product->repaint();
}

void frmAbout::Show_Company_Picture(const QImage& picture) {
    Picture_company->setPixmap(QPixmap::fromImage(picture));
    Picture_company->repaint();
}

// show() returns immediately. The other two calls matter when the box is already open behind
// another window: they bring it forward and ask for the focus.
void frmAbout::Show_Modeless() {
    show();
    raise();
    activateWindow();
}

void frmAbout::Hide_Window() { hide(); }

void frmAbout::Focus_OK() { Command_OK->setFocus(); }

// grab() renders the widget and its children, without the frame the window manager draws.
QImage frmAbout::Window_Image() { return grab().toImage(); }

}  // namespace kv

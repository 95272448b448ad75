/*
 * Builds a fixed-size dialog with a tab strip, four overlapping pages and three buttons, and
 * carries out what its frmOptions_Model asks. Clicks, tab changes and key presses go to the model,
 * which answers through the shell methods. Pages are switched by moving them sideways: the chosen
 * one comes into view and the others go far off to the left. The constructor ends by loading the
 * model, which needs the dialog's final size.
 */
#include "dormant/frmOptions.h"

#include "platform/key_state.h"
#include "support/mouse_buttons.h"
#include "support/named_controls.h"
#include "support/twips_canvas.h"

#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>

namespace kv {

namespace {
// The design in twips, shown at 15 twips to the pixel.
constexpr int pixels(int twips) { return twips / Twips_Per_Pixel; }
constexpr int Page_Top = 600;

QPushButton* button(QWidget* parent, const char* name, const char* caption, int left) {
    auto* made = named(new QPushButton(caption, parent), name);
    made->setGeometry(pixels(left), pixels(4455), pixels(1095), pixels(375));
    return made;
}

// Without a primary screen the result is a default QSize, which is -1 by -1 and not zero.
QSize Screen_Size() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}
}  // namespace

frmOptions::frmOptions(QWidget* parent) : QDialog(parent) {
    setObjectName("frmOptions");
    setWindowTitle("Options");
    setFixedSize(pixels(6180), pixels(4965));

    // The strip's panel lies under the pages; the tabs sit on its top edge.
    auto* panel = named(new QFrame(this), "tbsOptions_panel");
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    panel->setGeometry(pixels(105), pixels(480), pixels(5895), pixels(3840));
    tbsOptions = named(new QTabBar(this), "tbsOptions");
    tbsOptions->setGeometry(pixels(105), pixels(120), pixels(5895), pixels(375));
    tbsOptions->setDrawBase(false);
    // Pages count from 0 and captions from 1, so page 0 belongs to "Group 1". Page 0 starts in
    // view at 210 twips, 14 pixels; the others start at -20000 twips, about 1333 pixels left of
    // the dialog's edge.
    for (int16_t i = 0; i < Options_Page_Count; ++i) {
        tbsOptions->addTab(QString("Group %1").arg(i + 1));
        QFrame* page = named(new QFrame(this), QString("picOptions_%1").arg(i));
        page->setGeometry(pixels(i == 0 ? Options_Page_Left : Options_Page_Hidden_Left), pixels(Page_Top),
                          pixels(5685), pixels(3600));
        picOptions[static_cast<size_t>(i)] = page;
        QGroupBox* sample = named(new QGroupBox(QString("Sample %1").arg(i + 1), page), QString("fraSample_%1").arg(i));
        sample->setGeometry(pixels(300), pixels(120), pixels(5055), pixels(3255));
        fraSample[static_cast<size_t>(i)] = sample;
    }
    cmdOK = button(this, "cmdOK", "OK", 2520);
    cmdCancel = button(this, "cmdCancel", "Cancel", 3720);
    cmdApply = button(this, "cmdApply", "Apply", 4920);

    // Connected only after the tabs exist: adding the first tab changes the current index, and a
    // handler run at that moment would reach for a page not yet stored in picOptions.
    connect(tbsOptions, &QTabBar::currentChanged, this, [this] { model_.tbsOptions_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { model_.cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { model_.cmdCancel_Click(); });
    connect(cmdApply, &QPushButton::clicked, this, [this] { model_.cmdApply_Click(); });
    installEventFilter(this);
    // findChildren also returns nested children, but only those that exist now, so a control added
    // later in the constructor would miss the filter.
    for (QWidget* control : findChildren<QWidget*>()) control->installEventFilter(this);

    model_.Form_Load();
}

frmOptions::~frmOptions() = default;

bool frmOptions::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // The model compares Windows virtual key codes, so Qt's key value is translated first.
        const auto code = static_cast<int16_t>(platform::KeyStateTracker::virtual_key_of(key->key()));
        const int16_t shift = Shift_Of(key->modifiers());
        model_.Form_KeyDown(code, shift);
        // Ctrl+Tab is the dialog's: it does not move the focus as well.
        if (code == platform::VK_TAB && shift == vbCtrlMask) return true;
    }
    // Other keys go on to the control after the model has seen them.
    return QDialog::eventFilter(watched, event);
}

// ---- The dialog as its logic sees it ----

int32_t frmOptions::Screen_Width() const { return Screen_Size().width(); }

int32_t frmOptions::Screen_Height() const { return Screen_Size().height(); }

int32_t frmOptions::Width() const { return width(); }

int32_t frmOptions::Height() const { return height(); }

void frmOptions::Move_To(int32_t left, int32_t top) { move(left, top); }

int16_t frmOptions::Tab_Count() const { return static_cast<int16_t>(tbsOptions->count()); }

// Qt counts tabs from 0 and the model from 1; with no current tab Qt gives -1, which becomes 0
// here. Select_Tab makes the opposite shift.
int16_t frmOptions::Selected_Tab() const { return static_cast<int16_t>(tbsOptions->currentIndex() + 1); }

void frmOptions::Select_Tab(int16_t index) { tbsOptions->setCurrentIndex(index - 1); }

void frmOptions::Set_Page(int16_t index, int32_t left, bool enabled) {
    // at() throws for an index outside 0 to 3, so a strip with more tabs than pages would fail
    // here.
    QFrame* page = picOptions.at(static_cast<size_t>(index));
    // Only the left edge changes; the top stays as the constructor set it.
    page->move(pixels(left), page->y());
    page->setEnabled(enabled);
}

void frmOptions::Unload_Window() { close(); }

}  // namespace kv

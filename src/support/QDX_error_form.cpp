/*
 * Builds the error report window and the view through which report text gets into it and back out.
 * The label err_lbl holds that text, and the print and mail buttons read it from there, so what
 * they send is what the window shows. The window is created on first use and then reused: Continue
 * only hides it, while Unload ends its registration and schedules its deletion.
 */
#include "support/QDX_error_form.h"

#include "platform/clock.h"
#include "support/error_report.h"
#include "support/error_report_print.h"
#include "support/globals.h"
#include "support/widget_helpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kv {

namespace {
QPointer<QDX_error_form>& the_form() {
    static QPointer<QDX_error_form> form;
    return form;
}

QPushButton* make_button(QWidget* parent, const char* name, const char* caption) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(name);
    return button;
}

// The report window as the view of QDX_error_handler.
class Error_Form_View final : public ErrorReportView {
public:
    // show() does nothing for a window already visible, so raise() is needed to bring it in front
    // of others.
    void show_report_window() override {
        auto& form = QDX_error_form::instance();
        form.show();
        form.raise();
    }
    void set_report_text(const std::string& text) override {
        QDX_error_form::instance().err_lbl->setText(QString::fromStdString(text));
    }
    std::string report_text() const override {
        // Asking exists() first keeps a mere query from creating the window; without one the
        // report is empty.
        return QDX_error_form::exists() ? QDX_error_form::instance().err_lbl->text().toStdString() : std::string();
    }
};
}  // namespace

ErrorReportView& Error_Form_View_Instance() {
    static Error_Form_View view;
    return view;
}

QDX_error_form& QDX_error_form::instance() {
    // The pointer is assigned only after the constructor returns, and the constructor runs
    // Form_Load. Nothing called from there may use instance(), or it would start constructing
    // another window.
    if (!the_form()) the_form() = new QDX_error_form;
    return *the_form();
}

bool QDX_error_form::exists() { return !the_form().isNull(); }

QDX_error_form::QDX_error_form() : QWidget(nullptr, Qt::Window) {
    setObjectName("QDX_error_form");
    // Closing from the title bar therefore only hides the window, and its text stays for the next
    // show.
    setAttribute(Qt::WA_DeleteOnClose, false);

    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    QFont title_font = Label1->font();
    title_font.setPointSize(14);
    title_font.setBold(true);
    Label1->setFont(title_font);

    err_lbl = new QLabel(this);
    err_lbl->setObjectName("err_lbl");
    err_lbl->setWordWrap(true);
    err_lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Lets the user select the report with the mouse and copy it.
    err_lbl->setTextInteractionFlags(Qt::TextSelectableByMouse);
    err_lbl->setMinimumSize(480, 200);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->hide();

    Cmd_print_error = make_button(this, "Cmd_print_error", "Print report");
    Cmd_save_log = make_button(this, "Cmd_save_log", "Save in log file");
    Cmd_mailto = make_button(this, "Cmd_mailto", "Send mail");
    Cmd_continue = make_button(this, "Cmd_continue", "Continue");
    Cmd_exit = make_button(this, "Cmd_exit", "Exit program");

    auto* buttons = new QHBoxLayout;
    for (auto* b : {Cmd_print_error, Cmd_save_log, Cmd_mailto, Cmd_continue, Cmd_exit}) buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    // The stretch factor gives the extra height to the report text when the window grows.
    layout->addWidget(err_lbl, 1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);

    connect(Cmd_print_error, &QPushButton::clicked, this, [this] { Cmd_print_error_Click(); });
    connect(Cmd_save_log, &QPushButton::clicked, this, [this] { Cmd_save_log_Click(); });
    connect(Cmd_mailto, &QPushButton::clicked, this, [this] { Cmd_mailto_Click(); });
    connect(Cmd_continue, &QPushButton::clicked, this, [this] { Cmd_continue_Click(); });
    connect(Cmd_exit, &QPushButton::clicked, this, [this] { Cmd_exit_Click(); });

    // Must come after the widgets are built, because loading writes the title into Label1.
    Form_Load();
}

void QDX_error_form::Form_Load() {
    // Hands over a callback that unloads this window; Unload resets the registration again.
    registration_ = std::make_unique<Loaded_Form_Registration>(this, "QDX_error_form", [this] { Unload(); });
    QDX_Error_Initialize();
    MakeTopMost(this);
}

void QDX_error_form::QDX_Error_Initialize() {
    setWindowTitle(QString::fromStdString(Program_Title + " error"));
    Label1->setText(QString::fromStdString(Program_Title + " error report"));
}

void QDX_error_form::Unload() {
    registration_.reset();
    hide();
    // The deletion waits for the event loop, and the shared QPointer turns null by itself once the
    // window is destroyed.
    deleteLater();
}

void QDX_error_form::Cmd_print_error_Click() {
    // A false result leaves the progress bar hidden.
    if (!Print_Error_Report(err_lbl->text().toStdString())) return;
    ProgressBar1->setRange(1, 100);
    ProgressBar1->show();
    // The bar runs on a timer of its own and does not measure printing: 100 steps of 5 ms take at
    // least half a second. Events are processed at each step so that the bar can repaint while
    // this loop holds the thread.
    for (int value = 1; value <= 100; ++value) {
        ProgressBar1->setValue(value);
        platform::Do_Events();
        platform::clock().sleep_ms(5);
    }
    ProgressBar1->hide();
}

void QDX_error_form::Cmd_save_log_Click() { Save_Error_Log(); }

void QDX_error_form::Cmd_mailto_Click() { Send_Error_Mail(err_lbl->text().toStdString()); }

void QDX_error_form::Cmd_continue_Click() { hide(); }

void QDX_error_form::Cmd_exit_Click() { Exit_Program_Now(); }

}  // namespace kv

// The dialogs of the windowed program: Qt's message box, input dialog, file dialog and folder
// picker.
#include "platform/qt_dialogs.h"

#include "platform/application_title.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace kv::platform {
namespace {

// An empty title falls back to the program's own. The file and folder dialogs do not come through
// here and pass their title on as it is.
QString app_title(const std::string& title) {
    if (!title.empty()) return QString::fromStdString(title);
    return QString::fromStdString(program_title());
}

// Ties a Qt button to the result the caller gets. The order of a list of these is what the
// request's default button index counts.
struct ButtonSpec {
    QMessageBox::StandardButton button;
    MsgResult result;
};

// An unknown kind gets a lone OK, so the list is never empty. message() relies on that when it
// computes size() - 1, and escape_result() when it takes the last entry.
std::vector<ButtonSpec> buttons_for(int kind) {
    switch (kind) {
        case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
        case vbAbortRetryIgnore:
            return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
        case vbYesNoCancel:
            return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
        case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
        case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
        default: return {{QMessageBox::Ok, vbOK}};
    }
}

QMessageBox::Icon icon_for(int icon) {
    switch (icon) {
        case vbCritical: return QMessageBox::Critical;
        case vbQuestion: return QMessageBox::Question;
        case vbExclamation: return QMessageBox::Warning;
        case vbInformation: return QMessageBox::Information;
        default: return QMessageBox::NoIcon;
    }
}

// The cancel result when the box is closed without a button: Cancel where there is one,
// otherwise the only or last button, as the classic box does.
MsgResult escape_result(const std::vector<ButtonSpec>& specs) {
    // Yes/No/Cancel gives vbCancel here, while Yes/No has no Cancel and falls through to its last
    // entry, vbNo.
    for (const auto& s : specs)
        if (s.result == vbCancel) return vbCancel;
    return specs.size() == 1 ? specs.front().result : specs.back().result;
}

class QtDialogs final : public Dialogs {
public:
    MsgResult message(const MessageRequest& request) override {
        QMessageBox box(icon_for(request.icon()), app_title(request.title), QString::fromStdString(request.text));
        // A message names what the operator typed (heat names, numbers): shown as typed, never as markup.
        box.setTextFormat(Qt::PlainText);
        const auto specs = buttons_for(request.buttons());
        for (const auto& s : specs) box.addButton(s.button);
        // An index past the end picks the last button: 2 on a Yes/No box becomes min(2, 1) = 1,
        // which is No. The index counts the list, not the places on the screen, since Qt orders
        // the buttons by platform style.
        const size_t default_index = std::min<size_t>(request.default_button(), specs.size() - 1);
        box.setDefaultButton(specs[default_index].button);
        // The flag is set before exec() because changing window flags hides a window that is
        // already shown.
        if (request.style & vbSystemModal) box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        auto* clicked = box.clickedButton();
        // The buttons are matched by pointer, so no clicked button, or one outside the list, ends
        // in escape_result().
        for (const auto& s : specs)
            if (clicked == box.button(s.button)) return s.result;
        return escape_result(specs);
    }

    std::string input(const InputRequest& request) override {
        bool ok = false;
        const QString answer =
            QInputDialog::getText(QApplication::activeWindow(), app_title(request.title),
                                  QString::fromStdString(request.prompt), QLineEdit::Normal,
                                  QString::fromStdString(request.default_answer), &ok);
        // A cancelled box and an empty answer both come back as an empty string.
        return ok ? answer.toStdString() : std::string();
    }

    std::string open_file(const OpenFileRequest& request) override {
        // Qt returns an empty string when the operator cancels, and so does this method. The
        // filter is converted before Qt sees it.
        return QFileDialog::getOpenFileName(QApplication::activeWindow(), QString::fromStdString(request.title),
                                            QString::fromStdString(request.initial_dir),
                                            QString::fromStdString(Convert_File_Filter(request.filter)))
            .toStdString();
    }

    std::string pick_folder(const FolderRequest& request) override {
        return QFileDialog::getExistingDirectory(QApplication::activeWindow(), QString::fromStdString(request.title),
                                                 QString::fromStdString(request.start_folder))
            .toStdString();
    }
};

}  // namespace

Dialogs& Qt_Dialogs() {
    static QtDialogs instance;
    return instance;
}

}  // namespace kv::platform

/*
 * Turns a failure into a report text, puts it into the current report view and appends it to the
 * error log. The log step takes its text back from the view, so the text must be set there before
 * Save_Error_Log runs. Failures during reporting end in a message box instead of a new report,
 * which keeps the handler from calling itself. The same report text can also be packed into a mail
 * link, addressed with contact data from the settings file.
 */
#include "support/error_report.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/program_end.h"
#include "platform/seam.h"
#include "platform/url_opener.h"
#include "support/errors.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/paths.h"
#include "support/settings.h"
#include "support/startup.h"
#include "support/text_codec.h"
#include "support/trace.h"

#include <QRegularExpression>
#include <fstream>
#include <iostream>

namespace kv {

namespace {
constexpr const char* CRLF = "\r\n";

// Without windows (a command-line run, or before the program installs its report window) the
// report goes to the standard error stream.
class ConsoleErrorView final : public ErrorReportView {
public:
    void show_report_window() override {}
    void set_report_text(const std::string& text) override {
        // Kept as well as written out, because Save_Error_Log asks for it through report_text().
        text_ = text;
        std::cerr << text << std::endl;
    }
    std::string report_text() const override { return text_; }

private:
    std::string text_;
};
}  // namespace

ErrorReportView& error_report_view() { return platform::Seam<ErrorReportView>::get(); }

ErrorReportView& ErrorReportView::real() {
    // One object for the whole run, built at the first call, so a text set through one reference
    // is found again through another.
    static ConsoleErrorView console;
    return console;
}

std::string General_Date_Time(const QDateTime& when) {
    return when.toString("yyyy-MM-dd HH:mm:ss").toStdString();
}

// The line is 0 for failures that As_Runtime_Error made from library exceptions, since those carry
// no source position. For error 76 the second line starts "error description: 76, Path not found".
std::string Build_Error_Report(const std::string& description, int32_t number, int32_t line,
                               const std::string& location, const std::string& extra) {
    std::string text;
    text += "Location of error: " + location + " line: " + std::to_string(line) + CRLF;
    text += "error description: " + std::to_string(number) + ", " + description + CRLF;
    text += "Extra information: " + extra;
    text += "program name: " + Program_Title + " Caption = " + CRLF;
    return text;
}

// Shared by the log record and the printed report. Build_Mail_Link puts the same data together by
// itself, so a change here does not reach the mail.
std::string Version_Line() {
    return Program_Title + " version " + Program_Version() + " rm" + std::to_string(Run_Mode) + " " +
           "Compile date: " + Compile_Date;
}

std::string Error_Log_Record(const std::string& report, const QDateTime& when) {
    std::string record;
    record += "Saved  at: " + General_Date_Time(when) + CRLF + CRLF;
    record += Version_Line() + CRLF;
    record += " Computer: " + Local_Computer_Name + CRLF + CRLF;
    // A text from Build_Error_Report already ends in CRLF, so this one leaves a blank line before
    // the row of asterisks that closes the record.
    record += report + CRLF;
    record += std::string(44, '*') + CRLF;
    return record;
}

std::string Error_Log_Path() {
    // Never through AppUserData(): its failure is itself reported, and would come back here.
    const std::string folder = AppUserData_Folder.empty() ? Xdg_Data_Home() : AppUserData_Folder;
    // The folder is not created here; an empty path tells the caller that there is no place to log
    // to.
    if (!Folder_Exists(folder)) return {};
    return Join_Path(folder, "errlog.txt");
}

// A failure to write goes to a plain message box, not to QDX_error_handler, which would try to log
// again. With trapping off it passes through boxed() to the catch in QDX_error_handler.
void Save_Error_Log() {
    const auto write = [] {
        const std::string path = Error_Log_Path();
        if (path.empty()) Raise(errPathNotFound);
        // Append mode keeps the earlier records, and binary mode leaves the CRLF line ends already
        // in the text untouched.
        std::ofstream log(path, std::ios::binary | std::ios::app);
        if (!log) Raise(errPermissionDenied);
        log << Utf8_To_Latin1(Error_Log_Record(error_report_view().report_text(), platform::clock().now()));
        // Flushed before the test, because a full disk may show only when the buffer is written;
        // the destructor would close the file without reporting it.
        log.flush();
        if (!log) Raise(57);
    };
    const auto box = [](const RuntimeError& e) {
        return "Log error" + e.description() + " " + std::to_string(e.number());
    };
    boxed(box, write, Arming::WhenTrapping);
}

void QDX_error_handler(const std::string& description, int32_t number, int32_t line, const std::string& location,
                       const std::string& extra) {
    try {
        // The numbered marks show how far a report got. Mark 2 without 5 means that building or
        // setting the text threw, or the log did while trapping was off.
        Trace_Line("*QDX_error_handler1");
        auto& view = error_report_view();
        view.show_report_window();
        platform::Do_Events();
        Trace_Line("*QDX_error_handler2");
        view.set_report_text(Build_Error_Report(description, number, line, location, extra));
        Save_Error_Log();
        Trace_Line("*QDX_error_handler5");
    } catch (const std::exception&) {
        const RuntimeError e = As_Runtime_Error(std::current_exception());
        // Describes the failure of the reporting itself; the number and line are not those of the
        // error that was to be reported.
        MsgBox("Error in Error_form" + e.description() + std::to_string(e.number()) + " " + std::to_string(e.line()));
    }
}

// Returned as read; Build_Mail_Link trims it and checks its form before use.
std::string Support_Mail_Address() {
    return Read_Ini("Settings", "support_mail", Ini_file_path, "support@kelvaron.example");
}

std::vector<std::string> Support_Postal_Lines() {
    return {Read_Ini("Settings", "support_postal_1", Ini_file_path, "Kelvaron Timing Support"),
            Read_Ini("Settings", "support_postal_2", Ini_file_path, "Box 100"),
            Read_Ini("Settings", "support_postal_3", Ini_file_path, "123 45 Regatta Town")};
}

std::string Support_Phone_Text() {
    return Read_Ini("Settings", "support_phone", Ini_file_path, "Phone +00 000 000 00, fax +00 000 000 01");
}

QUrl Build_Mail_Link(const std::string& report, const QDateTime& when) {
    // Trimmed first, since the pattern below accepts no blanks and a stray one in the settings
    // would cost the whole link.
    const QString address = QString::fromStdString(Support_Mail_Address()).trimmed();
    // Only a plain address: nothing in it may add query fields or further recipients.
    static const QRegularExpression plain_address(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9.\-]+$)");
    if (!plain_address.match(address).hasMatch()) return {};

    std::string body = "Gen.at: " + General_Date_Time(when) + CRLF + " " + Program_Title + " Program version " +
                       Program_Version() + " rm" + std::to_string(Run_Mode) + " " + "Compile date: " + Compile_Date +
                       CRLF + " Computer: " + Local_Computer_Name + CRLF + "  " + report;
    QString body_text = QString::fromStdString(body);
    // The limit covers the whole body, version and computer lines included, and the cut falls at
    // the end of the report. It counts characters before encoding, so the link can be longer: a
    // CRLF becomes the six characters %0D%0A.
    if (body_text.size() > static_cast<qsizetype>(Mail_Body_Limit)) body_text.truncate(Mail_Body_Limit);

    // Every reserved character of the texts is percent-encoded, so a report cannot end the
    // subject or body early or add header fields of its own.
    const QByteArray query = "Subject=" + QUrl::toPercentEncoding(" " + QString::fromStdString(Program_Title) + " error") +
                             "&Body=" + QUrl::toPercentEncoding(body_text);
    QUrl link;
    link.setScheme("mailto");
    link.setPath(address);
    // Percent-encoded text is plain ASCII, so fromLatin1 loses nothing, and StrictMode keeps QUrl
    // from correcting a query that is already encoded.
    link.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return link;
}

void Send_Error_Mail(const std::string& report) {
    try {
        // The time stamp is that of the mail, which may be later than the error.
        const QUrl link = Build_Mail_Link(report, platform::clock().now());
        // An address that fails the check gives an empty link, and then nothing is opened and no
        // message appears.
        if (link.isValid() && !link.isEmpty()) platform::url_opener().open(link);
    } catch (...) {
        // A mail link that cannot be opened is of no further concern.
    }
}

void Exit_Program_Now() { platform::program_end().end_now(0); }

}  // namespace kv

#pragma once
// The error report: every error handler of the program ends up in QDX_error_handler, which
// shows the report window, builds the report text and appends a record to errlog.txt. Printing
// a report is in the widget part (error_report_print.h).
#include <QDateTime>
#include <QUrl>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// What QDX_error_handler needs of the report window. The windowed program installs the report
// window (QDX_error_form, widget part) when it starts; real() is the form without windows, which
// writes each report to the standard error stream.
class ErrorReportView {
public:
    virtual ~ErrorReportView() = default;
    virtual void show_report_window() = 0;
    virtual void set_report_text(const std::string& text) = 0;
    virtual std::string report_text() const = 0;

    static ErrorReportView& real();
};
ErrorReportView& error_report_view();

// Test stand-in: keeps every report text.
class RecordingErrorView final : public ErrorReportView {
public:
    void show_report_window() override { ++shown_; }
    void set_report_text(const std::string& text) override {
        text_ = text;
        reports_.push_back(text);
    }
    std::string report_text() const override { return text_; }

    const std::vector<std::string>& reports() const { return reports_; }
    std::vector<std::string> take_reports() { return std::exchange(reports_, {}); }
    int times_shown() const { return shown_; }

private:
    std::string text_;
    std::vector<std::string> reports_;
    int shown_ = 0;
};

// The report call of every error handler.
void QDX_error_handler(const std::string& description, int32_t number, int32_t line, const std::string& location,
                       const std::string& extra);

// The report text as the window shows it and the log stores it (CRLF line ends).
std::string Build_Error_Report(const std::string& description, int32_t number, int32_t line,
                               const std::string& location, const std::string& extra);

// "Kelvaron version 1.0.0 rm0 Compile date: 2010-04-18 11:11"
std::string Version_Line();
// One record of errlog.txt for a report text, stamped with `when`.
std::string Error_Log_Record(const std::string& report, const QDateTime& when);
// errlog.txt beside the settings file.
std::string Error_Log_Path();
// Appends the report window's current text as one record to the error log.
void Save_Error_Log();

// The date and time as the program writes them everywhere ("2010-04-18 11:11:00").
std::string General_Date_Time(const QDateTime& when);

// Support contact data shown on a printed report and used by the mail link.
std::string Support_Mail_Address();
std::vector<std::string> Support_Postal_Lines();
std::string Support_Phone_Text();

// The mail link to support for a report; invalid when the support address is not a plain address.
QUrl Build_Mail_Link(const std::string& report, const QDateTime& when);
// Most characters of the report that go into a mail body.
inline constexpr size_t Mail_Body_Limit = 1500;
void Send_Error_Mail(const std::string& report);

// Ends the program at once (the report window's "Exit program").
void Exit_Program_Now();

}  // namespace kv

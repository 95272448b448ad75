/*
 * Follows an error report from its text to the places it can go. Build_Error_Report makes the
 * text, QDX_error_handler shows it in the current view and appends a record to the log, and other
 * functions turn it into a mail link or a print job. ErrorReportTest checks this with a recording
 * view, while ErrorFormTest puts the real window in its place and clicks its buttons. A fixed
 * clock and computer name make the expected text exact.
 */
#include "support/error_report.h"

#include "support/QDX_error_form.h"
#include "support/error_report_print.h"
#include "support/globals.h"
#include "support/settings.h"

#include "kv_test.h"

#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>
#include <filesystem>

namespace kv::test {
namespace {

class ErrorReportTest : public KvTest {
protected:
    void SetUp() override {
        KvTest::SetUp();
        initialise_with_settings_file();
        Local_Computer_Name = "FINISH-PC";
        clock.set_now(QDateTime(QDate(2026, 12, 17), QTime(19, 5, 7)));
    }
    std::string log_path() const { return data_home() + "/errlog.txt"; }
};

// Negative error and line numbers are printed unchanged, and the extra text goes in front of the
// program name.
TEST_F(ErrorReportTest, ReportTextIsBuiltPieceByPiece) {
    EXPECT_EQ(Build_Error_Report("Overflow", 6, 40, "Attach_Time of Form frm_kanot_2", ""),
              "Location of error: Attach_Time of Form frm_kanot_2 line: 40\r\n"
              "error description: 6, Overflow\r\n"
              "Extra information: program name: Kelvaron Caption = \r\n");
    EXPECT_EQ(Build_Error_Report("Custom", -5, -1, "X of Module Y", "lane=3"),
              "Location of error: X of Module Y line: -1\r\n"
              "error description: -5, Custom\r\n"
              "Extra information: lane=3program name: Kelvaron Caption = \r\n");
}

// The view holds the latest report while the log keeps both records in the order of the calls.
TEST_F(ErrorReportTest, EachReportReplacesTheWindowTextAndAppendsALogRecord) {
    QDX_error_handler("Overflow", 6, 10, "First of Module A", "");
    QDX_error_handler("Type mismatch", 13, 20, "Second of Module B", "");
    EXPECT_EQ(errors.report_text(), Build_Error_Report("Type mismatch", 13, 20, "Second of Module B", ""));
    EXPECT_EQ(errors.times_shown(), 2);

    const std::string record_head = "Saved  at: 2026-12-17 19:05:07\r\n\r\n"
                                    "Kelvaron version 1.0.0 rm0 Compile date: 2010-04-18 11:11\r\n"
                                    " Computer: FINISH-PC\r\n\r\n";
    // Each record ends with a blank line and this row of 44 stars.
    const std::string stars = std::string(44, '*') + "\r\n";
    EXPECT_EQ(Read_File_Bytes(log_path()),
              record_head + Build_Error_Report("Overflow", 6, 10, "First of Module A", "") + "\r\n" + stars +
                  record_head + Build_Error_Report("Type mismatch", 13, 20, "Second of Module B", "") + "\r\n" + stars);
    take_error_reports();
}

// The report text is UTF-8 and the log Latin-1, so å is written as the single byte E5 and Ö as D6.
TEST_F(ErrorReportTest, LogRecordShowsTheRunModeAndIsLatin1) {
    Run_Mode = 10;
    QDX_error_handler("Fel på fil", 53, 10, "Öppna of Module A", "");
    const std::string log = Read_File_Bytes(log_path());
    EXPECT_NE(log.find(" rm10 Compile date: "), std::string::npos);
    EXPECT_NE(log.find("Fel p\xE5 fil"), std::string::npos);
    EXPECT_NE(log.find("\xD6ppna"), std::string::npos);
    take_error_reports();
}

TEST_F(ErrorReportTest, MailLinkIsEncodedAndBounded) {
    // Left unencoded, & would start another field of the link, # a fragment and CR LF a new line
    // that reads as a header. The 5000 x characters try the length limit.
    const std::string hostile = "line\r\nBcc: someone@else.example&Body=replaced?x=1#frag " + std::string(5000, 'x');
    const QUrl link = Build_Mail_Link(hostile, clock.now());
    ASSERT_TRUE(link.isValid());
    EXPECT_EQ(link.scheme(), "mailto");
    EXPECT_EQ(link.path(), "support@kelvaron.example");
    const QString encoded = link.toString(QUrl::FullyEncoded);
    EXPECT_FALSE(encoded.contains('\r') || encoded.contains('\n') || encoded.contains(' ') || encoded.contains('#'));
    EXPECT_EQ(encoded.count('&'), 1);  // only the one between subject and body
    const QUrlQuery query(link);
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded).size(), 2);
    EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), " Kelvaron error");
    const QString body = query.queryItemValue("Body", QUrl::FullyDecoded);
    EXPECT_TRUE(body.startsWith("Gen.at: 2026-12-17 19:05:07\r\n Kelvaron Program version 1.0.0 rm0 "));
    // The special characters are encoded, not removed, so decoding gives them back as body text.
    EXPECT_TRUE(body.contains("Bcc: someone@else.example&Body=replaced?x=1#frag"));
    EXPECT_LE(body.size(), static_cast<qsizetype>(Mail_Body_Limit));
}

TEST_F(ErrorReportTest, MailGoesOnlyToAPlainSupportAddress) {
    // The ?cc= part would add a recipient, so no link is built and nothing is opened.
    Write_Ini("Settings", "support_mail", "a@b.example?cc=evil@x.example", Ini_file_path);
    EXPECT_TRUE(Build_Mail_Link("report", clock.now()).isEmpty());
    Send_Error_Mail("report");
    EXPECT_TRUE(urls.opened().empty());

    // The new address takes effect at once, without another initialisation.
    Write_Ini("Settings", "support_mail", "help@timing.example", Ini_file_path);
    Send_Error_Mail("report");
    ASSERT_EQ(urls.opened().size(), 1u);
    EXPECT_EQ(urls.opened()[0].path(), "help@timing.example");
}

TEST_F(ErrorReportTest, PrintingNeedsAPrinter) {
    dialogs.answer_message("No printer availible", platform::vbOK);
    EXPECT_FALSE(Print_Error_Report("report"));

    printers.set_printers({"Office"});
    EXPECT_TRUE(Print_Error_Report("Location of error: X\r\nerror description: 6, Overflow\r\n"));
    ASSERT_EQ(printers.jobs().size(), 1u);
    // The job is a file, and its size shows that a page was written without fixing the exact
    // contents.
    EXPECT_GT(std::filesystem::file_size(printers.jobs()[0]), 500u);
}

TEST_F(ErrorReportTest, APrinterQueueThatTakesNoJobsOrRefusedThisOneIsSaid) {
    printers.set_printers({"Office"});
    printers.set_queue_state("Office", {false, false, "Rejecting Jobs"});
    dialogs.answer_message("The printer \"Office\" does not accept jobs: Rejecting Jobs. Nothing was printed.",
                           platform::vbOK);
    EXPECT_FALSE(Print_Error_Report("report"));

    // With the queue back to normal the failure comes from the job itself, which has its own
    // message.
    printers.set_queue_state("Office", {});
    printers.refuse_jobs("No such printer");
    dialogs.answer_message("The printer \"Office\" did not take the print job: No such printer. Nothing was printed.",
                           platform::vbOK);
    EXPECT_FALSE(Print_Error_Report("report"));
    EXPECT_TRUE(dialogs.unanswered().empty());
    // A refused job leaves no print file behind.
    for (const std::string& job : printers.jobs()) EXPECT_FALSE(std::filesystem::exists(job));
}

// Runs the handler against the real window instead of the recording view of the base fixture.
class ErrorFormTest : public ErrorReportTest {
protected:
    void SetUp() override {
        ErrorReportTest::SetUp();
        form_view_.emplace(&Error_Form_View_Instance());
    }
    // The view goes before the base TearDown, in the reverse order of SetUp.
    void TearDown() override {
        form_view_.reset();
        ErrorReportTest::TearDown();
    }
    // Optional, because a plain member would already be installed before SetUp runs.
    std::optional<platform::ScopedSeam<ErrorReportView>> form_view_;
};

TEST_F(ErrorFormTest, WindowShowsTheReportTopmostWithItsButtons) {
    QDX_error_handler("Overflow", 6, 10, "First of Module A", "");
    auto& form = QDX_error_form::instance();
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form.windowTitle(), "Kelvaron error");
    EXPECT_EQ(form.Label1->text(), "Kelvaron error report");
    EXPECT_EQ(form.err_lbl->text().toStdString(), Build_Error_Report("Overflow", 6, 10, "First of Module A", ""));
    EXPECT_EQ(form.Cmd_print_error->text(), "Print report");
    EXPECT_EQ(form.Cmd_exit->text(), "Exit program");

    form.Cmd_save_log->click();  // a second record with the same report
    const std::string log = Read_File_Bytes(log_path());
    // Two records of 44 stars: one from the handler, one from the button.
    EXPECT_EQ(std::count(log.begin(), log.end(), '*'), 88);

    form.Cmd_continue->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(program_end.ended());
}

// program_end records the exit instead of ending the test process.
TEST_F(ErrorFormTest, ExitProgramEndsAtOnce) {
    QDX_error_handler("Overflow", 6, 10, "First of Module A", "");
    QDX_error_form::instance().Cmd_exit->click();
    EXPECT_TRUE(program_end.ended());
}

}  // namespace
}  // namespace kv::test

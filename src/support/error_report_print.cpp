/*
 * Prints a report on one canvas over the default printer: heading, time, version, report text and
 * the ways to reach support. Two checks come before any printer object is made, and the page is
 * then built inside boxed(), so a failure shows a message box while error trapping is on. The
 * result is true only if the finished job was handed to the queue.
 */
#include "support/error_report_print.h"

#include "platform/clock.h"
#include "platform/dialogs.h"
#include "platform/printers.h"
#include "support/error_report.h"
#include "support/errors.h"
#include "support/printer_queue.h"
#include "support/globals.h"
#include "support/twips_canvas.h"

#include <QPainter>
#include <QPrinter>

namespace kv {

namespace {
constexpr const char* CRLF = "\r\n";
}  // namespace

bool Print_Error_Report(const std::string& report) {
    if (platform::printers().printable_count() == 0) {
        MsgBox("No printer availible");
        return false;
    }
    if (!Printer_Queue_Takes_Jobs()) return false;
    // Set only by the last step of the lambda, so an error raised anywhere before it leaves false.
    bool printed = false;
    const auto print = [&] {
        auto printer = platform::printers().make_default_printer();
        if (!printer) Raise(68);
        // Declared after the printer so that it is destroyed first; a QPainter must not outlive
        // the device it paints on.
        QPainter painter;
        if (!painter.begin(printer.get())) Raise(68);
        Twips_Canvas page(painter, printer->resolution());
        page.CurrentX = 100;
        page.CurrentY = 100;
        page.Set_Font_Size(24);
        page.Print(Program_Title + " error report" + CRLF + CRLF);
        page.Set_Font_Size(12);
        page.Print("Printed at: " + General_Date_Time(platform::clock().now()) + CRLF);
        page.Print(Version_Line());
        page.Print(" Computer: " + Local_Computer_Name + CRLF);
        page.Print(report);
        page.Set_Bold(true);
        page.Print("What to do with this error report?");
        page.Set_Bold(false);
        page.Print(std::string("To help fix the error, please report it by using any of the methods listed below!") +
                   CRLF);
        page.Print("1 Send by normal mail to:");
        for (const auto& line : Support_Postal_Lines()) page.Print(line);
        page.Print("2 E-mail to:");
        page.Print(Support_Mail_Address() + CRLF);
        page.Print("3 Call");
        page.Print(Support_Phone_Text());
        printed = Hand_Job_To_Printer_Queue(painter);
    };
    // With trapping off the error passes to the caller and no result is returned.
    boxed([](const RuntimeError&) { return std::string("Printer error"); }, print, Arming::WhenTrapping);
    return printed;
}

}  // namespace kv

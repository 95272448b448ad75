/*
 * Checks which page a print job draws on and what ending the job does. The print state points at
 * either the preview page or the printer: Handle_Preview or the printer option sets the target,
 * Begin_Print_Job gives the title, the drawing goes to the target's canvas, and Printer_End
 * finishes. Ending a preview job shows the page in the preview window and empties it for the next
 * one, while ending a printer job writes the document and restores the program's title. Ending a
 * job with no usable target gives an error report instead of an exception.
 */
#include "results/print_state.h"

#include "platform/application_title.h"
#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/errors.h"
#include "support/globals.h"

#include "pdf_pages.h"
#include "print_test_fixture.h"

#include <QPainter>
#include <filesystem>

namespace kv::test {
namespace {

class PrintTargetTest : public PrintTest {
protected:
    // Looks for the text anywhere within a report, so tests need not spell out whole reports.
    bool reported(const std::vector<std::string>& reports, const std::string& text) {
        for (const std::string& report : reports)
            if (report.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PrintTargetTest, ThePreviewIsTheTargetByDefault) {
    print.Handle_Preview();
    EXPECT_EQ(print.Print_Target, &Preview_Picture());
    EXPECT_FALSE(print.Current_Print_Target().Is_Printer());
}

TEST_F(PrintTargetTest, ChoosingThePrinterNeedsAnInstalledOne) {
    print.Handle_Preview();
    // No printer: the printer cannot be the target, the preview page stays.
    print.Opt_printer_Click(1);
    // The choice and the target part ways here: the operator's choice of the printer is kept,
    // while the target stays the preview page. Code that needs to know where drawing goes must
    // look at the target.
    EXPECT_FALSE(print.Print_Preview);
    EXPECT_EQ(print.Print_Target, &Preview_Picture());

    printers.set_printers({"Office"});
    // The printers are counted again after the list changes, so that the choice below finds one.
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    EXPECT_EQ(print.Print_Target, &The_Printer());
    print.Opt_printer_Click(0);
    EXPECT_TRUE(print.Print_Preview);
    EXPECT_EQ(print.Print_Target, &Preview_Picture());
}

TEST_F(PrintTargetTest, NoTargetChosenIsError91) {
    // The print state starts without a target, and nothing here chooses one. An exception of
    // another type would not be caught below and would fail the test.
    try {
        print.Current_Print_Target();
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errObjectNotSet);
    }
}

TEST_F(PrintTargetTest, ThePrinterOptionNamesTheDefaultPrinterOrIsDisabled) {
    print.Get_Printer_Page_Size();
    Printer_Option_State option = print.Printer_Option();
    EXPECT_EQ(option.caption, "No printer");
    EXPECT_FALSE(option.enabled);
    // With no printer the option is not only disabled; the preview must be selected in its place,
    // so that the choice does not rest on a disabled option.
    EXPECT_TRUE(option.select_preview);

    printers.set_printers({"Office printer", "Other"});
    print.Get_Printer_Page_Size();
    option = print.Printer_Option();
    EXPECT_EQ(option.caption, "Office printer");
    EXPECT_TRUE(option.enabled);
    EXPECT_FALSE(option.select_preview);
}

// The program prints to the default printer only: printers without a default one, or with a
// default that names no printer, leave nothing to print to.
TEST_F(PrintTargetTest, PrintersWithoutADefaultOneAreAsGoodAsNone) {
    for (const std::string no_default : {"", "Removed queue"}) {
        SCOPED_TRACE("default printer \"" + no_default + "\"");
        printers.set_printers({"Office printer", "Other"});
        printers.set_default_printer(no_default);
        print.Get_Printer_Page_Size();
        // Two printers are installed, yet the count is 0. The count thus answers whether there is
        // something to print to, not how many printers exist.
        EXPECT_EQ(print.Printer_Count, 0);
        EXPECT_EQ(print.Page_Width, Default_Page_Width);
        EXPECT_EQ(print.Page_Height, Default_Page_Height);
        const Printer_Option_State option = print.Printer_Option();
        EXPECT_EQ(option.caption, "No printer");
        EXPECT_FALSE(option.enabled);
        EXPECT_TRUE(option.select_preview);
        print.Handle_Preview();
        print.Opt_printer_Click(1);
        // Choosing the printer has the same outcome as with an empty list: the preview page stays
        // the target.
        EXPECT_EQ(print.Print_Target, &Preview_Picture());
    }
}

TEST_F(PrintTargetTest, APreviewJobShowsThePageScaledAndEmptiesThePreviewPage) {
    print.Get_Printer_Page_Size();
    Form_LCS_preview& window = print.Print_Preview_Window();  // loaded hidden at start-up
    EXPECT_FALSE(window.isVisible());
    print.Handle_Preview();
    // The job begins after the target is chosen and before anything is drawn.
    print.Begin_Print_Job("Heat 1 Results");
    Twips_Canvas& page = print.Current_Print_Target().Canvas();
    page.painter().fillRect(QRectF(0, 0, print.Page_Width, print.Page_Height / 2.0), Qt::black);  // the top half
    print.Printer_End();

    EXPECT_TRUE(window.isVisible());
    const QImage shown = window.Drawn_Image();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 4), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() * 3 / 4), QColor(Qt::white));
    // Two pixels from the right edge the page is still white paper, so it reaches across the
    // window's width.
    EXPECT_EQ(shown.pixelColor(shown.width() - 2, shown.height() * 3 / 4), QColor(Qt::white));
    // Ending the job has to empty the page, or the next preview job would draw over this one.
    EXPECT_TRUE(Preview_Picture().Picture().isNull());
    EXPECT_EQ(Preview_Picture().Image().pixelColor(10, 10), QColor(Qt::white));
    EXPECT_EQ(platform::application_title(), "Heat 1 Results");  // a preview job keeps the job's title
}

TEST_F(PrintTargetTest, APrinterJobGoesToThePrinterAndRestoresTheTitle) {
    printers.set_printers({"Office"});
    print.Get_Printer_Page_Size();
    // This is the title that ending a printer job puts back. It differs from the job's title, so
    // the two cannot be mixed up below.
    Saved_App_Title = "Kelvaron";
    // Shown beforehand, so that the hidden window checked at the end is the doing of the printer
    // route.
    print.Print_Preview_Window().show();
    print.Opt_printer_Click(1);
    print.Begin_Print_Job("Heat 2 Results");
    // The printer's canvas is measured in twips like the print state's page; one twip is allowed
    // for rounding.
    EXPECT_NEAR(print.Current_Print_Target().Width(), print.Page_Width, 1.0);
    print.Current_Print_Target().Canvas().Print("Testing A,B,C");
    // The document stays open after drawing. It is Printer_End that closes it and completes the
    // file.
    EXPECT_TRUE(The_Printer().Document_Open());
    print.Printer_End();

    EXPECT_FALSE(The_Printer().Document_Open());
    EXPECT_FALSE(print.Print_Preview_Window().isVisible());
    EXPECT_EQ(platform::application_title(), "Kelvaron");
    ASSERT_FALSE(printers.jobs().empty());
    const std::string pdf = Read_File_Bytes(printers.jobs().back());
    EXPECT_EQ(pdf.substr(0, 4), "%PDF");
    // The document is named after the application title when drawing began (UTF-16 in PDF).
    EXPECT_TRUE(Pdf_Has_Title(printers.jobs().back(), "Heat 2 Results"));
}

TEST_F(PrintTargetTest, EndingAPreviewJobWithoutATargetIsReported) {
    // No target was chosen, so there is nothing to end. The error is caught within Printer_End and
    // becomes a single report.
    print.Printer_End();
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reported(reports, "Printer_End of Module Module_canoe"));
}

TEST_F(PrintTargetTest, EndingAPrinterJobWithoutAPrinterIsReported) {
    print.Handle_Preview();
    print.Opt_printer_Click(1);  // no printer: the preview page stays the target
    // The printer is chosen while the target is still the preview page. The end of the job follows
    // the choice, so it fails with error 482 and does not show the preview.
    print.Printer_End();
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reported(reports, "Printer_End of Module Module_canoe"));
    EXPECT_TRUE(reported(reports, "482"));
}

TEST_F(PrintTargetTest, ClearingThePreviewPageReturnsToTheTopLeft) {
    print.Handle_Preview();
    Twips_Canvas& page = print.Current_Print_Target().Canvas();
    page.CurrentX = 500;
    page.Print("line");
    Preview_Picture().Cls();
    EXPECT_EQ(page.CurrentX, 0);
    EXPECT_EQ(page.CurrentY, 0);
    // The text began at 500 twips, about pixel 33, so pixel 40 lies where it stood. White there
    // means that the drawing went as well as the position.
    EXPECT_EQ(Preview_Picture().Image().pixelColor(40, 5), QColor(Qt::white));
}

}  // namespace
}  // namespace kv::test

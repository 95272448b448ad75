/*
 * Checks what the print state learns from the default printer and keeps for later jobs: printer
 * count, page size in twips, margins, footer and job title. The page size is read first, because
 * the margins are worked out from it and the footer names the printer found then. Printers are
 * swapped in through a seam, either the fixture's list, one with a chosen paper size, or one that
 * fails when asked. Where no usable size comes back, the built-in A4 page of 11904 x 16834 twips
 * is expected.
 */
#include "results/print_state.h"

#include "platform/application_title.h"
#include "platform/printers.h"
#include "platform/seam.h"
#include "support/globals.h"
#include "support/text_helpers.h"

#include "broken_printers.h"
#include "print_test_fixture.h"

#include <QPageSize>
#include <QPainter>
#include <QPrinter>

namespace kv::test {
namespace {

// One default printer whose paper is of a chosen size.
class PaperPrinters final : public platform::Printers {
public:
    explicit PaperPrinters(QPageSize paper, QPageLayout::Orientation orientation = QPageLayout::Portrait)
        : paper_(std::move(paper)), orientation_(orientation) {}
    int count() override { return 1; }
    std::string default_printer_name() override { return "Paper printer"; }
    // A new printer is built at each call and handed over to the caller. PDF output lets Qt lay
    // out the page without a real device.
    std::unique_ptr<QPrinter> make_default_printer() override {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setPageSize(paper_);
        printer->setPageOrientation(orientation_);
        return printer;
    }
    platform::Queue_State queue_state(const std::string&) override { return {}; }
    // An empty result means that the job was taken; a text is the reason it was not. The painter's
    // own failure to finish is the one refusal here.
    std::optional<std::string> end_job(QPainter& painter) override {
        if (painter.end()) return std::nullopt;
        return std::string("not taken");
    }

private:
    QPageSize paper_;
    QPageLayout::Orientation orientation_;
};

class PrintStateTest : public PrintTest {};

TEST_F(PrintStateTest, WithoutAPrinterThePageIsA4AndTheMarginsFollowIt) {
    print.Get_Printer_Page_Size();
    EXPECT_EQ(print.Printer_Count, 0);
    EXPECT_EQ(print.Page_Width, 11904);
    EXPECT_EQ(print.Page_Height, 16834);
    print.Set_Print_Margins();
    // Left and right are 5 and 95 percent of the width, top and bottom 2 and 95 percent of the
    // height: 11904 x 0.05 = 595.2 and 16834 x 0.02 = 336.68.
    EXPECT_FLOAT_EQ(print.Print_Margin_Left, 595.2f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Top, 336.68f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Right, 11308.8f);
    EXPECT_FLOAT_EQ(print.Print_Margin_Bottom, 15992.3f);
}

TEST_F(PrintStateTest, ThePageSizeComesFromTheDefaultPrinterInTwips) {
    // An inch is 1440 twips, so Letter, 8.5 inches wide, gives 12240. A4 from a printer comes to
    // 11906 x 16838, slightly off the built-in 11904 x 16834, which tells a size that was read
    // from one that was fallen back to.
    const struct {
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
        int16_t width, height;
    } cases[] = {
        {QPageSize::A4, QPageLayout::Portrait, 11906, 16838},
        {QPageSize::A4, QPageLayout::Landscape, 16838, 11906},
        {QPageSize::Letter, QPageLayout::Portrait, 12240, 15840},
        {QPageSize::A3, QPageLayout::Portrait, 16838, 23811},
    };
    for (const auto& c : cases) {
        PaperPrinters paper{QPageSize(c.paper), c.orientation};
        platform::ScopedSeam<platform::Printers> seam(&paper);
        print.Get_Printer_Page_Size();
        EXPECT_EQ(print.Printer_Count, 1);
        EXPECT_EQ(print.Page_Width, c.width) << c.paper;
        EXPECT_EQ(print.Page_Height, c.height) << c.paper;
    }
}

TEST_F(PrintStateTest, APageBeyond16BitsFallsBackToA4) {
    PaperPrinters paper{QPageSize(QPageSize::A2)};  // 594 mm high: 33676 twips
    platform::ScopedSeam<platform::Printers> seam(&paper);
    // The height exceeds 32767, the most a signed 16-bit number holds. Both sides then fall back
    // together, although the width of 420 mm, 23811 twips, would fit by itself.
    print.Get_Printer_Page_Size();
    EXPECT_EQ(print.Page_Width, 11904);
    EXPECT_EQ(print.Page_Height, 16834);
}

TEST_F(PrintStateTest, APrinterThatCannotBeAskedFallsBackToA4Quietly) {
    Broken_Printers broken;
    platform::ScopedSeam<platform::Printers> seam(&broken);
    Trap_Errors = false;  // the fallback does not depend on the error switch
    print.Get_Printer_Page_Size();
    // The count was obtained before the printer failed and is kept; only the page size falls back.
    EXPECT_EQ(print.Printer_Count, 2);
    EXPECT_EQ(print.Page_Width, 11904);
    EXPECT_EQ(print.Page_Height, 16834);
}

TEST_F(PrintStateTest, TheFakePrinterListIsCounted) {
    printers.set_printers({"Office", "Plotter"});
    print.Get_Printer_Page_Size();
    EXPECT_EQ(print.Printer_Count, 2);
    // Lower bounds only, since the test does not choose the paper of these printers.
    EXPECT_GT(print.Page_Width, 11000);
    EXPECT_GT(print.Page_Height, 15000);
}

TEST_F(PrintStateTest, FooterNamesTimeVersionComputerAndPrinter) {
    printers.set_printers({"Office printer"});
    print.Get_Printer_Page_Size();
    Build_Version = "1.0.0.EXE cd: 2010-04-18 11:11";
    // A fixed clock makes the footer exact. The one-digit month, day and second show that each is
    // padded to two digits.
    clock.set_now(QDateTime(QDate(2010, 5, 2), QTime(14, 3, 9)));
    print.Make_Print_footer();
    EXPECT_EQ(print.Print_Footer, "Printed by Kelvaron at: 2010-05-02 14:03:09 /1.0.0.EXE cd: 2010-04-18 11:11 /Computer: " +
                                Get_Computer_Name() + " /Printer: Office printer");
}

TEST_F(PrintStateTest, WithoutAPrinterTheFooterKeepsItsValue) {
    print.Get_Printer_Page_Size();
    print.Make_Print_footer();
    EXPECT_EQ(print.Print_Footer, "");
    // A value set by hand shows that the footer is left alone, not cleared, when there is no
    // printer to name.
    print.Print_Footer = "earlier";
    print.Make_Print_footer();
    EXPECT_EQ(print.Print_Footer, "earlier");
}

TEST_F(PrintStateTest, AJobTitleLeavesOutSwedishLettersAndBecomesTheApplicationTitle) {
    // The title takes effect at once, before anything is drawn. Only the letter "Å" changes, to a
    // plain "A".
    print.Begin_Print_Job("Åre kanotklubb Heat: 3 Results");
    EXPECT_EQ(print.Print_Job_Title, "Are kanotklubb Heat: 3 Results");
    EXPECT_EQ(platform::application_title(), "Are kanotklubb Heat: 3 Results");
}

}  // namespace
}  // namespace kv::test

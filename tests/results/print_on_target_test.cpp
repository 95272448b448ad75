// The small printouts' job on the print target: the preview or the printer, the position a job
// starts at, and the message when the printer is chosen but there is none.
#include "results/print_on_target.h"

#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/globals.h"
#include "support/twips_canvas.h"

#include "print_test_fixture.h"

#include <QPainter>
#include <filesystem>
#include <optional>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;

// The page size is read before the margins because the margins are fractions of it. Each test body
// therefore starts with both set, for the built-in page, since no printer is installed yet at that
// point.
class PrintOnTargetTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        print.Get_Printer_Page_Size();
        print.Set_Print_Margins();
    }
};

TEST_F(PrintOnTargetTest, APreviewJobIsShownInThePreviewWindow) {
    bool drawn = false;
    EXPECT_TRUE(Print_On_Target(print, [&](Twips_Canvas& page) {
        EXPECT_DOUBLE_EQ(page.CurrentX, print.Print_Margin_Left);
        EXPECT_DOUBLE_EQ(page.CurrentY, print.Print_Margin_Top);
        // Only the top half is blackened, so one probe at a quarter of the height and one at three
        // quarters show that the page arrives whole and the right way up.
        page.painter().fillRect(QRectF(0, 0, print.Page_Width, print.Page_Height / 2.0), Qt::black);
        drawn = true;
    }));
    EXPECT_TRUE(drawn);
    ASSERT_TRUE(print.Print_Preview_Window().isVisible());
    // The probes are fractions of the shown image's own size, so they hold at whatever scale the
    // page is fitted to the window.
    const QImage shown = print.Print_Preview_Window().Drawn_Image();
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 4), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() * 3 / 4), QColor(Qt::white));
}

TEST_F(PrintOnTargetTest, EveryJobStartsAtTheFramesCornerWhateverTheLastOneLeft) {
    Print_On_Target(print, [](Twips_Canvas& page) { page.Print("a line"); });
    // The first job leaves the position where its text ended. The second must be put back at the
    // left and top margins before its drawing function runs.
    Print_On_Target(print, [&](Twips_Canvas& page) {
        EXPECT_DOUBLE_EQ(page.CurrentX, print.Print_Margin_Left);
        EXPECT_DOUBLE_EQ(page.CurrentY, print.Print_Margin_Top);
    });
}

TEST_F(PrintOnTargetTest, APrinterJobGoesToThePrinter) {
    printers.set_printers({"Office"});
    // Asked again because the fixture asked while no printer was installed. Without this the print
    // state would still count none when the printer is chosen.
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    EXPECT_TRUE(Print_On_Target(print, [](Twips_Canvas& page) { page.Print("Testing A,B,C"); }));
    ASSERT_FALSE(printers.jobs().empty());
    // The job list holds file paths. A PDF file opens with these four bytes, so finished output
    // was written, not just a job begun.
    EXPECT_EQ(Read_File_Bytes(printers.jobs().back()).substr(0, 4), "%PDF");
    EXPECT_FALSE(print.Print_Preview_Window().isVisible());
}

TEST_F(PrintOnTargetTest, ThePrinterChosenWithNoneInstalledIsSaidAndNothingIsDrawn) {
    print.Opt_printer_Click(1);
    // The answer is laid ready before the call, since the message is shown and answered inside it.
    dialogs.answer_message("No printer availible", platform::vbOK);
    bool drawn = false;
    EXPECT_FALSE(Print_On_Target(print, [&](Twips_Canvas&) { drawn = true; }));
    EXPECT_FALSE(drawn);
    EXPECT_TRUE(printers.jobs().empty());
}

TEST_F(PrintOnTargetTest, APrinterThatWentAwaySinceTheStartIsSaidToo) {
    printers.set_printers({"Office"});
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    // The list is emptied after the printer was counted and chosen, and the print state is not
    // told. The job itself has to notice that the printer is gone.
    printers.set_printers({});
    dialogs.answer_message("No printer availible", platform::vbOK);
    EXPECT_FALSE(Print_On_Target(print, [](Twips_Canvas&) {}));
}

// The small printouts (the printer tests, the file properties, the about box) ask the queue too:
// one that takes no jobs is said before anything is drawn; a job it did not take is said after.
TEST_F(PrintOnTargetTest, APrinterQueueThatTakesNoJobOrDidNotTakeThisOneIsSaid) {
    // One queue condition and its expected outcome. The state holds whether jobs are accepted,
    // whether the queue is stopped, and the reason; the refusal is what the queue answers when a
    // finished job is handed over. The last flag is both the expected return value and whether the
    // drawing ran: a job refused at hand-over still gives true, because it was drawn before the
    // queue answered.
    struct Queue_Case {
        platform::Queue_State state;
        std::optional<std::string> refusal;
        std::string message;
        bool drawn;
    };
    const Queue_Case cases[] = {
        {{false, false, "Rejecting Jobs"}, {}, "The printer \"Office\" does not accept jobs: Rejecting Jobs. Nothing was printed.", false},
        {{true, true, "Paused"}, {}, "The printer \"Office\" is stopped: Paused. Nothing was printed.", false},
        {{}, "Destination \"Office\" is not accepting jobs.",
         "The printer \"Office\" did not take the print job: Destination \"Office\" is not accepting jobs. Nothing "
         "was printed.",
         true},
    };
    for (const Queue_Case& queue : cases) {
        SCOPED_TRACE(queue.message);
        // Each case gets printers of its own, so a queue state or refusal cannot leak into the
        // next one. The seam is declared after them and is thus undone before they are destroyed.
        platform::FakePrinters office(temp_path(""));
        platform::ScopedSeam<platform::Printers> seam(&office);
        office.set_printers({"Office"});
        office.set_queue_state("Office", queue.state);
        if (queue.refusal) office.refuse_jobs(*queue.refusal);
        print.Get_Printer_Page_Size();
        print.Opt_printer_Click(1);
        dialogs.answer_message(queue.message, platform::vbOK);
        bool drawn = false;
        EXPECT_EQ(Print_On_Target(print,
                                  [&](Twips_Canvas& page) {
                                      page.Print("Testing A,B,C");
                                      drawn = true;
                                  }),
                  queue.drawn);
        EXPECT_EQ(drawn, queue.drawn);
        // An answer left over would mean that the expected message was not shown.
        EXPECT_TRUE(dialogs.unanswered().empty());
        EXPECT_FALSE(The_Printer().Document_Open());
        // A path may be listed for a job that came to nothing; what counts is that no file is left
        // there.
        for (const std::string& job : office.jobs()) EXPECT_FALSE(std::filesystem::exists(job));
        EXPECT_TRUE(take_error_reports().empty());
    }
}

TEST_F(PrintOnTargetTest, TextLinesAllStartAtTheSameLeftEdge) {
    // Makes the preview page the target. Asking for the current target before one is chosen raises
    // an error.
    print.Handle_Preview();
    Twips_Canvas& page = print.Current_Print_Target().Canvas();
    page.CurrentX = 600;
    page.CurrentY = 300;
    const double line = page.Text_Height();
    // The text mixes both kinds of line break, and each must count as one break and put the next
    // line back at 600 twips, not at 0.
    Print_Text_Lines(page, "File name = a.qd2\r\nRead only  = False\nLast line\r\n");
    // Three lines, the last line break adding none.
    EXPECT_DOUBLE_EQ(page.CurrentY, 300 + 3 * line);
    const QImage image = Preview_Picture().Image();
    // Ink at the left edge of each line, none left of it.
    const auto ink_between = [&](double left_twips, double right_twips, double top_twips, double bottom_twips) {
        // Twips become pixels at 15 to the pixel. For 0 to 590 twips, x runs from 0 to 39, which
        // stops just short of pixel 40, where text at 600 twips begins. The first pixel that is
        // not white settles the answer.
        for (int x = static_cast<int>(left_twips / Twips_Per_Pixel); x < right_twips / Twips_Per_Pixel; ++x)
            for (int y = static_cast<int>(top_twips / Twips_Per_Pixel); y < bottom_twips / Twips_Per_Pixel; ++y)
                if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
        return false;
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(ink_between(600, 900, 300 + i * line, 300 + (i + 1) * line)) << "line " << i;
        EXPECT_FALSE(ink_between(0, 590, 300 + i * line, 300 + (i + 1) * line)) << "line " << i;
    }
    Preview_Picture().Release();
}

TEST_F(PrintOnTargetTest, APictureIsPrintedAtItsOwnSize) {
    print.Handle_Preview();
    // Width and height differ, so swapped sides would show up in the probes below.
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    Print_Picture(print.Current_Print_Target().Canvas(), picture, 1500, 750);
    const QImage page = Preview_Picture().Image();
    // 1500 twips = 100 pixels: the picture covers x 100 to 139 and y 50 to 69.
    EXPECT_EQ(page.pixelColor(100, 50), QColor(Qt::red));
    EXPECT_EQ(page.pixelColor(139, 69), QColor(Qt::red));
    // The probes outside stand two pixels past the last picture column, 139, and the last row, 69,
    // which leaves one pixel of play at the edge.
    EXPECT_EQ(page.pixelColor(141, 50), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(100, 71), QColor(Qt::white));
    Preview_Picture().Release();
}

}  // namespace
}  // namespace kv::test

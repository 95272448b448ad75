// Printing from the results window's menus, with the photo-finish window drawing the pictures, as
// the program connects the two windows: to a PDF printer and to the preview window.
#include "finish_window/Frm_kanot_2.h"
#include "finish_window/Picture_Box.h"
#include "platform/application_title.h"
#include "recording/cls_AVI_handler.h"
#include "results/Frm_results.h"
#include "results/print_surface.h"
#include "results/printout_texts.h"
#include "support/Form_LCS_preview.h"

#include "finish_window_test_fixture.h"
#include "heat_recordings.h"
#include "pdf_pages.h"
#include "platform_caption.h"

#include <QAction>
#include <QFile>
#include <QRadioButton>
#include <QSlider>

namespace kv::test {
namespace {

constexpr int Dpi = 72;

class PrintingWindowsTest : public FinishWindowTest {
protected:
    void SetUp() override {
        FinishWindowTest::SetUp();
        initialise_with_settings_file();
        printers.set_printers({"Office PDF"});
        recording.emplace();
        program.emplace(*recording);
        main_window = &program->finish_window;
        results_window = &program->results_window;
        // What the photo-finish window's start-up does for printing.
        program->print.Get_Printer_Page_Size();
        program->print.Set_Print_Margins();
    }
    void TearDown() override {
        program.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        recording.reset();
        FinishWindowTest::TearDown();
    }

    // Two boats tied on time, a third finisher and the three status codes.
    void open_heat() {
        Heat_Plan heat;
        heat.lanes = {{4, 41230, 900, 20}, {2, 41230, 300, 21}, {6, 42010, 950, 23},
                      {1, Status_DSQ, 400, 0}, {3, Status_DNS, 500, 0}, {5, Status_DNF, 600, 0}};
        heat.frames = 30;
        main_window->Open_Recording(Write_Heat_Recording(temp_path("heat.qd2"), heat));
        ASSERT_TRUE(recording->File_open());
        program->heat.Complete_Result_Array();
    }
    void choose_printer() {
        results_window->Opt_printer[1]->click();
        ASSERT_EQ(program->print.Print_Target, &The_Printer());
    }
    std::string last_pdf() {
        EXPECT_FALSE(printers.jobs().empty());
        return printers.jobs().empty() ? std::string() : printers.jobs().back();
    }
    // The share of pixels in a twips rectangle of the page that are not white.
    static double Inked(const QImage& page, const QRectF& twips) {
        const QRect area(Twips_Pixel(twips.left(), twips.top(), Dpi), Twips_Pixel(twips.right(), twips.bottom(), Dpi));
        int inked = 0, all = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x, ++all)
                if (page.pixelColor(x, y) != QColor(Qt::white)) ++inked;
        return all == 0 ? 0 : static_cast<double>(inked) / all;
    }

    std::optional<cls_AVI_handler> recording;
    std::optional<Program_Windows> program;
    Frm_kanot_2* main_window = nullptr;
    Frm_results* results_window = nullptr;
};

TEST_F(PrintingWindowsTest, PrintPictureSeriesPutsTheListAndTheFinishPicturesOnOnePage) {
    open_heat();
    choose_printer();
    results_window->item_print_series->trigger();

    const std::string pdf = last_pdf();
    const std::vector<std::string> lines = Pdf_Text_Lines(pdf);
    for (const char* line : {"Results for Heat: 12", "Place Lane Time Diff.", "4 1 Disqualified", "5 3 Did not start",
                             "6 5 Did not finish"})
        EXPECT_TRUE(Has_Line(lines, line)) << line;

    // Three finish pictures in the first row of the grid, none in the second.
    const Print_State& print = program->print;
    const double top = results_window->Model().Y_Pos_After_Results;
    const Series_Grid grid{10714, 3, 3401, 2551, 3571};
    const QImage page = Render_Pdf_Page(pdf, Dpi);
    ASSERT_FALSE(page.isNull());
    for (int column = 0; column < 3; ++column)
        EXPECT_GT(Inked(page, QRectF(print.Print_Margin_Left + column * grid.column_width + 100, top + 100,
                                     grid.picture_width - 200, grid.picture_height - 200)),
                  0.9)
            << column;
    EXPECT_EQ(Inked(page, QRectF(print.Print_Margin_Left + 100, top + grid.Row_Step() + 100, 3000, 2000)), 0.0);

    // The photo-finish window shows the first field afterwards, holding it as its picture.
    EXPECT_EQ(main_window->Slider_play->value(), main_window->Slider_play->minimum());
    EXPECT_FALSE(main_window->Picture_large->Picture().isNull());
}

TEST_F(PrintingWindowsTest, PrintSinglePictureShowsTheFieldInThePreviewWindow) {
    open_heat();
    main_window->Current_Event_Name("Regatta \xC3\x96rebro");  // the shared event name, "...Örebro"
    main_window->Slider_play->setValue(21);
    results_window->item_print->trigger();

    Form_LCS_preview& preview = program->print.Print_Preview_Window();
    EXPECT_TRUE(preview.isVisible());
    // The picture box's size at 15 twips the pixel, below the two lines, scaled to the window.
    const QImage shown = preview.Drawn_Image();
    const double scale = preview.ScaleWidth() / program->print.Page_Width / Twips_Per_Pixel;
    const QSize picture = main_window->Picture_large->size();
    const double x = program->print.Print_Margin_Left + 100 + picture.width() * 15.0 / 2;
    const double y = program->print.Page_Height * 0.5;
    EXPECT_NE(shown.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale)), QColor(Qt::white));
    EXPECT_EQ(main_window->Slider_play->value(), 21);
    EXPECT_EQ(platform::application_title(), "Regatta Orebro Heat 12 Single");
}

TEST_F(PrintingWindowsTest, PrintResultsAndThePrinterTestReachThePrinter) {
    open_heat();
    choose_printer();
    results_window->item_print_results->trigger();
    EXPECT_TRUE(Has_Line(Pdf_Text_Lines(last_pdf()), "Results for Heat: 12"));

    results_window->item_printer_test->trigger();
    const std::vector<std::string> lines = Pdf_Text_Lines(last_pdf());
    EXPECT_TRUE(Has_Line(lines, "Spring Regatta"));
    EXPECT_FALSE(Has_Line(lines, "Results for Heat: 12"));
}

// A print job names itself in the application title; the captions the window system shows stay
// the windows' own texts, whichever target the job went to.
TEST_F(PrintingWindowsTest, TheWindowSystemShowsTheWindowsOwnCaptionsAfterEveryPrintJob) {
    open_heat();
    main_window->show();
    results_window->show();
    const std::string main_caption = "Kelvaron file = " + temp_path("heat.qd2");
    const std::string job_title = " Heat: 12 Results";
    constexpr int Preview = 0, Printer = 1;
    for (const int target : {Printer, Preview, Printer, Preview}) {
        SCOPED_TRACE(target == Preview ? "preview job" : "printer job");
        results_window->Opt_printer[target]->click();
        results_window->item_print_results->trigger();
        if (target == Printer) {
            // The document carries the job's title; the application title is the program's again.
            EXPECT_TRUE(Pdf_Has_Title(last_pdf(), job_title));
            EXPECT_EQ(platform::application_title(), "Kelvaron");
        } else {
            EXPECT_EQ(platform::application_title(), job_title);
            EXPECT_EQ(Platform_Caption(program->print.Print_Preview_Window()), "Printer preview");
        }
        EXPECT_EQ(Platform_Caption(*main_window), main_caption);
        EXPECT_EQ(Platform_Caption(*results_window), "Kelvaron Results");
        // A caption given after the job as well.
        main_window->Model().Update_Form_Caption();
        EXPECT_EQ(Platform_Caption(*main_window), main_caption);
    }
}

TEST_F(PrintingWindowsTest, WithoutARecordingThePrintCommandsSayNoFileOpen) {
    for (QAction* item : {results_window->item_print_results, results_window->item_print, results_window->item_print_series}) {
        // The first use loads the results window, which chooses the preview.
        dialogs.answer_message("No file open!", platform::vbOK);
        item->trigger();
    }
    EXPECT_FALSE(Form_LCS_preview::exists() && program->print.Print_Preview_Window().isVisible());
    EXPECT_TRUE(printers.jobs().size() <= 2);  // the probes only; nothing printed
    for (const std::string& job : printers.jobs()) EXPECT_FALSE(QFile::exists(QString::fromStdString(job)));
}

}  // namespace
}  // namespace kv::test

// The printed page frame on the preview page and on a PDF printer: the frame, the product logo,
// the event name or logo, the file facts box, the footer and where the content starts.
#include "results/page_frame.h"

#include "platform/resources.h"
#include "recording/cls_AVI_handler.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/errors.h"
#include "support/font_fitting.h"
#include "support/globals.h"

#include "heat_recordings.h"
#include "pdf_pages.h"
#include "broken_printers.h"
#include "print_test_fixture.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPrinter>
#include <cmath>
#include <optional>

namespace kv::test {
namespace {

constexpr double A4_Height = 16834;
const QColor Grey{224, 224, 224};

// The darkest pixel within `radius` of `at`, by its lightness.
int Darkest_Near(const QImage& image, QPoint at, int radius = 2) {
    int darkest = 255;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p)) darkest = std::min(darkest, image.pixelColor(p).lightness());
        }
    return darkest;
}

// The text width and height of a name in bold Arial at `points`, in twips.
QSizeF Bold_Arial_Text(const std::string& text, int points) {
    QFont font("Liberation Sans");
    font.setBold(true);
    font.setPixelSize(points * 20);
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QString::fromStdString(text)), metrics.height()};
}

class PageFrameTest : public PrintTest {
protected:
    void SetUp() override {
        PrintTest::SetUp();
        initialise_with_settings_file();
        recording.emplace();
    }
    void TearDown() override {
        frame.reset();
        recording.reset();
        PrintTest::TearDown();
    }

    // A recording of the heat in `folder` (made inside the test's folder) is open, and the page
    // frame is drawn on the preview page of a program without a printer.
    void open(const std::string& event_name, const std::string& folder = "rec") {
        Heat_Plan heat;
        heat.event_name = event_name;
        QDir().mkpath(QString::fromStdString(temp_path(folder)));
        path = Write_Heat_Recording(temp_path(folder) + "/heat.qd2", heat);
        ASSERT_TRUE(recording->Open_File(path));
        print.Get_Printer_Page_Size();
        print.Set_Print_Margins();
        print.Handle_Preview();
        frame.emplace(print, *recording);
    }

    // The preview page as drawn, 15 twips to the pixel.
    static QImage page() { return Preview_Picture().Image(); }
    static QPoint px(double x, double y) { return {static_cast<int>(x / 15), static_cast<int>(y / 15)}; }

    // The printer is the target: a PDF printer.
    void use_pdf_printer() {
        printers.set_printers({"Office PDF"});
        print.Get_Printer_Page_Size();
        print.Set_Print_Margins();
        print.Opt_printer_Click(1);
    }

    // The band for the event name: from the left margin + 100 to 300 left of the product logo.
    double band_width() const {
        const int16_t logo_x = CInt(print.Print_Margin_Right - Product_Logo().width() * 15.0 - 100);
        return CInt(logo_x - (print.Print_Margin_Left + 300));
    }
    static QImage Product_Logo() { return platform::Load_Bitmap_Resource(Product_Logo_Resource); }

    std::optional<cls_AVI_handler> recording;
    std::optional<Page_Frame> frame;
    std::string path;
};

TEST_F(PageFrameTest, TheProductLogoIsABitmapOfTheProgram) {
    const QImage logo = Product_Logo();
    ASSERT_FALSE(logo.isNull());
    // Small enough to stand above the file facts box at 14 % of the page.
    EXPECT_LT(0.03 * A4_Height + logo.height() * 15.0, 0.14 * A4_Height);
    EXPECT_LT(logo.width() * 15.0, 11904 / 3.0);
}

TEST_F(PageFrameTest, OnThePreviewPageTheFrameLogoBandAndFactsBoxStandWhereTheLayoutPutsThem) {
    open("Spring Regatta");
    ASSERT_TRUE(frame->Print_Static_Content());
    const QImage drawn = page();
    // The frame along the margins of the A4 page: (595, 337) to (11309, 15992).
    for (const QPointF corner_side : {QPointF(595, 8000), QPointF(11309, 8000), QPointF(6000, 337), QPointF(6000, 15992)})
        EXPECT_LT(Darkest_Near(drawn, px(corner_side.x(), corner_side.y())), 60) << corner_side.x() << "," << corner_side.y();
    EXPECT_EQ(drawn.pixelColor(px(300, 8000)), QColor(Qt::white));  // outside the frame
    EXPECT_EQ(drawn.pixelColor(px(6000, 8000)), QColor(Qt::white));  // inside it, below the header

    // The product logo at its own size, its right edge 100 left of the right margin, at 3 % down.
    const QImage logo = Product_Logo();
    const double logo_x = CInt(11308.8 - logo.width() * 15.0 - 100);
    for (const QPoint spot : {QPoint(14, 17), QPoint(100, 53), QPoint(logo.width() - 10, 30)}) {
        const QColor expected = logo.pixelColor(spot);
        EXPECT_TRUE(Near_Colour(drawn.pixelColor(px(logo_x + spot.x() * 15 + 7, 505.02 + spot.y() * 15 + 7)), expected, 40))
            << spot.x() << "," << spot.y();
    }

    // The band of the event name: light grey where the name is not, from the left margin + 100.
    EXPECT_EQ(drawn.pixelColor(px(695.2 + band_width() - 60, 505.02 + 60)), Grey);
    EXPECT_EQ(drawn.pixelColor(px(695.2 - 60, 505.02 + 60)), QColor(Qt::white));
    // The file facts box: grey inside its outline, 100 left of the right margin, at 14 % down.
    EXPECT_EQ(drawn.pixelColor(px(11308.8 - 100 - 45, 2356.76 + 60)), Grey);
    // Its outline, one screen pixel wide, may fall across two pixels of the page: darker than the grey.
    EXPECT_LT(Darkest_Near(drawn, px(11308.8 - 100 - frame->Pict_temp.Width() + 1, 2356.76 + 300), 1), 170);
    EXPECT_EQ(drawn.pixelColor(px(11308.8 - 100 - 45, 2356.76 - 60)), QColor(Qt::white));

    // The content starts below the lower of the header and the box (the box counted from 12 %).
    const int16_t header_bottom = CInt(Bold_Arial_Text("Spring Regatta", 110).height() + 336.68 + 100);
    const int16_t facts_bottom = CInt(frame->Pict_temp.Height() + A4_Height * 0.12);
    EXPECT_EQ(print.Print_Table_Top, std::max(header_bottom, facts_bottom));
    // Without a printer there is no footer.
    EXPECT_EQ(print.Print_Footer, "");
}

TEST_F(PageFrameTest, TheEventNameTakesTheLargestEvenSizeAtWhichItAndXxxFitTheBand) {
    const std::string long_name = "Lake Kelvaron Spring Regatta";
    open(long_name);
    use_pdf_printer();
    ASSERT_TRUE(frame->Print_Static_Content());
    print.Printer_End();

    const double band = band_width();
    const int16_t expected = Fitting_Font_Size(band, [&](int16_t size) { return Bold_Arial_Text(long_name + "xxx", size).width(); });
    ASSERT_LT(expected, 110);
    EXPECT_LT(Bold_Arial_Text(long_name + "xxx", expected).width(), band);
    EXPECT_GE(Bold_Arial_Text(long_name + "xxx", expected + 2).width(), band);

    // On the page: the name's first word at the band's left, as high as its size makes it.
    ASSERT_FALSE(printers.jobs().empty());
    std::optional<Pdf_Word> first;
    for (const Pdf_Word& word : Pdf_Words(printers.jobs().back()))
        if (word.text == "Lake") first = word;
    ASSERT_TRUE(first.has_value());
    const double points = (first->y_max - first->y_min) / 1.117;  // the font's ascent and descent
    EXPECT_NEAR(points, expected, 1.0);
    EXPECT_NEAR(first->x_min * 20, print.Print_Margin_Left + 100, 40);
}

TEST_F(PageFrameTest, AShortEventNameIsDrawnAt110Points) {
    open("K1");
    use_pdf_printer();
    ASSERT_TRUE(frame->Print_Static_Content());
    print.Printer_End();
    std::optional<Pdf_Word> name;
    for (const Pdf_Word& word : Pdf_Words(printers.jobs().back()))
        if (word.text == "K1") name = word;
    ASSERT_TRUE(name.has_value());
    EXPECT_NEAR((name->y_max - name->y_min) / 1.117, 110, 1.5);
}

TEST_F(PageFrameTest, AnEventLogoNarrowerThanTheBandIsPrintedAtItsOwnSize) {
    open("Spring Regatta");
    QImage logo(100, 50, QImage::Format_RGB32);
    logo.fill(Qt::red);
    print.Event_Logo_Path = temp_path("event.png");
    ASSERT_TRUE(logo.save(QString::fromStdString(print.Event_Logo_Path)));
    print.Event_Logo_Loaded = true;
    ASSERT_TRUE(frame->Print_Static_Content());

    const QImage drawn = page();
    EXPECT_TRUE(Near_Colour(drawn.pixelColor(px(695.2 + 1500 - 40, 505.02 + 750 - 40)), Qt::red, 24));
    EXPECT_EQ(drawn.pixelColor(px(695.2 + 1500 + 60, 505.02 + 300)), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(px(695.2 + 300, 505.02 + 750 + 60)), QColor(Qt::white));
    // A 750-twip logo ends above the file facts box: the box decides where the content starts.
    EXPECT_EQ(print.Print_Table_Top, CInt(frame->Pict_temp.Height() + A4_Height * 0.12));
}

TEST_F(PageFrameTest, AWiderEventLogoIsScaledToTheBandButTheHeaderCountsItsOwnHeight) {
    open("Spring Regatta");
    QImage logo(1000, 250, QImage::Format_RGB32);  // 15000 x 3750 twips
    logo.fill(Qt::red);
    print.Event_Logo_Path = temp_path("event.png");
    ASSERT_TRUE(logo.save(QString::fromStdString(print.Event_Logo_Path)));
    print.Event_Logo_Loaded = true;
    ASSERT_TRUE(frame->Print_Static_Content());

    const double band = band_width();
    const double scaled_height = 3750 * band / 15000;
    const QImage drawn = page();
    EXPECT_TRUE(Near_Colour(drawn.pixelColor(px(695.2 + band - 40, 505.02 + scaled_height - 40)), Qt::red, 24));
    EXPECT_EQ(drawn.pixelColor(px(695.2 + band + 60, 505.02 + 100)), QColor(Qt::white));
    EXPECT_EQ(drawn.pixelColor(px(695.2 + 100, 505.02 + scaled_height + 60)), QColor(Qt::white));
    EXPECT_EQ(print.Print_Table_Top, CInt(3750 + 336.68 + 100));
}

TEST_F(PageFrameTest, AnEventLogoThatIsNoPictureIsReportedAndStopsThePrintout) {
    open("Spring Regatta");
    print.Event_Logo_Path = temp_path("event.png");
    Write_File_Bytes(print.Event_Logo_Path, "not a picture");
    print.Event_Logo_Loaded = true;
    EXPECT_FALSE(frame->Print_Static_Content());
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Print_Static_Content of Form Frm_results"), std::string::npos);
    EXPECT_NE(reports[0].find("481"), std::string::npos);
}

TEST_F(PageFrameTest, APrinterThatFailsShowsPrinterError) {
    open("Spring Regatta");
    Broken_Printers broken;
    platform::ScopedSeam<platform::Printers> seam(&broken);
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    ASSERT_TRUE(print.Current_Print_Target().Is_Printer());
    dialogs.answer_message("Printer error", platform::vbOK);
    EXPECT_FALSE(frame->Print_Static_Content());
    EXPECT_TRUE(take_error_reports().empty());
}

TEST_F(PageFrameTest, OnAPdfPrinterTheFrameAndTheFileFactsLandOnThePage) {
    // A path longer than 60 characters with "Filename = " before it: two lines in the box.
    open("Spring Regatta", "a_folder_with_a_rather_long_name_for_the_heat_recordings");
    use_pdf_printer();
    Saved_App_Title = "Kelvaron";
    ASSERT_TRUE(frame->Print_Static_Content());
    print.Printer_End();
    ASSERT_FALSE(printers.jobs().empty());
    const std::string pdf = printers.jobs().back();

    const std::string first = ("Filename = " + path).substr(0, 60);
    const std::string second = ("Filename = " + path).substr(60);
    const std::vector<std::string> lines = Pdf_Text_Lines(pdf);
    EXPECT_TRUE(Has_Line(lines, first));
    EXPECT_TRUE(Has_Line(lines, second));
    EXPECT_TRUE(Has_Line(lines, "File_written at: " + recording->Capture_time()));
    bool camera_line = false, footer = false;
    for (const std::string& line : lines) {
        camera_line = camera_line || line.rfind("Camera time: ", 0) == 0;
        footer = footer || line.rfind("Printed by Kelvaron at: ", 0) == 0;
    }
    EXPECT_TRUE(camera_line);
    EXPECT_TRUE(footer);
    EXPECT_NE(print.Print_Footer.find(" /Printer: Office PDF"), std::string::npos);

    constexpr int dpi = 96;
    const QImage drawn = Render_Pdf_Page(pdf, dpi);
    ASSERT_FALSE(drawn.isNull());
    const double left = print.Print_Margin_Left, right = print.Print_Margin_Right;
    const double top = print.Print_Margin_Top, bottom = print.Print_Margin_Bottom;
    EXPECT_LT(Darkest_Near(drawn, Twips_Pixel(left, 8000, dpi)), 60);
    EXPECT_LT(Darkest_Near(drawn, Twips_Pixel(right, 8000, dpi)), 60);
    EXPECT_LT(Darkest_Near(drawn, Twips_Pixel(6000, top, dpi)), 60);
    EXPECT_LT(Darkest_Near(drawn, Twips_Pixel(6000, bottom, dpi)), 60);
    EXPECT_EQ(drawn.pixelColor(Twips_Pixel(6000, 8000, dpi)), QColor(Qt::white));
    const double height = print.Page_Height;
    EXPECT_EQ(drawn.pixelColor(Twips_Pixel(right - 100 - 45, height * 0.14 + 60, dpi)), Grey);
    const QImage logo = Product_Logo();
    const double logo_x = CInt(right - logo.width() * 15.0 - 100);
    EXPECT_TRUE(Near_Colour(drawn.pixelColor(Twips_Pixel(logo_x + 14 * 15 + 7, height * 0.03 + 17 * 15 + 7, dpi)),
                     logo.pixelColor(14, 17), 40));
}

}  // namespace
}  // namespace kv::test

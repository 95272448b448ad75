// The results window's printouts through its logic: the guard that a recording is open, the
// result list, the picture series and the single picture, on a PDF printer and on the preview,
// and what happens to a job that fails half-way.
#include "results/Frm_results_Model.h"

#include "heat/result_codes.h"
#include "platform/application_title.h"
#include "results/print_state.h"
#include "results/print_surface.h"
#include "support/Form_LCS_preview.h"
#include "support/globals.h"

#include "broken_printers.h"
#include "pdf_pages.h"
#include "results_window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QTimer>
#include <QWidget>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr int Dpi = 72;  // one pixel of the rendered page to the point: 20 twips

// The heat's places are the test's to set; the printed list takes them from the heat, whatever
// the window shows.
class No_Rows_Window final : public Heat_Results_Window {
public:
    // With no rows on the window, whatever appears in a printed list must have come from the
    // heat's places.
    int16_t Shown_Row_Count() override { return 0; }
    void Show_Row(int16_t, const Result_Row&) override {}
    void Set_Heat_Label(const std::string&) override {}
    void Set_Capture_Time_Label(const std::string&) override {}
    void Clear_Results() override {}
    void Display_Compensate_Mill() override {}
};

// The height of a printed line in twips.
double Line_Height(const char* family, int points) {
    // The canvas counts in twips, 20 to the point, so the font's pixel size is its points times
    // 20: 16 points become 320, and the height comes out in twips.
    QFont font(family);
    font.setPixelSize(points * 20);
    return QFontMetricsF(font).height();
}

class PrintoutsTest : public ResultsWindowTest {
protected:
    // The heat is built before the model, which is given a reference to it. Both need the
    // recording and windows that the base fixture sets up, hence the optional members filled here.
    void SetUp() override {
        ResultsWindowTest::SetUp();
        heat_.emplace(recording(), lane_marks, main_window, rows_window);
        model_.emplace(window, recording(), print, *heat_, main_window);
        window.rows.assign(12, Result_Row{});
        Saved_App_Title = "Kelvaron";
    }
    void TearDown() override {
        // Taken down in reverse: the model refers to the heat, and both refer to what the base
        // fixture owns.
        model_.reset();
        heat_.reset();
        ResultsWindowTest::TearDown();
    }

    Frm_results_Model& model() { return *model_; }
    Heat_Results& heat() { return *heat_; }

    // A recording is open and its heat ranked; the print state is the program's after its
    // start-up.
    void open_heat() {
        // The recording must be open before its heat can be ranked from it.
        open_recording();
        Rank_From_File(heat());
        start_printing();
    }
    void start_printing() {
        // The margins follow from the page size, so it is read first. The preview page then
        // becomes the target, and tests that want paper call use_pdf_printer afterwards.
        print.Get_Printer_Page_Size();
        print.Set_Print_Margins();
        print.Handle_Preview();
    }
    // The printer is the target: a PDF printer.
    void use_pdf_printer() {
        printers.set_printers({"Office PDF"});
        // The printer may have another page size than the built-in one, so size and margins are
        // both worked out again before it is made the target.
        print.Get_Printer_Page_Size();
        print.Set_Print_Margins();
        print.Opt_printer_Click(1);
    }
    // The heat's places: the goal field of each timed place, then places with `status`; place
    // p holds lane p - 1.
    void set_places(const std::vector<int32_t>& goal_fields, int32_t status = No_Time) {
        // Earlier places are wiped first, so a test can call this more than once and get only what
        // it asks for.
        heat().Lane_all_Heats_Array_Initalize();
        int32_t place = 1;
        for (int32_t goal : goal_fields) {
            // Times are in thousandths of a second and rise by a tenth with each place: place 1
            // gets 40100, place 3 gets 40300, printed as 00:40,30 with a difference of +0,20.
            heat().Place_Results(place).Result_Time = 40000 + place * 100;
            heat().Place_Results(place).Goal_Field = static_cast<int16_t>(goal);
            ++place;
        }
        // Fills from the first place without a goal field up to 16. With three goal fields, places
        // 4 to 16 get the status.
        for (; place <= 16; ++place) heat().Place_Results(place).Result_Time = status;
        for (place = 1; place <= 16; ++place) heat().Place_Results(place).Lane = static_cast<int16_t>(place - 1);
    }
    // The heat lists these lanes with their result times, in this order, and no more.
    void list_places(const std::vector<std::pair<int16_t, int32_t>>& places) {
        heat().Lane_all_Heats_Array_Initalize();
        int32_t place = 1;
        for (const auto& [lane, time] : places) heat().Place_Results(place++) = {lane, time, 0, 0};
    }
    std::string last_pdf() {
        // A missing job fails the test but does not end it, so an empty path is returned; taking
        // the last element of an empty list would be undefined.
        EXPECT_FALSE(printers.jobs().empty());
        return printers.jobs().empty() ? std::string() : printers.jobs().back();
    }
    int count_calls(const std::string& call) const {
        return static_cast<int>(std::count(main_calls.begin(), main_calls.end(), call));
    }
    // Where the list printed below the page frame ends: the title, four empty lines, the
    // header, the rows, and 300 twips.
    double list_end(int rows) const {
        // The title is one line of 16 points, the empty lines are of 12, and the header counts as
        // one more row of 15, so a list without rows still has one such line.
        return print.Print_Table_Top + Line_Height("Liberation Sans", 16) + 4 * Line_Height("Liberation Sans", 12) +
               (1 + rows) * Line_Height("Liberation Mono", 15) + 300;
    }

    Recording_Results_View window;
    No_Rows_Window rows_window;

private:
    // Declared after the windows they refer to, so they would also be destroyed before them.
    std::optional<Heat_Results> heat_;
    std::optional<Frm_results_Model> model_;
};

TEST_F(PrintoutsTest, EveryPrintCommandWithoutARecordingSaysNoFileOpenAndPrintsNothing) {
    start_printing();
    use_pdf_printer();
    // Member function pointers let one loop run the three commands through the same checks.
    const std::pair<const char*, void (Frm_results_Model::*)()> commands[] = {
        {"Print results", &Frm_results_Model::item_print_results_Click},
        {"Print single picture", &Frm_results_Model::item_print_Click},
        {"Print picture series", &Frm_results_Model::item_print_series_Click},
    };
    for (const auto& [name, command] : commands) {
        dialogs.answer_message("No file open!", platform::vbOK);
        (model().*command)();
        EXPECT_TRUE(dialogs.unexpected().empty()) << name;
        EXPECT_FALSE(The_Printer().Document_Open()) << name;
        // A listed path is allowed as long as no file stands there.
        for (const std::string& job : printers.jobs()) EXPECT_FALSE(QFile::exists(QString::fromStdString(job))) << name;
        EXPECT_TRUE(main_calls.empty()) << name;
    }
    // The refused commands leave the chosen target as it was.
    EXPECT_EQ(print.Print_Target, &The_Printer());
    // The guard is now called directly; it shows the message itself, so it needs an answer of its
    // own.
    dialogs.answer_message("No file open!", platform::vbOK);
    EXPECT_FALSE(model().Check_File_Open());
    EXPECT_TRUE(take_error_reports().empty());
}

TEST_F(PrintoutsTest, TheResultListPrintsThePlacedBoatsAsTheRowsShowThemWithStatusWordsInCourierColumns) {
    open_heat();
    use_pdf_printer();
    // The letter is written as its UTF-8 bytes, which keeps the test independent of the source
    // file's encoding.
    main_window.event_name = "\xC3\x85re Kanotfestival";  // "Åre ..."
    // The second time is 750 thousandths behind the first, printed as +0,75. A status takes the
    // place of both time and difference.
    list_places({{4, 62350}, {15, 63100}, {1, Status_DSQ}, {3, Status_DNF}, {5, Status_DNS}});
    model().item_print_results_Click();

    const std::string pdf = last_pdf();
    const std::vector<std::string> lines = Pdf_Text_Lines(pdf);
    for (const char* line : {"Results for Heat: 12", "Place Lane Time Diff.", "1 4 01:02,35 +0,00",
                             "2 15 01:03,10 +0,75", "3 1 Disqualified", "4 3 Did not finish", "5 5 Did not start"})
        EXPECT_TRUE(Has_Line(lines, line)) << line;
    // The job carries the event name with its Swedish letters folded; the page does not show it.
    EXPECT_THAT(lines, Not(Contains(::testing::HasSubstr("Kanotfestival"))));
    EXPECT_TRUE(Pdf_Has_Title(pdf, "Are Kanotfestival Heat: 12 Results"));
    EXPECT_EQ(platform::application_title(), "Kelvaron");

    // Courier New: every character one column wide, the rows under the header's words.
    const double left = print.Print_Margin_Left / 20, column = 15 * 0.6;
    std::map<std::string, double> x_of;
    // A word that occurs more than once keeps its first position, because emplace does not
    // overwrite. The words checked below are chosen with that in mind.
    for (const Pdf_Word& word : Pdf_Words(pdf)) x_of.emplace(word.text, word.x_min);
    EXPECT_NEAR(x_of["Place"], left, 0.5);
    EXPECT_NEAR(x_of["Lane"], left + 6 * column, 0.5);
    EXPECT_NEAR(x_of["Disqualified"], left + 13 * column, 0.5);
    // Numbers are set flush right: the place takes 4 characters and the lane 6, so a lane of two
    // digits starts after 8. A status starts after 13, which is 4 + 6 and three blanks.
    EXPECT_NEAR(x_of["15"], left + 8 * column, 0.5);
    EXPECT_NEAR(model().Y_Pos_After_Results, list_end(5), 1.0);
}

TEST_F(PrintoutsTest, WithoutFilledRowsTheListIsTheTitleAndTheHeader) {
    open_heat();
    use_pdf_printer();
    // Nothing is placed beforehand, so the list ends one header line and 300 twips below the empty
    // lines.
    model().Handle_Print_results();
    const std::vector<std::string> lines = Pdf_Text_Lines(last_pdf());
    EXPECT_TRUE(Has_Line(lines, "Results for Heat: 12"));
    EXPECT_TRUE(Has_Line(lines, "Place Lane Time Diff."));
    EXPECT_NEAR(model().Y_Pos_After_Results, list_end(0), 1.0);
}

TEST_F(PrintoutsTest, APreviewJobShowsThePageInThePreviewWindowAndKeepsItsTitle) {
    open_heat();
    list_places({{4, 62350}});
    model().item_print_results_Click();
    Form_LCS_preview& preview = print.Print_Preview_Window();
    EXPECT_TRUE(preview.isVisible());
    const QImage shown = preview.Drawn_Image();
    const double scale = preview.ScaleWidth() / print.Page_Width;  // the page scaled to the window
    int dark = 255;
    for (int dx = -2; dx <= 2; ++dx)
        dark = std::min(dark, shown.pixelColor(static_cast<int>(595 * scale / 15) + dx, shown.height() / 2).lightness());
    EXPECT_LT(dark, 160);  // the frame's left side
    EXPECT_EQ(platform::application_title(), "Shared event Heat: 12 Results");
    EXPECT_EQ(Preview_Picture().Image().pixelColor(40, 500), QColor(Qt::white));  // ready for the next job
}

TEST_F(PrintoutsTest, ThePictureSeriesPrintsEachPlacedBoatsFinishFieldInPlaceOrder) {
    open_heat();
    use_pdf_printer();
    // The goal fields are out of numerical order on purpose: pictures sorted by field instead of
    // by place would be noticed.
    set_places({21, 20, 23}, Status_DSQ);
    // The clock's total is noted first, so only the sleep asked for by this job is counted.
    const uint64_t slept = clock.slept();
    model().Print_Results(true);

    // For each boat the old picture is cleared and the slider moved before the place is written
    // and the window refreshed; only then is the picture taken. Another order could print the
    // previous boat's field or lack its place. Afterwards the slider goes back to field 0.
    const std::vector<std::string> expected_calls = {
        "Clear_Field_Picture", "Set_Slider_Value(21)", "Slider_play_Scroll", "Print_Place_string(1)", "P_Large_refresh",
        "Take_Field_Picture",  "Clear_Field_Picture", "Set_Slider_Value(20)", "Slider_play_Scroll",
        "Print_Place_string(2)", "P_Large_refresh",  "Take_Field_Picture", "Clear_Field_Picture",
        "Set_Slider_Value(23)", "Slider_play_Scroll", "Print_Place_string(3)", "P_Large_refresh",
        "Take_Field_Picture",  "Set_Slider_Value(0)", "Slider_play_Scroll"};
    EXPECT_EQ(main_calls, expected_calls);
    EXPECT_GE(clock.slept() - slept, 300u);

    // Three columns of 3401 x 2551 twips, 3571 apart, from below the list.
    const QImage page = Render_Pdf_Page(last_pdf(), Dpi);
    ASSERT_FALSE(page.isNull());
    const double top = model().Y_Pos_After_Results, left = print.Print_Margin_Left;
    EXPECT_NEAR(top, list_end(16), 1.0);  // three times and thirteen DSQ
    const int32_t goals[] = {21, 20, 23};
    for (int column = 0; column < 3; ++column) {
        // Columns are 3571 twips apart and pictures 3401 wide, which leaves a gap of 170. The
        // third picture therefore starts 7142 twips right of the margin.
        const double x = left + column * 3571;
        // Each field has a colour of its own, so a probe tells which picture landed there. The
        // probes stand 60 twips, three rendered pixels, inside opposite corners, which also proves
        // the size.
        EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 60, top + 60, Dpi)), Logging_Main_Window::Field_Colour(goals[column])))
            << column;
        EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 3401 - 60, top + 2551 - 60, Dpi)),
                         Logging_Main_Window::Field_Colour(goals[column])))
            << column;
        // Sixty twips past the picture lies in the gap, so a picture printed too wide would colour
        // it.
        EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 3401 + 60, top + 1000, Dpi)), QColor(Qt::white)) << column;
    }
    EXPECT_EQ(page.pixelColor(Twips_Pixel(left + 1000, top + 2551 + 60, Dpi)), QColor(Qt::white));
    const std::vector<std::string> lines = Pdf_Text_Lines(last_pdf());
    EXPECT_TRUE(Has_Line(lines, "3 2 00:40,30 +0,20"));
}

TEST_F(PrintoutsTest, NinePlacedBoatsTakeFiveColumnsOfPicturesThatDoNotOverlap) {
    open_heat();
    use_pdf_printer();
    set_places({11, 12, 13, 14, 15, 16, 17, 18, 19});
    model().Print_Results(true);
    EXPECT_EQ(count_calls("Take_Field_Picture"), 9);

    // 2041 x 1531 twips, 2143 apart, rows 1607.55 apart: a gap to the right of each picture.
    const QImage page = Render_Pdf_Page(last_pdf(), Dpi);
    const double top = model().Y_Pos_After_Results, left = print.Print_Margin_Left;
    for (int place = 1; place <= 9; ++place) {
        // Places count from 1, so one is taken off first. Place 7 gives 6, which is row 1 and
        // column 1, the second picture of the second row.
        const int row = (place - 1) / 5, column = (place - 1) % 5;
        const double x = left + column * 2143, y = top + row * 1607.55;
        // Place 1 has goal field 11 and place 9 has 19, hence 10 plus the place.
        const QColor colour = Logging_Main_Window::Field_Colour(10 + place);
        // The upper right and lower left corners are the ones a neighbouring picture would cover
        // if columns or rows were too close.
        EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 2041 - 40, y + 40, Dpi)), colour)) << place;
        EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 40, y + 1531 - 40, Dpi)), colour)) << place;
        // The gap is 2143 - 2041 = 102 twips, and the probe falls in the middle of it.
        EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 2041 + 50, y + 700, Dpi)), QColor(Qt::white)) << place;
    }
}

TEST_F(PrintoutsTest, SixteenPlacedBoatsPrintFifteenPicturesAndAStatusEndsTheSeries) {
    open_heat();
    use_pdf_printer();
    std::vector<int32_t> sixteen;
    for (int32_t goal = 1; goal <= 16; ++goal) sixteen.push_back(goal);
    set_places(sixteen);
    model().Print_Results(true);
    // All sixteen places have a time, yet the series stops after fifteen. The sixteenth boat
    // appears in the list only.
    EXPECT_EQ(count_calls("Take_Field_Picture"), 15);
    EXPECT_THAT(main_calls, Contains("Print_Place_string(15)"));
    EXPECT_THAT(main_calls, Not(Contains("Print_Place_string(16)")));

    // The recorded calls add up over jobs, so they are cleared before the second count.
    main_calls.clear();
    set_places({5, 6}, Status_DNF);
    model().Print_Results(true);
    // Places 3 to 16 hold a status. The first of them ends the series, so the two timed boats are
    // all that is pictured.
    EXPECT_EQ(count_calls("Take_Field_Picture"), 2);
}

TEST_F(PrintoutsTest, WithoutAPlacedBoatTheSeriesPrintsNoPictureAndShowsFieldZero) {
    open_heat();
    // The very first place holds a status, so the loop ends before any picture. The slider is
    // still put back to field 0, and the job is shown in the preview with its list alone.
    set_places({}, Status_DSQ);
    model().Print_Results(true);
    EXPECT_EQ(main_calls, (std::vector<std::string>{"Set_Slider_Value(0)", "Slider_play_Scroll"}));
    EXPECT_TRUE(print.Print_Preview_Window().isVisible());
}

TEST_F(PrintoutsTest, TheSinglePictureStandsBelowTheHeatAndItsFieldNumberAtScreenSize) {
    open_heat();
    use_pdf_printer();
    main_window.slider_value = 37;
    model().item_print_Click();
    // The picture is the one already on the window: the slider is not moved and no place is
    // written, unlike in the series.
    EXPECT_EQ(main_calls, (std::vector<std::string>{"Take_Field_Picture"}));

    const std::string pdf = last_pdf();
    const std::vector<std::string> lines = Pdf_Text_Lines(pdf);
    EXPECT_TRUE(Has_Line(lines, "Heat = 12"));
    EXPECT_TRUE(Has_Line(lines, "Video field no: 37"));
    EXPECT_TRUE(Pdf_Has_Title(pdf, "Shared event Heat 12 Single"));

    // 720 x 576 pixels at 15 twips each, below the two lines and an empty one.
    const double x = print.Print_Margin_Left + 100;
    const double y = print.Print_Table_Top + 3 * Line_Height("Liberation Sans", 16);
    const QImage page = Render_Pdf_Page(pdf, Dpi);
    const QColor colour = Logging_Main_Window::Field_Colour(37);
    EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 40, y + 40, Dpi)), colour));
    // At 15 twips to the pixel, 720 x 576 pixels make 10800 x 8640 twips. The lower right corner
    // proves that the picture is neither scaled nor cut off.
    EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 10800 - 40, y + 8640 - 40, Dpi)), colour));
    EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 10800 + 60, y + 4000, Dpi)), QColor(Qt::white));
    // Just above the picture is the empty line, which must stay white.
    EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 4000, y - 60, Dpi)), QColor(Qt::white));
}

TEST_F(PrintoutsTest, ATurnedSinglePictureIsPrintedUpright) {
    open_heat();
    use_pdf_printer();
    // Sides are swapped compared with the usual picture, as for a turned camera image.
    main_window.field_picture_size = QSize(576, 720);
    model().item_print_Click();
    const QImage page = Render_Pdf_Page(last_pdf(), Dpi);
    const QColor colour = Logging_Main_Window::Field_Colour(0);
    const double x = print.Print_Margin_Left + 100;
    const double y = print.Print_Table_Top + 3 * Line_Height("Liberation Sans", 16);
    // 8640 x 10800 twips.
    EXPECT_TRUE(Near_Colour(page.pixelColor(Twips_Pixel(x + 8640 - 40, y + 10800 - 40, Dpi)), colour));
    EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 8640 + 60, y + 10800 - 40, Dpi)), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(Twips_Pixel(x + 4000, y + 10800 + 60, Dpi)), QColor(Qt::white));
}

TEST_F(PrintoutsTest, ASeriesThatFailsIsReportedAndItsPageNeverReachesThePrinter) {
    open_heat();
    use_pdf_printer();
    set_places({21, 20});
    // The failure comes while the first picture is taken, when the page has already been begun and
    // the list drawn on it.
    main_window.fail_taking_picture = true;
    model().Print_Results(true);
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("Print_Series of Form frm_kanot_2"), std::string::npos);
    EXPECT_FALSE(The_Printer().Document_Open());
    for (const std::string& job : printers.jobs()) EXPECT_FALSE(QFile::exists(QString::fromStdString(job)));
    // The title is restored on the failing path too; otherwise the program would go on under the
    // job's name.
    EXPECT_EQ(platform::application_title(), "Kelvaron");

    // The next job's page is its own.
    main_window.fail_taking_picture = false;
    main_window.slider_value = 37;
    // A good job straight afterwards shows that the list drawn by the failed one was discarded and
    // not carried onto the next page.
    model().Handle_Print_Single();
    const std::vector<std::string> lines = Pdf_Text_Lines(last_pdf());
    EXPECT_TRUE(Has_Line(lines, "Heat = 12"));
    EXPECT_FALSE(Has_Line(lines, "Results for Heat: 12"));
}

TEST_F(PrintoutsTest, AFailedPreviewJobLeavesThePreviewPageBlankAndTheWindowAsItWas) {
    open_heat();
    main_window.fail_taking_picture = true;
    // No printer is chosen, so the job draws on the preview page that open_heat made the target.
    model().PrintSingle();
    const std::vector<std::string> reports = take_error_reports();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("PrintSingle of Form frm_kanot_2"), std::string::npos);
    EXPECT_FALSE(print.Print_Preview_Window().isVisible());
    const QImage blank = Preview_Picture().Image();
    // Column 39 and row 533 lie on the frame's left side, at 595 twips, so ink left by the failed
    // job would be found here.
    EXPECT_EQ(blank.pixelColor(595 / 15, 8000 / 15), QColor(Qt::white));  // no frame left
    // A preview job that succeeds keeps its title; one that fails gives the program's title back.
    EXPECT_EQ(platform::application_title(), "Kelvaron");
}

TEST_F(PrintoutsTest, APrinterErrorAtThePageFrameStopsTheListAndTheJob) {
    open_heat();
    Broken_Printers broken;
    platform::ScopedSeam<platform::Printers> seam(&broken);
    // The page size is read with the failing printer in place, so that it is counted and can be
    // chosen. The error then comes when the page frame is drawn.
    print.Get_Printer_Page_Size();
    print.Opt_printer_Click(1);
    dialogs.answer_message("Printer error", platform::vbOK);
    model().Handle_Print_results();
    // The position is set once the list has been printed, so 0 means that the list was not
    // reached.
    EXPECT_EQ(model().Y_Pos_After_Results, 0);
    EXPECT_FALSE(The_Printer().Document_Open());
    EXPECT_EQ(platform::application_title(), "Kelvaron");
    // The operator has already been told by the message, so the error is not reported a second
    // time.
    EXPECT_TRUE(take_error_reports().empty());
}

// Before any printout draws for the printer, its queue is asked: one that does not accept jobs or
// is stopped is said, naming the printer and the queue's reason, and nothing is drawn (the window
// keeps its field), nothing reaches the printer and the title is the program's again.
TEST_F(PrintoutsTest, APrinterQueueThatTakesNoJobsIsSaidBeforeAnyPrintoutDraws) {
    struct Queue_Case {
        platform::Queue_State state;
        std::string message;
    };
    // The third state both refuses jobs and is stopped. The refusal is the one named, so it is
    // looked at before the stop.
    const Queue_Case queues[] = {
        {{false, false, "Paper tray being refilled"},
         "The printer \"Office PDF\" does not accept jobs: Paper tray being refilled. Nothing was printed."},
        {{true, true, "Toner empty"}, "The printer \"Office PDF\" is stopped: Toner empty. Nothing was printed."},
        {{false, true, ""}, "The printer \"Office PDF\" does not accept jobs. Nothing was printed."},
    };
    const std::pair<const char*, void (Frm_results_Model::*)()> printouts[] = {
        {"Print results", &Frm_results_Model::item_print_results_Click},
        {"Print single picture", &Frm_results_Model::item_print_Click},
        {"Print picture series", &Frm_results_Model::item_print_series_Click},
        {"Printer test", &Frm_results_Model::item_printer_test_Click},
    };
    open_heat();
    use_pdf_printer();
    // Two timed boats give the series something to picture, so the absence of calls is due to the
    // queue and not to an empty heat.
    set_places({21, 20});
    for (const Queue_Case& queue : queues) {
        printers.set_queue_state("Office PDF", queue.state);
        for (const auto& [name, printout] : printouts) {
            SCOPED_TRACE(std::string(name) + ": " + queue.message);
            // Cleared each round, so that calls found below belong to this printout alone.
            main_calls.clear();
            dialogs.answer_message(queue.message, platform::vbOK);
            (model().*printout)();
            EXPECT_TRUE(dialogs.unanswered().empty());
            EXPECT_TRUE(dialogs.unexpected().empty());
            EXPECT_TRUE(main_calls.empty());
            EXPECT_FALSE(The_Printer().Document_Open());
            for (const std::string& job : printers.jobs()) EXPECT_FALSE(QFile::exists(QString::fromStdString(job)));
            EXPECT_EQ(platform::application_title(), "Kelvaron");
            EXPECT_TRUE(take_error_reports().empty());
        }
    }
    // A queue that takes jobs again gets them.
    printers.set_queue_state("Office PDF", {});
    model().item_print_results_Click();
    EXPECT_TRUE(Has_Line(Pdf_Text_Lines(last_pdf()), "Results for Heat: 12"));
}

// Qt's print engine says nothing when the queue refuses the job it hands over: the queue's answer
// is asked for and a refusal said; no page stays for the next job.
TEST_F(PrintoutsTest, AJobThePrinterQueueDidNotTakeIsSaid) {
    open_heat();
    use_pdf_printer();
    // The queue's state still says that it accepts jobs, so the check before drawing passes. The
    // refusal comes only when the finished job is handed over.
    printers.refuse_jobs("Destination \"Office PDF\" is not accepting jobs.");
    dialogs.answer_message("The printer \"Office PDF\" did not take the print job: Destination \"Office PDF\" is not "
                           "accepting jobs. Nothing was printed.",
                           platform::vbOK);
    model().item_print_results_Click();
    EXPECT_TRUE(dialogs.unanswered().empty());
    EXPECT_FALSE(The_Printer().Document_Open());
    for (const std::string& job : printers.jobs()) EXPECT_FALSE(QFile::exists(QString::fromStdString(job)));
    // A refused job is the operator's matter and is told by message; it must not also count as a
    // program error.
    EXPECT_TRUE(take_error_reports().empty());
}

TEST_F(PrintoutsTest, ThePrinterTestPrintsThePageFrameOnly) {
    open_heat();
    use_pdf_printer();
    // The printer test brings no title of its own, so the document is named after whatever the
    // application title is at that moment.
    platform::set_application_title("Kelvaron");
    model().item_printer_test_Click();
    const std::vector<std::string> lines = Pdf_Text_Lines(last_pdf());
    // This line belongs to the page frame, so its presence shows that the frame was drawn although
    // no list follows.
    EXPECT_TRUE(Has_Line(lines, "Spring Regatta"));
    EXPECT_FALSE(Has_Line(lines, "Results for Heat: 12"));
    EXPECT_TRUE(Pdf_Has_Title(last_pdf(), "Kelvaron"));
}

// Another window the operator's events bring to the front during the pause after a series.
class PrintSeriesPauseTest : public PrintoutsTest {
protected:
    void print_series_while(const std::function<void()>& during_pause) {
        open_heat();
        set_places({21});
        // A timer of zero fires as soon as events are handled, which happens in the pause inside
        // the printout. The lambda refers to this function's argument, so it has to run before the
        // function returns.
        QTimer::singleShot(0, &other, [&] {
            other.show();
            // The other window takes the focus first; otherwise the preview being active
            // afterwards would prove nothing.
            other.activateWindow();
            during_pause();
        });
        model().Handle_Print_Series();
        // Lets outstanding window activations arrive before the tests ask which window is active.
        QCoreApplication::processEvents();
    }
    bool preview_has_focus() const {
        // The window is asked for only once it is known to exist, thanks to the order of the two
        // conditions.
        return Form_LCS_preview::exists() && QApplication::activeWindow() == &print.Print_Preview_Window();
    }

    // A member and not a local, so the window is still there, and possibly active, when the test
    // checks the focus.
    QWidget other;
};

TEST_F(PrintSeriesPauseTest, AfterThePauseThePreviewWindowGetsTheFocus) {
    // Nothing else happens in the pause. This is the case the four below are measured against:
    // there, the preview must not take the focus.
    print_series_while([] {});
    EXPECT_TRUE(preview_has_focus());
}

TEST_F(PrintSeriesPauseTest, ARecordingClosedDuringThePauseEndsThePrintout) {
    print_series_while([&] { recording().Close_File(); });
    EXPECT_FALSE(preview_has_focus());
}

TEST_F(PrintSeriesPauseTest, ARecordingReplacedDuringThePauseEndsThePrintout) {
    // Written before the printout starts, so that the pause holds nothing but the opening of the
    // file.
    const std::string other_path = Write_Heat_Recording(temp_path("other.qd2"), Heat_Plan{});
    print_series_while([&] { EXPECT_TRUE(recording().Open_File(other_path)); });
    EXPECT_FALSE(preview_has_focus());
}

TEST_F(PrintSeriesPauseTest, TheSameRecordingOpenedAgainDuringThePauseEndsThePrintout) {
    print_series_while([&] {
        // The path is copied first, because opening a recording may change the name the recording
        // holds. As the path stays the same, comparing file names could not tell that the
        // recording was replaced.
        const std::string path = recording().File_name();
        EXPECT_TRUE(recording().Open_File(path));
    });
    EXPECT_FALSE(preview_has_focus());
}

TEST_F(PrintSeriesPauseTest, AProgramEndingDuringThePauseEndsThePrintout) {
    // The recording stays open here; the flag alone must keep the printout from going on while the
    // program shuts down.
    print_series_while([] { Exiting = true; });
    EXPECT_FALSE(preview_has_focus());
}

}  // namespace
}  // namespace kv::test

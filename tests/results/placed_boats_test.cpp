// A heat of 16 lanes lists more places than the results window has rows at first: the ranking,
// both exports and the printed result list take every placed boat of it.
#include "results/Frm_results_Model.h"

#include "results/export_file_names.h"
#include "results/export_settings.h"
#include "support/file_helpers.h"
#include "support/globals.h"
#include "support/settings.h"
#include "support/text_helpers.h"

#include "heat_of_sixteen.h"
#include "pdf_pages.h"
#include "results_model_fixture.h"

#include <QDir>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

// Ranks the heat of 16 from its recording and opens the results window on it. The folder setting
// and the ranking are in place before Form_Load, so the window starts from a heat that already has
// its places.
class PlacedBoatsTest : public FrmResultsModelTest {
protected:
    void SetUp() override {
        FrmResultsModelTest::SetUp();
        folder = temp_path("root/export");
        QDir().mkpath(QString::fromStdString(folder));
        Write_Ini("Canoe", "export_folder", folder, Ini_file_path);
        open_recording(Heat_Of_Sixteen_Plan());
        Rank_From_File(heat());
        model().Form_Load();
    }

    std::string folder;
};

TEST_F(PlacedBoatsTest, EveryPlacedBoatOfASixteenLaneHeatIsRankedExportedAndPrinted) {
    // The window's logged view has its 12 rows; the files and the printout take all 16 places.
    ASSERT_EQ(window.rows.size(), 12u);

    // The same click writes either format, as window.format says. The CSV file is found by the
    // heat number, the XML file by the name of the recording.
    window.format = Export_Format_CSV;
    model().Cmd_export_Click();
    const std::string csv = Read_File_Bytes(CSV_Export_Path(folder, "12"));
    window.format = Export_Format_XML;
    model().Cmd_export_Click();
    const std::string xml = Read_File_Bytes(XML_Export_Path(folder, recording().File_name()));
    std::vector<std::string> competitors;
    // The lazy match ends at the nearest closing tag, giving one entry per boat. The dot does not
    // match a line break, so each competitor element has to stand on one line to be found.
    static const QRegularExpression competitor("<competitor .*?</competitor>");
    for (auto match = competitor.globalMatch(QString::fromStdString(xml)); match.hasNext();)
        competitors.push_back(match.next().captured().toStdString());

    printers.set_printers({"Office PDF"});
    print.Get_Printer_Page_Size();
    print.Set_Print_Margins();
    print.Opt_printer_Click(1);
    model().Handle_Print_results();
    ASSERT_FALSE(printers.jobs().empty());
    const std::vector<std::string> printed = Pdf_Text_Lines(printers.jobs().back());

    std::string expected_csv = "Spring Regatta;12;" + recording().Capture_time() + ";" + Get_Computer_Name() + "\r\n";
    // Stops the test before the loop, which indexes competitors with the position of each boat.
    ASSERT_EQ(competitors.size(), 16u);
    for (size_t i = 0; i < std::size(Heat_Of_Sixteen); ++i) {
        const Placed_Boat& boat = Heat_Of_Sixteen[i];
        // An empty gap drops the whole field, separator or tags included: place 14 becomes
        // "14;0;DSQ". The winner's gap is not empty, so place 1 keeps it: "1;4;00:41,23;+0,00".
        const std::string gap = *boat.gap ? std::string(";") + boat.gap : "";
        const std::string delta = *boat.gap ? std::string("<delta_time>") + boat.gap + "</delta_time>" : "";
        // Places count from 1 and the table from 0: index 12 is place 13, the boat in lane 9 and
        // the first one beyond the window's 12 rows.
        EXPECT_EQ(heat().Place_Results(static_cast<int32_t>(i) + 1).Lane, boat.lane) << boat.place;
        expected_csv += std::string(boat.place) + ";" + std::to_string(boat.lane) + ";" + boat.time + gap + "\r\n";
        EXPECT_EQ(competitors[i], "<competitor nbr=\"" + std::to_string(boat.lane) + "\"><elapsed_time>" + boat.time +
                                      "</elapsed_time>" + delta + "<place>" + boat.place + "</place></competitor>");
        EXPECT_TRUE(Has_Line(printed, boat.printed)) << boat.printed;
    }
    // The whole file is compared, so a missing, extra or misplaced line fails here, as does a
    // missing "end" line.
    EXPECT_EQ(csv, expected_csv + "end\r\n");
    EXPECT_TRUE(take_error_reports().empty());
}

}  // namespace
}  // namespace kv::test

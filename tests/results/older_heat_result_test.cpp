// The results window's older heat result file: its bytes, the rows it takes, its name and its
// failures.
#include "results/Frm_results_Model.h"

#include "recording/cls_AVI_handler.h"
#include "results/export_settings.h"
#include "support/text_helpers.h"

#include "results_model_fixture.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each test opens a recording and fills the window through open_and_show, runs Export_XML_file,
// and then looks at the file in Export_Folder. The rows come from the window, so the lanes and
// times in the recording play no part in the expected bytes.
class OlderHeatResultTest : public FrmResultsModelTest {
protected:
    void SetUp() override {
        FrmResultsModelTest::SetUp();
        Export_Folder = temp_path("root/export");
        std::filesystem::create_directories(Export_Folder);
    }
    // A recording of that name opened and the window loaded with these rows and heat caption.
    void open_and_show(const std::string& name, const std::vector<Result_Row>& rows, const std::string& heat_caption) {
        Heat_Plan heat;
        // The name is given in UTF-8, while head() expects it in the file's iso-8859-1: the bytes
        // C3 A4 become E4, and C3 B6 become F6.
        heat.event_name = "V\xC3\xA4xj\xC3\xB6 Cup";
        const std::string path = Write_Heat_Recording(temp_path(name), heat);
        ASSERT_TRUE(recording().Open_File(path));
        model().Form_Load();
        // Form_Load has to come first, as these lines replace whatever it left in the rows. All
        // rows are blanked so that the first one after the given rows has an empty place. The
        // window must already have at least as many rows as the test passes in.
        for (Result_Row& row : window.rows) row = {};
        for (size_t i = 0; i < rows.size(); ++i) window.rows[i] = rows[i];
        window.texts["Lbl_heat"] = heat_caption;
    }
    // The start of the file up to and including the opening heat_result tag. It needs an open
    // recording, because the capture time is read from it.
    std::string head() {
        return "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
               "<!--XML file containing Kelvaron course race results - https://www.kelvaron.example-->\r\n"
               "<heat_result Event=\"V\xE4xj\xF6 Cup\" heatID=\"12\" CaptureTime=\"" +
               recording().Capture_time() + "\" ComputerName=\"" + Get_Computer_Name() + "\">";
    }
};

TEST_F(OlderHeatResultTest, WritesTheFilledRowsAsTheyAreShown) {
    // The times keep their leading blanks in the file, and an empty gap leaves out the delta_time
    // attribute instead of writing it empty, as for places 1 and 3. The fourth row has a lane and
    // a time, yet without a place it is not written.
    open_and_show("K1_Heat12_final.qd2",
                  {{"1", "3", " 00:51,00", ""},
                   {"2", "5", " 00:51,40", "+0,40"},
                   {"3", "1", "      DSQ", ""},
                   {"", "4", " 00:59,00", "+8,00"}},  // the first empty place ends the rows
                  "12");
    model().Export_XML_file();
    const std::string path = Export_Folder + "/KV_Result_Heat12.xml";
    EXPECT_EQ(Read_File_Bytes(path), head() +
                                         "\r\n\t"
                                         "\r\n\t<result pos=\"1\" lane=\"3\" elapsed_time=\" 00:51,00\"/>"
                                         "\r\n\t<result pos=\"2\" lane=\"5\" elapsed_time=\" 00:51,40\" delta_time=\"+0,40\"/>"
                                         "\r\n\t<result pos=\"3\" lane=\"1\" elapsed_time=\"      DSQ\"/>"
                                         "\r\n</heat_result>\r\n");
    EXPECT_EQ(Export_File_Path, path);
    EXPECT_TRUE(window.message_panel);
    EXPECT_EQ(window.texts.at("Text_export_mess"), "Exported results to file:\r\n" + path);
}

TEST_F(OlderHeatResultTest, AHeatWithoutRowsHasAnEmptyHeatResult) {
    // The line break and tab after the opening tag do not depend on the rows, so a heat without
    // rows still has a line holding a single tab.
    open_and_show("K1_Heat12_final.qd2", {}, "12");
    model().Export_XML_file();
    EXPECT_EQ(Read_File_Bytes(Export_Folder + "/KV_Result_Heat12.xml"), head() + "\r\n\t\r\n</heat_result>\r\n");
}

TEST_F(OlderHeatResultTest, ARecordingWithoutHeatNumberWritesTheFileWithoutOne) {
    // The caption still says 12, but "final.qd2" carries no heat number and the result is
    // KV_Result_Heat.xml: the number in the file name follows the recording's name, not the
    // caption.
    open_and_show("final.qd2", {{"1", "2", " 00:40,00", ""}}, "12");
    model().Export_XML_file();
    const std::string path = Export_Folder + "/KV_Result_Heat.xml";
    EXPECT_THAT(Read_File_Bytes(path), HasSubstr("<result pos=\"1\" lane=\"2\" elapsed_time=\" 00:40,00\"/>"));
    // That file is every such heat's: it is replaced only when the operator says so.
    dialogs.answer_message("A result file without heat number already exists:\r\n" + path + "\r\nReplace it?",
                           platform::vbCancel);
    // Lane 6 now stands where lane 2 stood, so the file shows which export wrote it. After the
    // cancel it must still hold lane 2.
    window.rows[0] = {"1", "6", " 00:41,00", ""};
    model().Export_XML_file();
    EXPECT_THAT(Read_File_Bytes(path), HasSubstr("lane=\"2\""));
}

TEST_F(OlderHeatResultTest, AFailureIsReportedAndLeavesNoFile) {
    open_and_show("K1_Heat12_final.qd2", {{"1", "3", " 00:51,00", ""}}, "12");
    // Changed only after the recording is open and the window loaded, so that the export is the
    // step that fails. The last check also shows that the export does not create a missing folder.
    Export_Folder = temp_path("root/no such folder");
    model().Export_XML_file();
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Export_XML_file of Form Frm_results")));
    EXPECT_FALSE(window.message_panel);
    EXPECT_FALSE(std::filesystem::exists(Export_Folder));
}

}  // namespace
}  // namespace kv::test

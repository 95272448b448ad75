/*
 * Exports heats into a real folder and compares the files left there with fixtures. Export_Results
 * checks the input and then writes CSV or XML by format, while Export_CSV_file and
 * Export_New_XML_File are called directly where a test wants one writer alone. After a successful
 * export Export_File_Path holds the path written, which the tests read back. Message boxes get
 * their answers through dialogs, so an answer has to be queued before the call that asks, and
 * trapped errors are collected with take_error_reports.
 */
#include "results/result_export.h"

#include "results/export_file_names.h"
#include "support/text_codec.h"
#include "support/text_helpers.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class ResultExportTest : public ExportTest {
protected:
    // The CSV fixture as this computer writes it.
    std::string Expected_CSV() const {
        // The fixture has HOST as the last header field. The match begins at the separator, so + 1
        // steps over it, and 4 is the length of HOST; the CRLF in the pattern ties the match to
        // the end of the line.
        std::string csv = Fixture("KV_Result_Heat12.csv");
        return csv.replace(csv.find(";HOST\r\n") + 1, 4, Get_Computer_Name());
    }
};

TEST_F(ResultExportTest, ACsvExportWritesTheHeatInLatin1AndKeepsThePath) {
    EXPECT_TRUE(Export_Results(export_folder, Export_Format_CSV, true, Sample_Heat()));
    EXPECT_EQ(Export_File_Path, in_folder("KV_Result_Heat12.csv"));
    EXPECT_EQ(Read_File_Bytes(Export_File_Path), Expected_CSV());
    EXPECT_THAT(Files_In(export_folder), ElementsAre("KV_Result_Heat12.csv"));
}

TEST_F(ResultExportTest, AnXmlExportWritesTheCourseDocument) {
    EXPECT_TRUE(Export_Results(export_folder, Export_Format_XML, true, Sample_Heat()));
    EXPECT_EQ(Export_File_Path, in_folder("KV_Result_Heat12.xml"));
    EXPECT_EQ(Read_File_Bytes(Export_File_Path), Fixture("KV_Result_Heat12.xml"));
}

TEST_F(ResultExportTest, TheCsvAndXmlNamesCanDiffer) {
    Heat_Export heat = Sample_Heat();
    // The CSV name comes from the caption, where 12-A turns into 12_A. The XML name comes from the
    // file name of the recording, where K1_heat3_x gives Heat3.
    heat.heat_caption = "12-A";
    heat.recording_path = temp_path("root/races/K1_heat3_x.qd2");
    EXPECT_TRUE(Export_CSV_file(export_folder, heat));
    EXPECT_TRUE(Export_New_XML_File(export_folder, heat));
    EXPECT_THAT(Files_In(export_folder), ElementsAre("KV_Result_Heat12_A.csv", "KV_Result_Heat3.xml"));
}

TEST_F(ResultExportTest, AnXmlExportOfAnEmptyWindowStillHasTheHeatAndResult) {
    Heat_Export heat = Sample_Heat();
    // Twelve blank rows give no competitor, yet the result element is still created and stays
    // empty, hence the self-closing tag expected below.
    heat.rows.assign(12, Result_Row{});
    EXPECT_TRUE(Export_New_XML_File(export_folder, heat));
    const std::string xml = Read_File_Bytes(Export_File_Path);
    EXPECT_THAT(xml, HasSubstr("<result id=\"12\"/>"));
    EXPECT_EQ(xml.find("<competitor"), std::string::npos);
}

TEST_F(ResultExportTest, AMissingExportFolderWritesNothing) {
    const std::string gone = temp_path("root/gone");
    for (int16_t format : {Export_Format_CSV, Export_Format_XML}) {
        // Queued inside the loop because each call raises its own message. Export_CSV_file has a
        // different text for the same missing folder, so the texts also tell which check spoke.
        dialogs.answer_message("Result export folder not found!", platform::vbOK);
        EXPECT_FALSE(Export_Results(gone, format, true, Sample_Heat()));
    }
    dialogs.answer_message("Can't find export folder!", platform::vbOK);
    EXPECT_FALSE(Export_CSV_file(gone, Sample_Heat()));
    EXPECT_EQ(Export_File_Path, "");
    EXPECT_FALSE(std::filesystem::exists(gone));
}

TEST_F(ResultExportTest, CheckingTheFolder) {
    EXPECT_TRUE(Check_Export_Folder(export_folder));
    dialogs.answer_message("Result export folder not found!", platform::vbOK);
    EXPECT_FALSE(Check_Export_Folder(temp_path("root/gone")));
}

TEST_F(ResultExportTest, NothingToExport) {
    // Two answers, one for the call without result arrays and one for the call whose rows are all
    // blank.
    dialogs.answer_message("Nothing to export!", platform::vbOK).answer_message("Nothing to export!", platform::vbOK);
    EXPECT_FALSE(Export_Results(export_folder, Export_Format_CSV, false, Sample_Heat()));  // no result arrays
    Heat_Export empty = Sample_Heat();
    empty.rows.assign(12, Result_Row{});
    EXPECT_FALSE(Export_Results(export_folder, Export_Format_CSV, true, empty));
    EXPECT_TRUE(Files_In(export_folder).empty());
}

TEST_F(ResultExportTest, AWriteProtectedCsvIsRefusedAndAWritableOneReplaced) {
    const std::string path = in_folder("KV_Result_Heat12.csv");
    Write_File_Bytes(path, "old");
    Make_Read_Only(path);
    // The protected CSV is refused by a message, with no error report expected. The XML export
    // meets the same situation as an error instead.
    dialogs.answer_message("A write-protected file already exists!", platform::vbOK);
    EXPECT_FALSE(Export_Results(export_folder, Export_Format_CSV, true, Sample_Heat()));
    EXPECT_EQ(Read_File_Bytes(path), "old");

    ::chmod(path.c_str(), 0644);
    EXPECT_TRUE(Export_Results(export_folder, Export_Format_CSV, true, Sample_Heat()));
    EXPECT_EQ(Read_File_Bytes(path), Expected_CSV());
    EXPECT_THAT(Files_In(export_folder), ElementsAre("KV_Result_Heat12.csv"));
}

TEST_F(ResultExportTest, AWriteProtectedXmlFileIsAFailedSaveNotAnExport) {
    const std::string path = in_folder("KV_Result_Heat12.xml");
    Write_File_Bytes(path, "old");
    Make_Read_Only(path);
    // No answer is queued: the protected file shows up as a trapped error inside Serialize, which
    // Export_Results passes on as false.
    EXPECT_FALSE(Export_Results(export_folder, Export_Format_XML, true, Sample_Heat()));
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Serialize of Class Module Class_Kelvaron_result_XML")));
    EXPECT_EQ(Read_File_Bytes(path), "old");
}

TEST_F(ResultExportTest, ACsvThatCannotBeWrittenIsReportedAndNoExport) {
    // The export folder itself exists, so its check passes and the write is what fails. That
    // failure arrives as an error report, not as a message.
    std::filesystem::create_directory(in_folder("KV_Result_Heat12.csv"));  // a folder in the file's place
    EXPECT_FALSE(Export_Results(export_folder, Export_Format_CSV, true, Sample_Heat()));
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Export_CSV_file of Form Frm_results")));
}

TEST_F(ResultExportTest, AnXmlExportIntoAFolderThatWentAwayIsAReportedFailure) {
    // Called directly, so the folder check in Export_Results does not step in first. The missing
    // folder must not be created on the way.
    EXPECT_FALSE(Export_New_XML_File(temp_path("root/gone"), Sample_Heat()));
    EXPECT_THAT(take_error_reports(), ElementsAre(HasSubstr("Path not found")));
    EXPECT_FALSE(std::filesystem::exists(temp_path("root/gone")));
}

TEST_F(ResultExportTest, TwoExportsOfTheSameHeatReplaceTheEarlierFile) {
    Heat_Export heat = Sample_Heat();
    EXPECT_TRUE(Export_CSV_file(export_folder, heat));
    // One row makes the second file differ from the first. The end line right behind row 1 shows
    // that the later rows are gone.
    heat.rows.resize(1);
    EXPECT_TRUE(Export_CSV_file(export_folder, heat));
    EXPECT_THAT(Read_File_Bytes(Export_File_Path), HasSubstr("\r\n1;4;00:41,23;+0,00\r\nend\r\n"));
    EXPECT_THAT(Files_In(export_folder), ElementsAre("KV_Result_Heat12.csv"));
}

TEST_F(ResultExportTest, AFileWithoutHeatNumberIsReplacedOnlyWhenTheOperatorSaysSo) {
    Heat_Export heat = Sample_Heat();
    // An empty caption and a recording name that gives no number leave both formats with
    // KV_Result_Heat as the name. Different heats share it, which is why an existing file needs
    // consent.
    heat.heat_caption = "";
    heat.recording_path = temp_path("root/races/Heat 3.qd2");
    for (int16_t format : {Export_Format_CSV, Export_Format_XML}) {
        SCOPED_TRACE(format);
        EXPECT_TRUE(Export_Results(export_folder, format, true, heat));  // the first one: no question
        const std::string path = Export_File_Path;
        EXPECT_EQ(path, in_folder(format == Export_Format_CSV ? "KV_Result_Heat.csv" : "KV_Result_Heat.xml"));
        // Foreign content marks the file, so the reads below show whether a call replaced it.
        Write_File_Bytes(path, "another heat");

        // The star leaves the rest of the text open; the second question below is matched in full,
        // path included.
        dialogs.answer_message("A result file without heat number already exists:*", platform::vbCancel);
        EXPECT_FALSE(Export_Results(export_folder, format, true, heat));
        EXPECT_EQ(Read_File_Bytes(path), "another heat");

        dialogs.answer_message("A result file without heat number already exists:\r\n" + path + "\r\nReplace it?",
                               platform::vbOK);
        EXPECT_TRUE(Export_Results(export_folder, format, true, heat));
        EXPECT_NE(Read_File_Bytes(path), "another heat");
        const auto& asked = dialogs.log().back();
        // The second button of an OK/Cancel box is Cancel, so pressing Enter without reading keeps
        // the old file.
        EXPECT_EQ(asked.style, platform::vbOKCancel | platform::vbQuestion | platform::vbDefaultButton2);
    }
}

TEST_F(ResultExportTest, TheExportMessageAndTheComment) {
    EXPECT_EQ(Export_Message("/mnt/r/KV_Result_Heat1.csv"), "Exported results to file:\r\n/mnt/r/KV_Result_Heat1.csv");
    // The same text is set as the comment of the document compared with KV_Result_Heat12.xml, so a
    // change here needs a change in that fixture too.
    EXPECT_EQ(Course_Result_Comment(),
              "XML file containing Kelvaron result data for course race. Produced by : Kelvaron 1.0.0 Compiled at : "
              "2010-04-18 11:11");
}

}  // namespace
}  // namespace kv::test

#include "results/export_file_names.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

class ExportFileNamesTest : public ExportTest {};

TEST_F(ExportFileNamesTest, TheHeatNumberOfARecordingsFileName) {
    struct Case {
        const char* file_name;
        const char* heat;
    };
    const Case cases[] = {
        {"D:\\Race\\K1_heat12_2010.qd2", "12"},
        {"Heat 3.qd2", ""},                       // no underscore after the word
        {"Final_heat_5_x.qd2", ""},               // the underscore follows the word at once
        {"/races/K1_Heat7_heat9_x.qd2", "7"},     // "Heat" is looked for before "heat"
        {"/races/C2_Heat4_Heat8_x.qd2", "8"},     // the last one
        {"/races/K1_HEAT12_x.qd2", ""},           // the letter case counts
        {"/races/recording.qd2", ""},
        {"/data/heat/run_1/x.qd2", ""},           // folders are no part of the file's name
        {"/data/heats_2010/K1_heat3-A_x.qd2", "3-A"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Heat_number_from_Filename(c.file_name), c.heat) << c.file_name;
}

TEST_F(ExportFileNamesTest, TheCsvNameIsCleanedButTheFolderStaysAsItIs) {
    EXPECT_EQ(CSV_Export_File_Name("12-A"), "KV_Result_Heat12_A.csv");
    EXPECT_EQ(CSV_Export_File_Name("1:2,3"), "KV_Result_Heat1_2_3.csv");
    EXPECT_EQ(CSV_Export_Path("/mnt/my-results", "12-A"), "/mnt/my-results/KV_Result_Heat12_A.csv");
    EXPECT_EQ(CSV_Export_Path("/mnt/a:b,c/", "5"), "/mnt/a:b,c/KV_Result_Heat5.csv");
    // The XML name is not cleaned beyond keeping it one name.
    EXPECT_EQ(XML_Export_Path("/mnt/my-results", "/rec/K1_heat12-A_x.qd2"), "/mnt/my-results/KV_Result_Heat12-A.xml");
}

TEST_F(ExportFileNamesTest, NoHeatIdOrRecordingPathPutsTheFileOutsideTheFolder) {
    const char* hostile[] = {"../x", "a/b", "../../etc/passwd", "a\\b", "x\ny", "/abs", ".."};
    for (const char* id : hostile) {
        const std::string path = CSV_Export_Path("/mnt/results", id);
        EXPECT_EQ(path.rfind('/'), std::string("/mnt/results").size()) << id << " gave " << path;
        EXPECT_EQ(path.find('\n'), std::string::npos);
        EXPECT_EQ(path.find('\\'), std::string::npos);
    }
    EXPECT_EQ(CSV_Export_File_Name("../x"), "KV_Result_Heat.._x.csv");
    for (const char* recording : {"/rec/x_heat../../y_z.qd2", "/rec/heat/../x_1.qd2", "K1_heat..\\..\\x_1.qd2"}) {
        const std::string path = XML_Export_Path("/mnt/results", recording);
        EXPECT_EQ(path.rfind('/'), std::string("/mnt/results").size()) << recording << " gave " << path;
    }
}

// A right-to-left override makes "KV_Result_Heat1<RLO>vsc.exe" show as "...exe.csv"; the
// invisible characters that change how a name is shown are replaced like control characters.
TEST_F(ExportFileNamesTest, InvisibleCharactersThatChangeHowANameIsShownAreReplaced) {
    const struct {
        const char* id;
        const char* name;
    } cases[] = {
        {"1\u202Egpj.exe", "KV_Result_Heat1_gpj.exe.csv"},                  // right-to-left override
        {"1\u2066\u2067\u2068\u2069", "KV_Result_Heat1____.csv"},          // isolates
        {"1\u200B\u200D\u200E\u200F\uFEFF", "KV_Result_Heat1_____.csv"},   // zero width, marks, no-break
        {"1\u00AD\u061C", "KV_Result_Heat1__.csv"},                        // soft hyphen, Arabic letter mark
        {"1\u2028\u2029", "KV_Result_Heat1__.csv"},                        // line and paragraph separators
        {"1\u0085\u009B", "KV_Result_Heat1__.csv"},                        // controls beyond ASCII
        {"1\x7F\x01", "KV_Result_Heat1__.csv"},
        // Letters of any script stay.
        {"V\u00E4xj\u00F6 \u05D0\u0628 \u6C34", "KV_Result_HeatV\u00E4xj\u00F6 \u05D0\u0628 \u6C34.csv"},
    };
    for (const auto& c : cases) EXPECT_EQ(CSV_Export_File_Name(c.id), c.name) << c.id;
    EXPECT_EQ(XML_Export_File_Name("2\u202Elmx.exe"), "KV_Result_Heat2_lmx.exe.xml");
    EXPECT_EQ(XML_Export_File_Name("2\xE5"), "KV_Result_Heat2\xE5.xml") << "a byte of no UTF-8 sequence stays";
}

TEST_F(ExportFileNamesTest, AnEmptyHeatGivesTheNameWithoutNumber) {
    EXPECT_EQ(CSV_Export_File_Name(""), "KV_Result_Heat.csv");
    EXPECT_EQ(XML_Export_Path("/mnt/results", "/rec/Heat 3.qd2"), "/mnt/results/KV_Result_Heat.xml");
}

}  // namespace
}  // namespace kv::test

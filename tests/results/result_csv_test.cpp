/*
 * Pins the text of the semicolon-separated result file. Result_CSV_Text writes a header line, the
 * rows and a closing end line, each finished by CRLF, and CSV_Field cleans single fields. The
 * fixture holds Latin-1 bytes, so the UTF-8 text is converted before the two are compared.
 */
#include "results/result_csv.h"
#include "support/text_codec.h"

#include "export_test_fixture.h"

#include <gmock/gmock.h>

namespace kv::test {
namespace {

class ResultCsvTest : public ExportTest {};

TEST_F(ResultCsvTest, TheWindowShowsTimesTiesAndStatusCodesAsTheRowsOfTheFile) {
    const std::vector<Result_Row> rows = Sample_Rows();
    ASSERT_EQ(Filled_Row_Count(rows), 6u);  // the lane without time ends the rows
    EXPECT_EQ(rows[0].time, " 00:41,23");
    EXPECT_EQ(rows[1].gap, "+0,00");
    EXPECT_EQ(rows[2].gap, "+0,78");
    EXPECT_EQ(rows[3].time, "DSQ");
    EXPECT_EQ(rows[3].gap, "");
}

TEST_F(ResultCsvTest, TheTextOfAHeatIsHeaderRowsAndEnd) {
    const CSV_Header header{"\u00C5re Sprint Regatta", "12", "2010-04-18 10:04:12", "HOST"};
    std::string expected = Fixture("KV_Result_Heat12.csv");
    EXPECT_EQ(Utf8_To_Latin1(Result_CSV_Text(header, Sample_Rows())), expected);
}

TEST_F(ResultCsvTest, RowsStopAtTheFirstEmptyPlace) {
    // The second row has no place, so it and the filled third row are both left out. The time
    // loses its leading blanks, and the empty gap leaves no separator behind.
    std::vector<Result_Row> rows = {{"1", "4", "  00:41,23", ""}, {"", "5", "x", "y"}, {"3", "6", "DNF", ""}};
    EXPECT_EQ(Result_CSV_Text({"E", "H", "C", "N"}, rows), "E;H;C;N\r\n1;4;00:41,23\r\nend\r\n");
    EXPECT_EQ(Result_CSV_Text({"", "", "", ""}, {}), ";;;\r\nend\r\n");
}

TEST_F(ResultCsvTest, ASeparatorOrALineBreakInAFieldCannotBreakTheLine) {
    struct Case {
        std::string text, field;
    };
    // A run of line break characters becomes one blank: the two separate breaks in the third case
    // give two blanks, the four characters after end just one.
    for (const Case& c : std::vector<Case>{{"Cup; day 2", "Cup, day 2"},
                                           {"two\r\nlines", "two lines"},
                                           {"a\nb\rc", "a b c"},
                                           {"end\r\n\r\n", "end "},
                                           {"plain", "plain"}})
        EXPECT_EQ(CSV_Field(c.text), c.field) << c.text;

    const std::vector<Result_Row> rows = {{"1", "4;5", " 00:41,23", "+0\r\n,00"}};
    EXPECT_EQ(Result_CSV_Text({"Cup;\r\nend", "12", "C", "N"}, rows),
              "Cup, end;12;C;N\r\n1;4,5;00:41,23;+0 ,00\r\nend\r\n");
}

}  // namespace
}  // namespace kv::test

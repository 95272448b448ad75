#include "results/printout_texts.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ResultListTextTest, RowsStandUnderTheHeaderInFixedColumns) {
    EXPECT_STREQ(Result_List_Header, "Place Lane       Time   Diff.");
    const struct {
        Result_Row row;
        const char* printed;
    } cases[] = {
        {{"1", "4", "1:02,35", "+0,00"}, "   1     4  1:02,35  +0,00"},
        {{"12", "15", "1:03,10", "+0,75"}, "  12    15  1:03,10  +0,75"},
        {{"3", "1", "DSQ", ""}, "   3     1   Disqualified"},
        {{"4", "3", "DNF", ""}, "   4     3   Did not finish"},
        {{"5", "5", "DNS", ""}, "   5     5   Did not start"},
        // A longer text is left whole and shifts what follows.
        {{"1000", "1234567", "9,99", "+1,00"}, " 10001234567  9,99  +1,00"},
        // Only the exact status captions are status rows.
        {{"6", "2", "dsq", ""}, "   6     2  dsq  "},
    };
    for (const auto& c : cases) EXPECT_EQ(Result_List_Row_Text(c.row), c.printed) << c.printed;
}

TEST(FileFactsTextTest, APathBeyondSixtyCharactersContinuesOnASecondLine) {
    const std::string path_of_49 = "/data/regatta/" + std::string(31, 'x') + ".qd2";
    ASSERT_EQ(path_of_49.size(), 49u);  // "Filename = " and it: 60 characters
    EXPECT_EQ(File_Facts_Lines(path_of_49, "10-06-12 10:31:40", "2010-06-12 10:31:40"),
              (std::vector<std::string>{"Filename = " + path_of_49, "File_written at: 10-06-12 10:31:40",
                                        "Camera time: 2010-06-12 10:31:40"}));
    const std::string longer = path_of_49 + "/more.qd2";
    EXPECT_EQ(File_Facts_Lines(longer, "c", "t"),
              (std::vector<std::string>{"Filename = " + path_of_49, "/more.qd2", "File_written at: c", "Camera time: t"}));
    // Characters, not bytes: a folder with Swedish letters splits at the same place.
    const std::string swedish = "/data/regatta/" + std::string(10, 'x') + "\xC3\xA5\xC3\xA4\xC3\xB6" + std::string(18, 'x') +
                                ".qd2/next";
    EXPECT_EQ(File_Facts_Lines(swedish, "c", "t")[1], "/next");
}

TEST(PictureSeriesGridTest, TheGridOnAnA4Page) {
    // The margins of A4: 595.2 and 11308.8 twips, 10714 apart.
    const struct {
        bool rotated;
        int32_t placed;
        Series_Grid grid;
        double row_step;
    } cases[] = {
        {false, 1, {10714, 3, 3401, 2551, 3571}, 2678.55},
        {false, 8, {10714, 3, 3401, 2551, 3571}, 2678.55},
        {true, 1, {10714, 4, 2551, 3401, 2678}, 3571.05},
        {true, 8, {10714, 4, 2551, 3401, 2678}, 3571.05},
        // From nine boats on five columns; upright pictures as wide as a column with its spare.
        {false, 9, {10714, 5, 2041, 1531, 2143}, 1607.55},
        {false, 16, {10714, 5, 2041, 1531, 2143}, 1607.55},
        {true, 9, {10714, 5, 2041, 2721, 2143}, 2857.05},
        {true, 16, {10714, 5, 2041, 2721, 2143}, 2857.05},
    };
    for (const auto& c : cases) {
        const Series_Grid grid = Picture_Series_Grid(595.2f, 11308.8f, c.rotated, c.placed);
        const std::string label = std::string(c.rotated ? "turned " : "upright ") + std::to_string(c.placed);
        EXPECT_EQ(grid.print_width, c.grid.print_width) << label;
        EXPECT_EQ(grid.columns, c.grid.columns) << label;
        EXPECT_EQ(grid.picture_width, c.grid.picture_width) << label;
        EXPECT_EQ(grid.picture_height, c.grid.picture_height) << label;
        EXPECT_EQ(grid.column_width, c.grid.column_width) << label;
        EXPECT_NEAR(grid.Row_Step(), c.row_step, 1e-9) << label;
        // No picture reaches into the next column.
        EXPECT_LE(grid.picture_width, grid.column_width) << label;
    }
}

}  // namespace
}  // namespace kv

/*
 * Turns results and recording facts into the plain strings and measurements that a printout places
 * on the page. The functions are independent of each other, keep no state and draw nothing, so
 * equal arguments give equal output.
 */
#include "results/printout_texts.h"

#include "results/Frm_results_Model.h"
#include "support/errors.h"

#include <QString>
#include <array>
#include <utility>

namespace kv {

namespace {
// The status captions of the time label and what the list prints in place of time and gap.
constexpr std::array<std::pair<const char*, const char*>, 3> Status_Words = {{
    {"DSQ", " Disqualified"},
    {"DNF", " Did not finish"},
    {"DNS", " Did not start"},
}};

constexpr int File_Facts_Line_Length = 60;
}  // namespace

std::string Result_List_Row_Text(const Result_Row& row) {
    std::string text = " " + Frm_results_Model::Pad_left(row.place, 3) + Frm_results_Model::Pad_left(row.lane, 6) + "  ";
    // Only an exact match counts as a status. The words bring a blank of their own, so they start
    // one column further right than a time would, and the gap is dropped.
    for (const auto& [caption, words] : Status_Words)
        if (row.time == caption) return text + words;
    return text + row.time + "  " + row.gap;
}

std::vector<std::string> File_Facts_Lines(const std::string& path, const std::string& capture_time,
                                          const std::string& camera_time) {
    // Counting is done on a QString because a cut by UTF-8 bytes could split an accented letter.
    // The label takes 11 of the 60 characters, which leaves 49 for the path; the remainder goes on
    // one second line, however long.
    const QString first = QString::fromStdString("Filename = " + path);
    std::vector<std::string> lines{first.left(File_Facts_Line_Length).toStdString()};
    if (first.size() > File_Facts_Line_Length) lines.push_back(first.mid(File_Facts_Line_Length).toStdString());
    lines.push_back("File_written at: " + capture_time);
    lines.push_back("Camera time: " + camera_time);
    return lines;
}

// With 9000 between the margins, upright pictures and 5 boats, the width is 9000 / 3.15 = 2857,
// the height 2143 and the column 3000. With 9 boats it is 9000 / 5.25 = 1714, 1286 and 1800.
Series_Grid Picture_Series_Grid(float margin_left, float margin_right, bool rotated, int32_t placed) {
    constexpr double Spare = 1.05;
    Series_Grid grid;
    grid.print_width = CLng(static_cast<double>(margin_right) - static_cast<double>(margin_left));
    grid.columns = rotated ? 4 : 3;
    grid.picture_width = CLng(grid.print_width / (grid.columns * Spare));
    grid.picture_height = rotated ? CLng(grid.picture_width * 4.0 / 3.0) : CLng(grid.picture_width * 3.0 / 4.0);
    if (placed > 8) {
        grid.columns = 5;
        if (rotated) {
            // Four-fifths of a quarter is a fifth, so shrinking the four-column picture fits five
            // columns: at 9000, 2143 becomes 1714 in a column of 1800.
            grid.picture_width = CLng(grid.picture_width * 0.8);
            grid.picture_height = CLng(grid.picture_height * 0.8);
        } else {
            // Four-fifths of the three-column picture is wider than a fifth of the page.
            grid.picture_width = CLng(grid.print_width / (grid.columns * Spare));
            grid.picture_height = CLng(grid.picture_width * 3.0 / 4.0);
        }
    }
    grid.column_width = CLng(static_cast<double>(grid.print_width) / grid.columns);
    return grid;
}

}  // namespace kv

#pragma once
// What the printouts put on the page, as plain values: the result list's column header and
// row texts, the lines of the file facts box, and the grid of the picture series.
#include "heat/result_rows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

// The result list's column header, printed underlined in Courier New over the row texts.
inline constexpr const char* Result_List_Header = "Place Lane       Time   Diff.";

// A result row as printed: a blank, the place right-aligned in 3 characters, the lane
// right-aligned in 6, two blanks, then the time, two blanks and the gap; a status row (time
// "DSQ", "DNF", "DNS") has its words instead of the time and the gap.
std::string Result_List_Row_Text(const Result_Row& row);

// The lines of the file facts box: "Filename = " and the path (its characters from the 61st on
// on a line of their own), the time the file was written and the camera time.
std::vector<std::string> File_Facts_Lines(const std::string& path, const std::string& capture_time,
                                          const std::string& camera_time);

// The grid of a picture series, in twips: up to three rows of pictures below the result list.
struct Series_Grid {
    int32_t print_width = 0;
    int32_t columns = 0;
    int32_t picture_width = 0;
    int32_t picture_height = 0;
    int32_t column_width = 0;

    // From one row of pictures to the next: the picture height and a twentieth of it.
    double Row_Step() const { return picture_height * 1.05; }
};

// The grid for `placed` placed boats between the margins: three columns of 4:3 pictures (four
// of 3:4 pictures for a turned recording), each with a twentieth of its width to spare; five
// columns from nine boats on, the pictures then as wide as five columns with that spare leave,
// so that no picture covers its neighbour.
Series_Grid Picture_Series_Grid(float margin_left, float margin_right, bool rotated, int32_t placed);

}  // namespace kv

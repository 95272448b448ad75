#pragma once
// The result rows an export reads: the captions of one row of the results window, as shown.
#include <string>
#include <vector>

namespace kv {

struct Result_Row {
    std::string place;  // the place caption; an empty one ends the filled rows
    std::string lane;
    std::string time;  // the time or the status text ("DSQ", "DNS", "DNF"), right-aligned with blanks
    std::string gap;   // the gap to the winner; empty for the winner and for status rows

    bool operator==(const Result_Row&) const = default;
};

// How many rows from the first are filled: up to the first with an empty place.
size_t Filled_Row_Count(const std::vector<Result_Row>& rows);

// Without the blanks at the start; at both ends.
std::string LTrim_Blanks(const std::string& text);
std::string Trim_Blanks(const std::string& text);

}  // namespace kv

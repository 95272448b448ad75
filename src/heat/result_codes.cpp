/*
 * Finds the texts of the status codes in one table, which the short and the long text function
 * share through a common look-up.
 */
#include "heat/result_codes.h"

#include <array>

namespace kv {

namespace {

struct Status_Row {
    int32_t code;
    const char* short_text;
    const char* long_text;
};

constexpr std::array<Status_Row, 3> Status_Rows{{
    {Status_DSQ, "DSQ", "Disqualified"},
    {Status_DNS, "DNS", "Did not start"},
    {Status_DNF, "DNF", "Did not finish"},
}};

// Null for a value that is no status code, such as a race time or No_Time; both callers turn it
// into an empty text.
const Status_Row* Row_Of(int32_t code) {
    for (const Status_Row& row : Status_Rows)
        if (row.code == code) return &row;
    return nullptr;
}

}  // namespace

std::string Status_Short_Text(int32_t result_time) {
    const Status_Row* row = Row_Of(result_time);
    return row ? row->short_text : "";
}

std::string Status_Long_Text(int32_t result_time) {
    const Status_Row* row = Row_Of(result_time);
    return row ? row->long_text : "";
}

}  // namespace kv

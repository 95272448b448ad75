#pragma once
// How a test's failure message shows a result row: {place|lane|time|gap}.
#include "heat/result_rows.h"

#include <ostream>

namespace kv {

inline void PrintTo(const Result_Row& row, std::ostream* os) {
    *os << "{" << row.place << "|" << row.lane << "|" << row.time << "|" << row.gap << "}";
}

}  // namespace kv

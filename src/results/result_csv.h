#pragma once
// The CSV text of a heat's results: fields separated by ";", every line ended by carriage return
// and line feed. A header line (event, heat, capture time, computer), one line per filled row
// (place;lane;time, then ;gap when there is a gap) and the line "end". The file holds it in
// Latin-1.
#include "heat/result_rows.h"

#include <string>
#include <vector>

namespace kv {

struct CSV_Header {
    std::string event_name;
    std::string heat_id;
    std::string capture_time;
    std::string computer_name;
};

// A field as the file holds it. The format has no quoting, so a field cannot carry the
// separator or a line end: ";" becomes "," and each run of line-end characters one blank.
std::string CSV_Field(const std::string& text);

// The whole text (UTF-8); the time loses its leading blanks.
std::string Result_CSV_Text(const CSV_Header& header, const std::vector<Result_Row>& rows);

}  // namespace kv

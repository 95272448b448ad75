/*
 * Builds the CSV text of a heat in memory. Result_CSV_Text hands each record to Line, which passes
 * every field through CSV_Field before joining, so field content cannot add a column or a row.
 */
#include "results/result_csv.h"

namespace kv {

namespace {

constexpr const char* Line_End = "\r\n";
constexpr char Separator = ';';

std::string Line(std::initializer_list<const std::string*> fields) {
    std::string line;
    bool first = true;
    for (const std::string* field : fields) {
        if (!first) line += Separator;
        line += CSV_Field(*field);
        first = false;
    }
    return line + Line_End;
}

}  // namespace

std::string CSV_Field(const std::string& text) {
    std::string field;
    field.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == Separator) {
            field += ',';
        } else if (c == '\r' || c == '\n') {
            while (i + 1 < text.size() && (text[i + 1] == '\r' || text[i + 1] == '\n')) ++i;
            // The loop above stops on the last character of the run, so "A\r\n\r\nB" becomes "A B"
            // with a single blank.
            field += ' ';
        } else {
            field += c;
        }
    }
    return field;
}

std::string Result_CSV_Text(const CSV_Header& header, const std::vector<Result_Row>& rows) {
    std::string text = Line({&header.event_name, &header.heat_id, &header.capture_time, &header.computer_name});
    const size_t filled = Filled_Row_Count(rows);
    for (size_t i = 0; i < filled; ++i) {
        const Result_Row& row = rows[i];
        const std::string time = LTrim_Blanks(row.time);
        // A row without a gap ends after the time, with no trailing separator. Line takes
        // pointers, so the trimmed time needs a named string that outlives the call.
        text += row.gap.empty() ? Line({&row.place, &row.lane, &time}) : Line({&row.place, &row.lane, &time, &row.gap});
    }
    return text + "end" + Line_End;
}

}  // namespace kv

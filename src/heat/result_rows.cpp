/*
 * Counts the leading filled rows and strips blanks, spaces only, from caption texts.
 */
#include "heat/result_rows.h"

namespace kv {

size_t Filled_Row_Count(const std::vector<Result_Row>& rows) {
    size_t count = 0;
    while (count < rows.size() && !rows[count].place.empty()) ++count;
    return count;
}

std::string LTrim_Blanks(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string Trim_Blanks(const std::string& text) {
    const std::string left = LTrim_Blanks(text);
    // For an empty text find_last_not_of returns npos, and npos + 1 wraps to 0, so the result is
    // empty too.
    return left.substr(0, left.find_last_not_of(' ') + 1);
}

}  // namespace kv

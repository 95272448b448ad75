/*
 * Derives a renamed settings path and checks a typed lane count, reporting a bad answer through
 * its kind rather than by an error.
 */
#include "finish_window/service_menu_values.h"

#include "support/errors.h"

#include <filesystem>

namespace kv {

std::string Renamed_Ini_Path(const std::string& ini_path) {
    const std::filesystem::path path(ini_path);
    std::string name = path.filename().string();
    // The search resumes after each replacement: "ini.ini" becomes "inx.inx".
    for (size_t at = name.find("ini"); at != std::string::npos; at = name.find("ini", at + 3)) name.replace(at, 3, "inx");
    return (path.parent_path() / name).string();
}

Lane_Count_Answer Parse_Lane_Count_Answer(const std::string& answer) {
    using Kind = Lane_Count_Answer::Kind;
    if (answer.empty()) return {Kind::Cancelled, 0};
    if (!Is_Numeric(answer)) return {Kind::Refused, 0};
    // The negated range test below also refuses NaN, so the later cast only sees 0 to 16.
    const double value = Text_To_Number(answer);
    // Within the range once rounded, halves to even: -0.5 is 0 and 16.5 is 16.
    if (!(value >= -0.5 && value <= Most_Header_Lanes + 0.5)) return {Kind::Refused, 0};
    return {Kind::Count, static_cast<int16_t>(round_half_even(value))};
}

}  // namespace kv

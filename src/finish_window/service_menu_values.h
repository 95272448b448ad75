#pragma once
// The values the Specials menu works out from what the operator answers or from the settings:
// the renamed settings file and the lane count of "Set lanenums".
#include <cstdint>
#include <string>

namespace kv {

// The header holds 16 lane positions: a lane count of 0 to 16.
inline constexpr int16_t Most_Header_Lanes = 16;
// The message of an answer to "Lane numbers" that is no lane count.
inline constexpr const char* Lane_Count_Refusal = "Lane numbers must be a number from 0 to 16!";

// The settings file's path after "Rename ini file": every "ini" of the file's own name (letter
// case counting) becomes "inx"; the folder stays as it is.
std::string Renamed_Ini_Path(const std::string& ini_path);

// An answer to "Lane numbers": Cancel (empty), a lane count (a fraction rounded half to even), or
// refused (no number, or outside 0 to 16 once rounded).
struct Lane_Count_Answer {
    enum class Kind { Cancelled, Count, Refused };
    Kind kind = Kind::Cancelled;
    int16_t count = 0;
    bool operator==(const Lane_Count_Answer&) const = default;
};
Lane_Count_Answer Parse_Lane_Count_Answer(const std::string& answer);

}  // namespace kv

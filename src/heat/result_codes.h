#pragma once
// What a lane's result time holds besides a race time. The codes are ordered so that sorting by
// result time puts every race time first, then disqualified, did not start and did not finish,
// then the lanes without a result.
#include <cstdint>
#include <string>

namespace kv {

inline constexpr int32_t No_Time = 999999999;
inline constexpr int32_t Status_DSQ = 100000001;
inline constexpr int32_t Status_DNS = 100000002;
inline constexpr int32_t Status_DNF = 100000003;
// Every race time in milliseconds is below this (2 h 46 min).
inline constexpr int32_t Real_Time_Limit = 10000000;

inline bool Is_Real_Time(int32_t result_time) { return result_time < Real_Time_Limit; }
// A finish the lane can be placed by: a race time, not a status code or No_Time.
inline bool Has_Finish_Time(int32_t result_time) { return result_time < Status_DSQ; }

// "DSQ", "DNS" or "DNF" for the three status codes; empty for any other value.
std::string Status_Short_Text(int32_t result_time);
// "Disqualified", "Did not start" or "Did not finish"; empty for any other value.
std::string Status_Long_Text(int32_t result_time);

}  // namespace kv

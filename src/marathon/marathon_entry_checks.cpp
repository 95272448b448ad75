#include "marathon/marathon_entry_checks.h"

#include "support/time_helpers.h"

#include <algorithm>

namespace kv {

namespace {

constexpr const char* Blanks = " \t";

bool Is_Blank(const std::string& text) { return text.find_first_not_of(Blanks) == std::string::npos; }

std::string Without_Blanks_Around(const std::string& text) {
    const size_t first = text.find_first_not_of(Blanks);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(Blanks) - first + 1);
}

// Rows as the operator counts them, from 1 at the top: "1 and 3", "1, 3 and 5".
std::string Row_List(const std::vector<int16_t>& rows) {
    std::string list;
    for (size_t index = 0; index < rows.size(); ++index) {
        if (index > 0) list += index + 1 == rows.size() ? " and " : ", ";
        list += std::to_string(int32_t{rows[index]} + 1);
    }
    return list;
}

// The field's time of day with its hours: the time entry leaves out an hour of 0 (00:05:00,07
// shows as 05:00,07), which a message naming the time of day must not.
std::string Time_Of_Day_With_Hours(const std::string& shown) {
    const std::string text = Without_Blanks_Around(shown);
    return std::count(text.begin(), text.end(), ':') == 1 ? "00:" + text : text;
}

}  // namespace

std::string Competitor_Number(const std::string& typed) { return Without_Blanks_Around(typed); }

std::string Entry_Refusal(const Shown_Marathon_Entry& entry) {
    if (entry.competitor.empty()) return "No competitor entered!";
    if (!entry.heat) return "No heat selected! Click a heat in the heat table.";
    const std::string& heat = entry.heat->number;
    if (Is_Blank(heat))
        return "The selected heat has no heat number! Type it in the heat's number box in the heat table, then click "
               "that box.";
    // Entries of two heats under one number would be filed under one heat, with its name and start.
    if (entry.rows_with_number.size() > 1)
        return "Heat number " + heat + " is held by rows " + Row_List(entry.rows_with_number) +
               " of the heat table! Give each heat its own number, then click the competitor's heat.";
    if (!entry.recording_open)
        return "No recording open! Open the heat's recording (File > Open) and step to the competitor's field.";
    if (!entry.elapsed_of_heat || entry.elapsed.empty()) {
        if (!Time_Of_Day_Seconds(entry.start_time))
            return "Heat " + heat + " has no start time to count the elapsed time from! Type it (hh:mm:ss) in the "
                   "heat's start box in the heat table.";
        return "The field shown has no time of day, so heat " + heat + " has no elapsed time in it.";
    }
    if (entry.elapsed.front() == '-')
        return "The field shown (" + Time_Of_Day_With_Hours(entry.heat_time) + ") is before the start of heat " + heat +
               " (" + Without_Blanks_Around(entry.start_time) +
               ")! Click the competitor's heat in the heat table, or mend the heat's start time.";
    return {};
}

}  // namespace kv

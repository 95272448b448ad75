#pragma once
// A competitor's entry as the marathon windows show it when the operator stores it, and the
// checks that every way of storing it passes: "Set time", the override of an earlier entry and
// the older result files. An entry is stored only with all it records: a competitor's number,
// the heat a click in the heat table named (with a number no other row holds), an open
// recording, and an elapsed time counted from that heat's own start in the shown field, which
// does not lie before that start.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {

// A row of the marathon heat table (0 to 29) as it holds its heat now: number, name and start
// as typed.
struct Marathon_Heat_Row {
    int16_t row = 0;
    std::string number;
    std::string name;
    std::string start;
};

// What an entry records, read from the windows at the moment it is stored.
struct Shown_Marathon_Entry {
    // The competitor's number as stored (Competitor_Number of the box's text).
    std::string competitor;
    // The heat that a click in the heat table named and that is still selected, as its row holds
    // it now; nothing when there is none.
    std::optional<Marathon_Heat_Row> heat;
    // The rows (0 to 29) that hold the heat's number.
    std::vector<int16_t> rows_with_number;
    // The open recording and the field shown: its number as Lbl_frameno shows it and the
    // slider's value. Empty and 0 when no recording is open.
    bool recording_open = false;
    std::string video_file;
    std::string video_frame;
    int32_t field = 0;
    // The time entry's times of the shown field: the start they count from, the field's time of
    // day and the elapsed time (untrimmed: a leading blank, or "-" before the start).
    std::string start_time;
    std::string heat_time;
    std::string elapsed;
    // The field display counted the elapsed time for this heat, from its start.
    bool elapsed_of_heat = false;
};

// The competitor's number in a typed text: the blanks around it dropped, leading zeros kept.
std::string Competitor_Number(const std::string& typed);

// Why the entry cannot be stored, in the words the operator is told; empty when it can.
std::string Entry_Refusal(const Shown_Marathon_Entry& entry);

}  // namespace kv

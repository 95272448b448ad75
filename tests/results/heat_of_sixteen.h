#pragma once
// A heat of 16 lanes that lists more places than the results window has rows at first: twelve
// times, a thirteenth boat an hour after the start, then DSQ, DNS and DNF.
#include "heat/result_codes.h"

#include "heat_recordings.h"

#include <cstdint>

namespace kv::test {

// One lane of the heat and the place it takes: its row as the files hold it (the time without
// leading blanks) and its printed line (blanks run together).
struct Placed_Boat {
    int16_t lane;
    int32_t result_time;
    const char* place;
    const char* time;
    const char* gap;
    const char* printed;
};

// In place order.
inline const Placed_Boat Heat_Of_Sixteen[] = {
    {4, 41230, "1", "00:41,23", "+0,00", "1 4 00:41,23 +0,00"},
    {11, 41480, "2", "00:41,48", "+0,25", "2 11 00:41,48 +0,25"},
    {2, 41800, "3", "00:41,80", "+0,57", "3 2 00:41,80 +0,57"},
    {13, 42050, "4", "00:42,05", "+0,82", "4 13 00:42,05 +0,82"},
    {7, 42110, "5", "00:42,11", "+0,88", "5 7 00:42,11 +0,88"},
    {1, 42900, "6", "00:42,90", "+1,67", "6 1 00:42,90 +1,67"},
    {14, 43320, "7", "00:43,32", "+2,09", "7 14 00:43,32 +2,09"},
    {5, 44000, "8", "00:44,00", "+2,77", "8 5 00:44,00 +2,77"},
    {10, 45170, "9", "00:45,17", "+3,94", "9 10 00:45,17 +3,94"},
    {3, 47760, "10", "00:47,76", "+6,53", "10 3 00:47,76 +6,53"},
    {12, 50010, "11", "00:50,01", "+8,78", "11 12 00:50,01 +8,78"},
    {8, 58990, "12", "00:58,99", "+17,76", "12 8 00:58,99 +17,76"},
    {9, 3600000, "13", "1:00:00,00", "+59:18,77", "13 9 1:00:00,00 +59:18,77"},
    {0, Status_DSQ, "14", "DSQ", "", "14 0 Disqualified"},
    {15, Status_DNS, "15", "DNS", "", "15 15 Did not start"},
    {6, Status_DNF, "16", "DNF", "", "16 6 Did not finish"},
};

// The heat as a recording holds it; each lane's finish field is 100 plus its lane.
inline Heat_Plan Heat_Of_Sixteen_Plan() {
    Heat_Plan plan;
    for (const Placed_Boat& boat : Heat_Of_Sixteen)
        plan.lanes.push_back({boat.lane, boat.result_time, 1000 + boat.lane, 100 + boat.lane});
    return plan;
}

}  // namespace kv::test

#pragma once
// The capture side's rate meter: a rolling window of the last 100 time stamps, oldest first,
// from which the capture rate in stamps per second is measured.
#include "dormant/Cls_TimeStamp.h"

#include <cstddef>
#include <deque>

namespace kv {

class Cls_timestamps {
public:
    static constexpr size_t Window = 100;

    Cls_timestamps();  // sends the trace line "*Cls_timestamps Initialize"

    // Empties the window.
    void Clear();
    // Appends a stamp of the current millisecond tick, dropping the oldest one when the window
    // is full. Failures are reported (the handler is always armed) and the call returns.
    void Add_stamp();
    // Stamps per second over the window: (n - 1) x 1000 / (newest - oldest); 0 with fewer
    // than two stamps or when they all lie in one millisecond. The span is taken on the 32-bit
    // clock modulo 2^32, so a window across the clock's wrap still measures. Never fails.
    float captPerformance() const;

    const std::deque<Cls_TimeStamp>& Stamps() const { return m_stamps; }

private:
    std::deque<Cls_TimeStamp> m_stamps;
};

}  // namespace kv

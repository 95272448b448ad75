/*
 * Add_stamp keeps a bounded queue of tick readings, and captPerformance derives a rate from just
 * its two ends and its length.
 */
#include "dormant/Cls_timestamps.h"

#include "support/errors.h"
#include "support/time_helpers.h"
#include "support/trace.h"

namespace kv {

Cls_timestamps::Cls_timestamps() { Trace_Line("*Cls_timestamps Initialize"); }

void Cls_timestamps::Clear() {
    while (!m_stamps.empty()) m_stamps.pop_front();
}

void Cls_timestamps::Add_stamp() {
    guarded_always("Add_stamp of Class Module Cls_timestamps", [&] {
        Cls_TimeStamp stamp;
        stamp.Time_stamp = Get_Mill_Tick();
        if (m_stamps.size() > Window - 1) m_stamps.pop_front();
        m_stamps.push_back(stamp);
    });
}

float Cls_timestamps::captPerformance() const {
    const size_t n = m_stamps.size();
    if (n < 1) return 0;
    const uint32_t span =
        static_cast<uint32_t>(m_stamps.back().Time_stamp) - static_cast<uint32_t>(m_stamps.front().Time_stamp);
    if (span == 0) return 0;
    // n stamps enclose n - 1 intervals: 100 stamps spaced 10 ms apart span 990 ms, and 99 x 1000 /
    // 990 gives 100 per second.
    return static_cast<float>(static_cast<double>(n - 1) * 1000.0 / static_cast<double>(span));
}

}  // namespace kv

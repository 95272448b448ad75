#pragma once
#include <cstdint>

namespace kv {

// Waits `ms` milliseconds; with events, pending window events run meanwhile (3 ms sleeps),
// otherwise the wait sleeps in 10 ms steps.
void Do_Sleep(int32_t ms, bool with_events);
// About one second of 100 ms sleeps, letting window events through after each.
void Flush_DV_events();

}  // namespace kv

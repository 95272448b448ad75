#pragma once
#include <cstdint>

namespace kv {

// Waits `ms` milliseconds; with events, pending window events run meanwhile (3 ms sleeps),
// otherwise the wait sleeps in 10 ms steps.
void Do_Sleep(int32_t ms, bool with_events);
// About one second of 100 ms sleeps, letting window events through after each.
void Flush_DV_events();
// An empty procedure.
void No_Operation();
// Marks a failure in Error_Flag (which nothing reads) and waits about a second, letting window
// events through: the error handling of a few header accessors that nothing in the workstation
// calls.
void Set_Error_Flag_And_Flush();

}  // namespace kv

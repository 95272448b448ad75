/*
 * Waits on the calling thread by sleeping in short steps on the platform clock, optionally running
 * window events between the steps. Event handlers can therefore run inside these calls, and state
 * the caller relies on may have changed when they return.
 */
#include "support/waiting.h"

#include "platform/clock.h"
#include "support/errors.h"
#include "support/globals.h"

namespace kv {

void Do_Sleep(int32_t ms, bool with_events) {
    boxed([](const RuntimeError&) { return std::string("Do_Sleep error"); },
          [&] {
              auto& clock = platform::clock();
              const uint32_t start = clock.tick_ms();
              // The unsigned difference survives a tick wrap: from 0xFFFFFFFE to 3 is 5 ms.
              // Widening it before the comparison lets a zero or negative `ms` end the loop at
              // once. The wait can overrun by a step or by the time the events take.
              while (static_cast<int64_t>(static_cast<uint32_t>(clock.tick_ms() - start)) < ms) {
                  if (with_events) {
                      platform::Do_Events();
                      clock.sleep_ms(3);
                  } else {
                      clock.sleep_ms(10);
                  }
              }
          });
}

void Flush_DV_events() {
    boxed([](const RuntimeError& e) { return "Flush_DV_events error " + std::to_string(e.line()); },
          [] {
              for (int i = 0; i < 10; ++i) {
                  platform::clock().sleep_ms(100);
                  platform::Do_Events();
              }
          });
}

void No_Operation() {}

void Set_Error_Flag_And_Flush() {
    No_Operation();
    Error_Flag = true;
    Flush_DV_events();
}

}  // namespace kv

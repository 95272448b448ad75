/*
 * Puts a 32-bit millisecond tick, sleeping, the local time and a turn of Qt's event loop behind
 * small functions, with callers reaching the time through clock().
 */
#include "platform/clock.h"

#include "platform/seam.h"

#include <QCoreApplication>
#include <chrono>
#include <thread>

namespace kv::platform {
namespace {
class SystemClock final : public Clock {
public:
    uint32_t tick_ms() override {
        const auto since = std::chrono::steady_clock::now().time_since_epoch();
        // The cast keeps the low 32 bits, so unsigned differences stay right across a wrap: 5 -
        // 4294967290 gives 11.
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void sleep_ms(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    QDateTime now() override { return QDateTime::currentDateTime(); }
};
}  // namespace

Clock& Clock::real() {
    static SystemClock instance;
    return instance;
}

Clock& clock() { return Seam<Clock>::get(); }

void Do_Events() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace kv::platform

#pragma once
// The millisecond tick, sleeping and the local date and time.
#include <QDateTime>
#include <cstdint>

namespace kv::platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a steady clock; wraps around after 2^32 like the classic multimedia timer.
    virtual uint32_t tick_ms() = 0;
    virtual void sleep_ms(uint32_t ms) = 0;
    virtual QDateTime now() = 0;

    static Clock& real();
};

Clock& clock();

// Test stand-in: time moves only when a test advances it or the code sleeps.
class FakeClock final : public Clock {
public:
    uint32_t tick_ms() override { return tick_ += step_per_read_; }
    void sleep_ms(uint32_t ms) override { tick_ += ms; slept_ += ms; }
    QDateTime now() override { return now_; }

    void set_tick(uint32_t tick) { tick_ = tick; }
    void advance(uint32_t ms) { tick_ += ms; }
    // How far each reading moves the clock (0: readings repeat until someone sleeps).
    void set_step_per_read(uint32_t step) { step_per_read_ = step; }
    void set_now(const QDateTime& now) { now_ = now; }
    uint64_t slept() const { return slept_; }

private:
    uint32_t tick_ = 1000;
    uint32_t step_per_read_ = 0;
    uint64_t slept_ = 0;
    QDateTime now_ = QDateTime(QDate(2010, 4, 18), QTime(11, 11, 0));
};

// Lets pending window events run once (no effect without an application object).
void Do_Events();

}  // namespace kv::platform

/*
 * Puts itself in place as the timing code's clock and message pump. The pump is a static function,
 * so it reaches the clock through active_, which allows one clock at a time.
 */
#include "support/FakeClock.h"

namespace tarn::test {

FakeClock* FakeClock::active_ = nullptr;

FakeClock::FakeClock(int64_t origin) : now_(origin), previousPump_(Timing_GetPump()) {
    active_ = this;
    Timing_SetClock(this);
    Timing_SetPump(&FakeClock::Pump);
}

FakeClock::~FakeClock() {
    Timing_SetPump(previousPump_);
    Timing_SetClock(nullptr);
    active_ = nullptr;
}

int64_t FakeClock::Now() {
    return now_.fetch_add(readStep);
}

void FakeClock::Sleep(int64_t milliseconds) {
    sleeps_.push_back(milliseconds);
    // The time is kept in microseconds: a sleep of 3 adds 3000.
    now_ += milliseconds * 1000;
}

void FakeClock::Pump() {
    FakeClock* clock = active_;
    if (!clock) return;
    ++clock->pumps_;
    if (clock->onPump) clock->onPump(*clock);
    // pumpStep is read after onPump, so the callback can change this very step.
    clock->now_ += clock->pumpStep;
}

} // namespace tarn::test

// A clock that tests drive: the time stands still until a test, a timer sleep, a message pump or a
// clock read moves it. While one exists it is the runner's clock (Timing_Time reads it, Timing_Wait
// sleeps on it) and its Pump is the wait's message pump; the destructor puts the system clock and the
// previous pump back.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

#include "Files/Support/Support_Timing.h"

namespace tarn::test {

class FakeClock final : public TimingClock {
public:
    // origin: the raw reading at the start (Timing_Time counts from it).
    explicit FakeClock(int64_t origin = 0);
    ~FakeClock() override;
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // TimingClock: a read returns the time, then moves it on by readStep; a sleep is recorded and
    // moves the time on by its length.
    int64_t Now() override;
    void Sleep(int64_t milliseconds) override;

    // The raw time, without moving it.
    int64_t Peek() const { return now_.load(); }
    void Advance(int64_t microseconds) { now_ += microseconds; }
    void Set(int64_t microseconds) { now_ = microseconds; }

    // The pump installed for Timing_Wait: counts the call, runs onPump, then moves the time on by
    // pumpStep. When the runner installs its own pump instead, give readStep a value so that waits end.
    static void Pump();
    int Pumps() const { return pumps_; }
    const std::vector<int64_t>& Sleeps() const { return sleeps_; }

    int64_t pumpStep = 100;
    int64_t readStep = 0;
    std::function<void(FakeClock&)> onPump;

private:
    static FakeClock* active_;
    std::atomic<int64_t> now_;
    int pumps_ = 0;
    std::vector<int64_t> sleeps_;
    TimingPump previousPump_;
};

} // namespace tarn::test

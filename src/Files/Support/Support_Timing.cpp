/*
 * Reads the time as microseconds since a stored start and builds the frame wait from one timer
 * sleep followed by a spin that calls the pump. Clock, start, pump and margin are separate
 * atomics, and the wait goes through the same accessors as its callers. Until Timing_Init stores a
 * start, the start is 0 and Timing_Time gives the raw reading.
 */
#include "Files/Support/Support_Timing.h"

#include <atomic>
#include <cerrno>
#include <ctime>

namespace {
constexpr int64_t kLongestWait = 3000000;

class SystemClock final : public TimingClock {
public:
    int64_t Now() override {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
    }
    void Sleep(int64_t milliseconds) override {
        timespec left{static_cast<time_t>(milliseconds / 1000),
                      static_cast<long>(milliseconds % 1000) * 1000000};
        // clock_nanosleep returns the error itself and, when a signal interrupts it, writes the
        // time left back into `left`, so the loop resumes the remainder.
        while (clock_nanosleep(CLOCK_MONOTONIC, 0, &left, &left) == EINTR) {
        }
    }
};

constinit SystemClock g_systemClock;
// Read from worker threads too (the audio tick stamps, the mixer), so both are atomic.
constinit std::atomic<TimingClock*> g_clock{&g_systemClock};
constinit std::atomic<int64_t> g_start{0};
constinit std::atomic<TimingPump> g_pump{nullptr};
constinit std::atomic<int> g_sleepMargin{kDefaultSleepMargin};

TimingClock& Clock() {
    return *g_clock.load(std::memory_order_acquire);
}
} // namespace

void Timing_SetClock(TimingClock* clock) {
    // The pointer is stored before Timing_Init, which reads through Clock(); otherwise the start
    // would come from the old clock's origin.
    g_clock.store(clock ? clock : &g_systemClock, std::memory_order_release);
    Timing_Init();
}

void Timing_Init() {
    g_start.store(Clock().Now(), std::memory_order_release);
}

int64_t Timing_Time() {
    return Clock().Now() - g_start.load(std::memory_order_acquire);
}

int64_t Timing_StartCount() {
    return g_start.load(std::memory_order_acquire);
}

uint32_t Timing_Wait(int64_t microseconds) {
    if (microseconds <= 0) return static_cast<uint32_t>(Timing_Time());
    if (microseconds > kLongestWait) microseconds = kLongestWait;
    const int64_t start = Timing_Time();
    // With the default margin of 10, a wait of 16667 gives (16667 - 10000) / 1000 = 6 ms of sleep
    // and the spin covers the rest; below 11000 there is no sleep.
    const int64_t sleep = (microseconds - int64_t{Timing_GetSleepMargin()} * 1000) / 1000;
    if (sleep > 0) Clock().Sleep(sleep);
    int64_t now;
    do {
        // The test comes after the pass, so messages are pumped at least once even when the sleep
        // overran.
        if (const TimingPump pump = Timing_GetPump()) pump();
        now = Timing_Time();
    } while (now < start + microseconds && now >= start); // a clock that went back ends the wait
    return static_cast<uint32_t>(now);
}

uint32_t Timing_Sleep(int64_t microseconds) {
    return Timing_Wait(microseconds);
}

void Timing_SetPump(TimingPump pump) {
    g_pump.store(pump, std::memory_order_release);
}

TimingPump Timing_GetPump() {
    return g_pump.load(std::memory_order_acquire);
}

void Timing_SetSleepMargin(int milliseconds) {
    g_sleepMargin.store(milliseconds, std::memory_order_relaxed);
}

int Timing_GetSleepMargin() {
    return g_sleepMargin.load(std::memory_order_relaxed);
}

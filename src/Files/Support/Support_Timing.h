// The runner's microsecond clock and the timed wait that paces the frame loop.
#pragma once

#include <cstdint>

// Where the clock and the timer sleep come from: the system's monotonic clock unless another source
// is installed (a fake clock in tests).
class TimingClock {
public:
    virtual ~TimingClock() = default;
    // Microseconds from any fixed origin; the clock may step back.
    virtual int64_t Now() = 0;
    // Sleeps on a timer for the given number of milliseconds (at least 1).
    virtual void Sleep(int64_t milliseconds) = 0;
};

// Installs a clock source (null: the system clock) and restarts the clock from it.
void Timing_SetClock(TimingClock* clock);

// Starts the clock; called once at engine start, before anything reads the time.
void Timing_Init();
// Microseconds since Timing_Init.
int64_t Timing_Time();
// The clock's raw reading at Timing_Init, in microseconds ("randomize" seeds from it).
int64_t Timing_StartCount();

// Waits the given number of microseconds (nothing for 0 or less, at most 3 seconds): sleeps on a
// timer until the sleep margin before the end, then spins while pumping messages. Returns the low
// 32 bits of the time at the end. Main thread only: it pumps the window's messages.
uint32_t Timing_Wait(int64_t microseconds);
// The entry the frame loop uses; the same wait.
uint32_t Timing_Sleep(int64_t microseconds);

// Called on every pass of the wait's spin; the runner registers its message pump here.
using TimingPump = void (*)();
void Timing_SetPump(TimingPump pump);
TimingPump Timing_GetPump();

// Milliseconds before the end of a wait at which the timer sleep stops and the spin begins.
constexpr int kDefaultSleepMargin = 10;
void Timing_SetSleepMargin(int milliseconds);
int Timing_GetSleepMargin();

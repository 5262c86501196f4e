/*
 * Keeps the game time for layer mode: setting a rate restarts the count, and each tick leaves the
 * delta from which GetFps derives a measured rate.
 */
#include "Files/Run/Run_GameClock.h"

#include "Files/Support/Support_Timing.h"

void CGameClock::Reset() {
    accumulated_ = 0;
    delta_ = 0;
    paused_ = false;
    last_ = fps_ > 0 ? Timing_Time() : 0;
}

void CGameClock::SetFps(double fps) {
    fps_ = fps;
    Reset();
}

void CGameClock::Tick() {
    const int64_t now = fps_ > 0 ? last_ + static_cast<int64_t>(1000000.0 / fps_) : Timing_Time();
    delta_ = now - last_;
    // A pause holds back only the accumulated time; last_ still advances, so resuming adds no
    // jump.
    if (!paused_) accumulated_ += delta_;
    last_ = now;
}

double CGameClock::GetFps() const {
    if (fps_ > 0) return fps_;
    if (delta_ > 0) return 1000000.0 / static_cast<double>(delta_);
    return 30;
}

CGameClock& Run_GameClock() {
    static CGameClock clock;
    return clock;
}

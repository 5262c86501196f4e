// The game clock: in layer mode the frame loop takes its rate from here. With a fixed rate
// (fps > 0) it advances exactly one frame per tick however long the frame took; otherwise it
// measures real time with the microsecond clock.
#pragma once

#include <cstdint>

class CGameClock {
public:
    // accumulated := 0, delta := 0, not paused; last := now with a fixed rate, else 0.
    void Reset();
    void SetFps(double fps);
    // One frame: the new time is last + 1,000,000 / fps (truncated) with a fixed rate, else the
    // clock; the delta is added to the accumulated time unless paused.
    void Tick();
    // fps when above 0; else 1,000,000 / the last delta when it is above 0; else 30.
    double GetFps() const;

    double Fps() const { return fps_; }
    int64_t Accumulated() const { return accumulated_; }
    int64_t LastTime() const { return last_; }
    int64_t LastDelta() const { return delta_; }
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }

private:
    int64_t accumulated_ = 0;
    int64_t last_ = 0;
    bool paused_ = false;
    double fps_ = 0;
    int64_t delta_ = 0;
};

// The one clock of the run (every field 0 until a rate is set).
CGameClock& Run_GameClock();

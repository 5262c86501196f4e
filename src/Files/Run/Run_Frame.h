// One frame of the main loop: the wait for the frame's time slot, the frames-per-second count, the
// sound tick, one game step between the device's begin and end of frame, and then the room change
// that the step left pending. There is no catch-up: a slow frame makes the game slower.
#pragma once

#include <cstdint>

struct FrameLoop {
    int64_t frameStart = 0;     // microseconds at the end of the previous wait
    int32_t fps = 0;            // frames counted in the last whole second
    int32_t fpsFrames = 0;      // frames counted since then
    int64_t fpsSecondStart = 0; // microseconds
};
FrameLoop& Run_FrameLoop();

// One frame; returns the frame's rate.
int64_t DoFrame();
// The microseconds the frame waits after `elapsed` microseconds at `rate` frames per second: what
// remains of 1,000,000 / rate, never negative and at most one second.
double Run_FrameWait(int rate, int64_t elapsed);
// Pending code := none; every input is dropped; then the saved game that the last load request
// named is loaded.
void Run_LoadGameQueued();
// Restarts the frame and fps clocks (entering the main loop).
void Run_ResetFrameClocks();

// Ending running code from outside it. A quit that arrives while game code runs (the window closed,
// a termination signal, the debugger's quit) gives the code a moment to end by itself; a run still
// going after it, and every run after that, stops at its next branch as a runtime error stops it,
// until the end of the game clears the request. Only the interpreter counts branches: compiled game
// code runs on to its end. Main thread only.
#pragma once

#include <cstdint>

// How long code may run on after a quit before it is stopped, in microseconds.
inline constexpr int64_t kVMStopGrace = 250000;

// The request is kept from its first call: a later quit does not move the deadline.
void VM_RequestStop(int64_t graceMicroseconds = kVMStopGrace);
void VM_ClearStopRequest();
// True once the grace has passed: every run stops at its next branch.
bool VM_StopDue();

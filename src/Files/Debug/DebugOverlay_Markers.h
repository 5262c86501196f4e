// The debug overlay's timing markers: named stretches of one scene in a fixed table of 1,024 (no
// allocation; a push beyond it is ignored), the open ones on a stack. The frame loop, the game step
// and text drawing push and pop them; the overlay draws them as bars at the scene's end.
#pragma once

#include <cstdint>

struct TimingMarker {
    int64_t start = 0; // microseconds
    int64_t end = 0;
    uint32_t colour = 0; // 0xAARRGGBB
    uint32_t reserved = 0;
    const char* name = nullptr; // not owned
};

inline constexpr int kTimingMarkerCount = 1024;

struct TimingMarkers {
    TimingMarker markers[kTimingMarkerCount];
    int count = 0;
    int open[kTimingMarkerCount] = {}; // indices of the open markers, innermost last
    int depth = 0;
    int64_t frameStart = 0;
    bool started = false;      // set by the reset, cleared at the end of the overlay
    uint32_t scene = 0;        // counts the resets: a scope's marker belongs to the table it was taken in
    float budget = 66666.664f; // microseconds across the window's width: a fifteenth of a second
};
TimingMarkers& TimingMarker_State();

// The scene's start: the stack and table emptied, the frame's draw calls and texture swaps zeroed,
// then the "Total" marker opened (always: the frame fps is its length).
void TimingMarkerReset();
// Takes a marker only while the bars are shown (the flag word's bit 1): the frame then costs no
// clock reads for them. Resets first when no scene started; a marker that is never popped ends where
// it started. False when nothing was taken: the caller then has nothing to pop.
bool TimingMarkerPush(uint32_t colour, const char* name);
// Closes the innermost open marker; nothing when none is open.
void TimingMarkerPop();
// Closes the "Total" marker when it is still open (the overlay, at the scene's end).
void TimingMarker_CloseTotal();

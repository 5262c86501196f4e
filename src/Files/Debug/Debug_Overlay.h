// The debug overlay drawn over the game at the end of every scene: the timing bars against a budget
// of a fifteenth of a second, the frames-per-second line, the banner with its touch menu (shown by a
// hidden tap sequence), the audio panels; the frame-rate statistics printed at exit.
#pragma once

#include <climits>
#include <cstdint>
#include <span>

#include "Files/Option/Option_Runner.h"

// The flag word is the runner option's ("-debug", "-audiodebug", the "Debug" key, the builtins).
inline constexpr int32_t kDebugOverlayBanner = 1; // the banner and its menu
inline constexpr int32_t kDebugOverlayShown = 2;  // timing bars and the fps line
inline constexpr int32_t kDebugOverlayMenu = 8;
inline constexpr int32_t kDebugOverlayAudio = 0x10;
inline constexpr int32_t kDebugOverlayStreams = 0x20;

inline int32_t& DebugOverlay_Flags() {
    return Option_Runner().debugFlags;
}

struct FpsStatistics {
    int minimum = INT_MAX;
    int maximum = INT_MIN;
    int average = 30;
    int64_t frames = 0;
    float frameFps = 0; // the last frame's, which fps_real and the debugger link read
};
FpsStatistics& DebugOverlay_Statistics();

// At graphics initialisation: the marker table and the debug font's texture and line height.
void DebugOverlayInit();
// Frees the font's texture (with the device).
void DebugOverlay_Free();
// Once per frame inside the scene, as it ends.
void DebugOverlay();
// The statistics' exit print to the error console.
void DebugOverlay_PrintFPSStats();

// Window pixels from the top left, alpha blending on, no depth test, culling, fog or lighting; the
// end gives back the render states and matrices the begin changed.
void DebugOverlayBeginDraw();
void DebugOverlayEndDraw();

// A step of a tap sequence: a cell of the 10 x 10 grid over the window and its tolerance in cells.
struct TapStep {
    int column, row, tolerance;
};
std::span<const TapStep> DebugOverlay_BannerTaps();
std::span<const TapStep> DebugOverlay_MenuTaps();
// A tap at (x, y) against the step the counter is on: the counter advances on a hit and wraps to 0,
// answering true, when the sequence is complete; any other tap inside the window starts it over.
bool DebugOverlay_MatchGesture(int& counter, std::span<const TapStep> sequence, float x, float y, int width,
                               int height);
// The banner's close box and the menu's boxes, and the taps that show them, from the left button's
// releases of this step.
void DebugOverlay_HandleInput();

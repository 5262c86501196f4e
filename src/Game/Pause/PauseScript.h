// scr_pause: a level between playing and paused, on the instance that pauses it (oPause, or
// oMenuPause for its resume entry). Nothing unless the global `controles` is set. Pausing draws
// every visible active instance once into a view-sized snapshot surface (the caller's `sprite`)
// at its place in view 0, then deactivates every instance but the caller, oScreenResize and
// oClock, stops the play-time clock and turns the music down; resuming frees the snapshot and
// wakes everything again. On a touch system the on-screen pause key (the caller's `key_pause`) is
// taken away while paused. A caller whose `menuInsidePause` is false gets the menu object
// oMenuPause while paused. Returns 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

Value scr_pause();

namespace pause {
// The caller's snapshot freed when it exists (each way out of a paused level, and the resume).
void FreeSnapshot(Inst self);
// The music cue of the pause: xPause and the music's gain moving to `gain` over 500 ms, only while
// the music plays and is not paused.
void MusicCue(double gain);
// On a touch system, the on-screen pause key: 60 × 60, centred, 100 pixels above the view's bottom
// edge, pressing Enter; its handle into the caller's `key_pause`.
void AddPauseKey(Inst self);
} // namespace pause

} // namespace game

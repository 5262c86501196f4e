// For tests that compare frames of rooms with clouds: a cloud's Create draws its size, frame,
// facing and drift from a seed of the clock (randomize), so that every run would show other clouds.
//
//     Play play({.room = rm::room_title, .pixels = true});
//     HoldCloudsAsPlaced(play);   // then the frames
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

// Every cloud of the room back to where and how the room places it (frame 0, unscaled, unmirrored,
// opaque) and held still.
void HoldCloudsAsPlaced(Play& play);

// A level's frame held still: the clouds as placed, every animation stopped, the coins (which start
// their spin on a frame drawn from the clock) on their first frame, and the player and the enemies
// (which move and change their looks from frame to frame) put to sleep.
void HoldTheLevelStill(Play& play);

} // namespace tarn::test

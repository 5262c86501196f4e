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

} // namespace tarn::test

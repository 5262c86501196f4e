// Level 1 walked by hand from the player's start to its portal, with its enemies gone: the keys
// held, leg by leg.
#pragma once

#include <functional>

#include "Game/support/Play.h"

namespace tarn::test {

// From the first frame in which the player can move (after the arriving overlay), each leg's keys
// held for its frames through `frames` (which runs n frames), until the portal has stopped the
// player; every key is let go at the end.
void DriveLevel1(Play& play, const std::function<void(int)>& frames);

} // namespace tarn::test

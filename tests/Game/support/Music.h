// The music paused for good. A tune is a stream, and a stream that its worker has not started yet
// drops a pause (it starts playing all the same), so right after a room starts Play::PauseMusic may
// not hold: this pauses again until the tune reads paused (a second at the most).
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

// False when the tune never read paused.
bool PauseMusicForGood(Play& play, game::SoundId music);

} // namespace tarn::test

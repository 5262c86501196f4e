// The music paused for good. A tune is a stream, and a stream that its worker has not started yet
// drops a pause (it starts playing all the same), so right after a room starts Play::PauseMusic may
// not hold: this pauses again until every voice of the tune that goes on sounding reads paused (a
// second at the most).
#pragma once

#include "Game/support/Play.h"

namespace tarn::test {

// False when the tune never read paused.
bool PauseMusicForGood(Play& play, game::SoundId music);

// A stopped tune ends when its stream's worker takes the stop, a pass of the worker after the audio
// update that hands it over (within a frame at the game's pace, but frames here run faster than
// that): this runs frames, a few milliseconds apart, until no voice of the tune plays (a second at
// the most). False when one still played.
bool WaitUntilSilent(Play& play, game::SoundId music);

} // namespace tarn::test

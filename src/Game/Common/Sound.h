// The game's sound rule: an effect plays only while the music in the global musica plays and is
// not paused, once, with priority 0.
#pragma once

#include "Game/Face/Face.h"

namespace game {

// The chosen music plays and is not paused.
bool MusicOn();
// The effect, under the rule.
void PlayEffect(SoundId effect);

} // namespace game

/*
 * Asks the audio system at each call, so pausing the music mutes later effects.
 */
#include "Game/Common/Sound.h"

namespace game {

bool MusicOn() {
    return fn::audio_is_playing(global[musica]) && !fn::audio_is_paused(global[musica]);
}

void PlayEffect(SoundId effect) {
    if (MusicOn()) fn::audio_play_sound(effect, 0, false);
}

} // namespace game

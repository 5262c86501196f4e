#include "Game/support/Music.h"

#include <chrono>
#include <thread>

#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "support/BuiltinCall.h"

namespace tarn::test {
namespace {
// Every voice of the sound that goes on sounding reads paused (a voice being stopped, such as the
// tune a room's music object stops before it starts it again, does not count), and one does.
bool EveryVoicePaused(int sound) {
    bool any = false;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) {
        if (!voice->active || voice->soundId != sound || voice->stopped || voice->SoftStopping()) continue;
        if (!Audio_IsVoicePaused(voice.get())) return false;
        any = true;
    }
    return any;
}
} // namespace

bool PauseMusicForGood(Play& play, game::SoundId music) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        play.PauseMusic();
        if (EveryVoicePaused(music.index)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool WaitUntilSilent(Play& play, game::SoundId music) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (CallReal("audio_is_playing", {static_cast<double>(music.index)}) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        play.Frames(1);
    }
    return false;
}

} // namespace tarn::test

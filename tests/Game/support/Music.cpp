#include "Game/support/Music.h"

#include <chrono>
#include <thread>

#include "support/BuiltinCall.h"

namespace tarn::test {

bool PauseMusicForGood(Play& play, game::SoundId music) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        play.PauseMusic();
        if (CallReal("audio_is_paused", {static_cast<double>(music.index)}) == 1) return true;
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

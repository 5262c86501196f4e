// The new audio system of a builder-made game on the thread-less mixer (MixerContext): the option
// chunk selects the system, the runner's loader reads SOND and AUDO, freealut runs without opening
// a device, and the audio builtins are registered. Tests mix blocks themselves; the system ticks
// when they call Audio_Tick. Everything is torn down at the end; one exists at a time.
//
//     AudioGame audio;
//     ASSERT_TRUE(audio.Load(GameDataBuilder().Header({}).Options({.flags = kOptionNewAudio})
//                                .Sounds({SoundDef{.name = "sBeep", .audioIndex = 0}})
//                                .AudioData({WavImage(1, 16, 22050, bytes)}).Build()));
//     CallReal("audio_play_sound", {0, 1, 0});
#pragma once

#include <cstdint>
#include <vector>

#include "support/LoadedGame.h"
#include "support/MixerContext.h"

namespace tarn::test {

class AudioGame {
public:
    explicit AudioGame(uint32_t frequency = 48000);
    ~AudioGame();
    AudioGame(const AudioGame&) = delete;
    AudioGame& operator=(const AudioGame&) = delete;

    // Both passes of the loader, then the sound hardware over the mixer (Audio_Init with it), the
    // legacy sounds' and the new system's preparation; false when the loader refused the file
    // (LoadedGame::ExitCode says how it ended).
    bool Load(std::vector<uint8_t> data);
    MixerContext& Mixer() { return mixer_; }
    LoadedGame& Game() { return game_; }
    std::vector<int16_t> Mix(uint32_t frames) { return mixer_.Mix(frames); }

private:
    MixerContext mixer_;
    LoadedGame game_;
};

// A mono or interleaved sine as the bytes of 16-bit samples (for WavImage).
std::vector<uint8_t> SineBytes(int32_t channels, int32_t frequency, uint32_t frames);

} // namespace tarn::test

#include "Files/Sound/Audio_Wiring.h"

#include "Files/Code/Code_Constant.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"

namespace {
// The option chunk, read before these, chooses the new system; the legacy one has no loaders yet.
bool NewSystemSelected() {
    return Option_Game().Has(kOptionNewAudio);
}

void LoadSounds(const GameChunk& chunk) {
    if (NewSystemSelected()) Audio_Load(chunk);
}

void BindAudioData(const GameChunk& chunk) {
    if (NewSystemSelected()) Audio_WAVs(chunk, 0);
}

bool PrepareSounds() {
    Sound_InitHardware();
    return Sound_Prepare();
}
} // namespace

void Audio_InstallServices(RunnerServices& runner, RunServices& run) {
    runner.sounds = LoadSounds;
    runner.audioData = BindAudioData;
    run.prepareSounds = PrepareSounds;
    run.prepareAudioSounds = Audio_PrepareAll;
    run.soundTick = SoundTick;
    Code_Constant_AssetFinders().sound = Audio_FindSound;
}

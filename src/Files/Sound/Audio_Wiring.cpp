/*
 * Fills the runner's service tables with the functions that load, bind, prepare and tick audio, so
 * that callers need not know which of the two sound systems is in use. The chunk functions ask for
 * the choice when they are called, not when they are installed.
 */
#include "Files/Sound/Audio_Wiring.h"

#include "Files/Code/Code_Constant.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Services.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_Main.h"

namespace {
// The option chunk, read before these, chooses the new system or the legacy one.
bool NewSystemSelected() {
    return Option_Game().Has(kOptionNewAudio);
}

void LoadSounds(const GameChunk& chunk) {
    if (NewSystemSelected())
        Audio_Load(chunk);
    else
        Sound_Init(chunk);
}

void BindAudioData(const GameChunk& chunk) {
    if (NewSystemSelected())
        Audio_WAVs(chunk, 0);
    else
        Wave_Init(chunk);
}

// The legacy system has no audio groups.
void LoadAudioGroups(const GameChunk& chunk) {
    if (NewSystemSelected()) AudioGroup_Load(chunk);
}

// The hardware comes first because it makes the mixer context and empties the slot table; slots
// filled before it would be lost.
bool PrepareSounds() {
    Sound_InitHardware();
    return Sound_Prepare();
}
} // namespace

void Audio_InstallServices(RunnerServices& runner, RunServices& run) {
    runner.resetLegacySounds = Sound_Reset;
    runner.sounds = LoadSounds;
    runner.audioGroups = LoadAudioGroups;
    runner.audioData = BindAudioData;
    run.prepareSounds = PrepareSounds;
    run.prepareAudioSounds = Audio_PrepareAll;
    run.soundTick = SoundTick;
    Code_Constant_AssetFinders().sound = Audio_FindSound;
    Code_Constant_AssetFinders().legacySound = Sound_Find;
}

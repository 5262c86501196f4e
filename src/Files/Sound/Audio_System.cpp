// Starting, resizing and stopping the new audio system, and its tables.
#include "Files/Base/Console.h"
#include "Files/Option/Option_Main.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"
#include "Win32/CommandLine.h"

namespace {
constexpr int32_t kDefaultSources = 128;

// Every voice stops at once, the stream workers end, no emitter keeps a voice, and the pool goes.
void ReleasePool() {
    // The order matters. Streamed voices stop through the manager, so it must still be running; it
    // must have ended before the sources it plays on are deleted; and emitters must drop their
    // voices before the callers clear the voice table.
    Audio_StopAll(true);
    OggAudio().Shutdown();
    Audio_ClearEmitterVoices();
    Audio_DeleteSources();
}
} // namespace

AudioTables& Audio_Tables() {
    static AudioTables tables;
    return tables;
}

bool Audio_NewSystemOn() {
    return Audio_Tables().newSystem;
}

void Audio_Init() {
    AudioTables& tables = Audio_Tables();
    tables.newSystem = Option_Game().Has(kOptionNewAudio) && !CommandLine().noAudio;
    if (!tables.newSystem) return;
    // Audio_Quit leaves the listener alone, so a later start finds it and keeps it.
    if (!Audio_Listener()) Audio_CreateListener();
    Audio_CreateSources(kDefaultSources);
    alDistanceModel(AL_INVERSE_DISTANCE);
    // The first three values are the forward direction (+z), the last three the up direction (+y).
    const ALfloat orientation[6] = {0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alListenerfv(AL_ORIENTATION, orientation);
    Audio_CheckError("Audio_Init");
}

void Audio_SetChannelCount(int32_t count) {
    if (!Audio_NewSystemOn()) return;
    if (count < 2) count = 2;
    count += count % 4;
    // An unchanged count returns before anything is stopped, so playing sounds go on.
    if (count == Audio_SourceCount()) return;
    ErrorConsole->Output("Audio setting channel count to %d\n", count);
    ReleasePool();
    // Voice i belongs to source i of the old pool. Audio_AllocVoice makes new voices as they are
    // needed.
    Audio_Tables().voices.clear();
    Audio_CreateSources(count);
}

void Audio_FreeSounds() {
    Audio_Tables().sounds.Clear();
}

void Audio_Quit() {
    AudioTables& tables = Audio_Tables();
    if (!tables.newSystem) return;
    // Runs while newSystem is still set, because Audio_StopAll does nothing once it is off, and
    // before the sound tables are cleared, because stopping a queue's voice still handles its
    // blocks.
    ReleasePool();
    AudioGroup_DestroyAll();
    Audio_FreeRecorders();
    Audio_FreeSounds();
    tables.voices.clear();
    tables.bufferSounds.clear();
    tables.queueSounds.clear();
    tables.streamSounds.clear();
    tables.newSystem = false;
}

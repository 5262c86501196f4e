// The new audio system's frame: audio groups, the listener, finished streams, fades, soft stops,
// emitters, recordings and play queues.
#include <algorithm>

#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"
#include "Files/Sound/TNOpenAL/ALu.h"
#include "Files/Support/Support_Timing.h"

namespace {
// One frame of a gain fade: the gain moves by its step and stays within 0 to 1.
template <typename Record>
bool RunFade(Record& record) {
    if (record.fadeFrames <= 0) return false;
    record.gain = std::clamp(record.gain + record.gainStep, 0.0f, 1.0f);
    --record.fadeFrames;
    return true;
}

void FadeSounds(std::vector<MemPtr<CAudioSound>>& sounds) {
    for (const MemPtr<CAudioSound>& sound : sounds)
        if (sound) RunFade(*sound);
}

// A voice in a soft stop counts its ticks: stopped for good at 3, back to 0 after that.
void TickVoice(CAudioVoice& voice) {
    if (voice.SoftStopping()) {
        ++voice.stopping;
        if (voice.stopping == 3) Audio_StopVoice(&voice, true);
        else if (voice.stopping > 3) voice.stopping = 0;
        return;
    }
    RunFade(voice);
    Audio_ApplyVoiceGain(&voice);
}
} // namespace

void Audio_Tick() {
    AudioTables& tables = Audio_Tables();
    if (!tables.newSystem) return;
    const int64_t now = Timing_Time();
    int64_t unset = 0;
    ALuLastMixTime.compare_exchange_strong(unset, now);
    Audio_SetTickTime(now);

    AudioGroup_Tick();
    if (tables.listener) tables.listener->Apply();
    Audio_CheckError("Audio_Tick Start");

    OggAudio().Tick(tables);

    AssetTable<CAudioSound>& sounds = tables.sounds;
    for (int i = 0; i < sounds.Count(); ++i)
        if (CAudioSound* sound = sounds.Get(i)) RunFade(*sound);
    FadeSounds(tables.bufferSounds);
    FadeSounds(tables.queueSounds);

    for (const MemPtr<CAudioVoice>& voice : tables.voices)
        if (voice->active) TickVoice(*voice);
    Audio_UpdateEmitters();
    Audio_DeliverRecordings();
    Audio_ProcessPlayQueues();
    Audio_CheckError("Audio_Tick End");
}

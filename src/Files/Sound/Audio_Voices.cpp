// Voices: taking one for a play request, starting it, finding it, stopping, releasing, pausing.
#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Files/Sound/Audio_State.h"
#include "Win32/CommandLine.h"

namespace {
ALint SourceInt(const CAudioVoice* voice, ALenum parameter) {
    // Stays 0 when the query fails, so callers then see no known state and no queued buffers.
    ALint value = 0;
    alGetSourcei(Audio_SourceName(voice->sourceIndex), parameter, &value);
    return value;
}

bool IsQueueId(int32_t id) {
    return id >= kQueueSoundBase && id < kStreamSoundBase;
}

// Runs `action` on the voice of a voice id, or on every voice of a sound id that `wanted` accepts.
template <typename Wanted, typename Action>
void ForVoicesOf(int32_t id, Wanted wanted, Action action) {
    // A voice id names at most one voice, and `wanted` isn't asked about it.
    if (id >= kVoiceIdBase) {
        if (CAudioVoice* voice = Audio_FindVoice(id)) action(voice);
        return;
    }
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->soundId == id && wanted(voice.get())) action(voice.get());
}

template <typename Test>
bool AnyVoiceOf(int32_t id, Test test) {
    if (!Audio_NewSystemOn()) return false;
    // The voice may be null here, so each test must accept null.
    if (id >= kVoiceIdBase) return test(Audio_FindVoice(id));
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->soundId == id && test(voice.get())) return true;
    return false;
}

// A voice of the table that a new sound can take without stealing.
bool Reusable(CAudioVoice* voice, bool streamManaged) {
    if (!voice->active) return true;
    // Nothing marks such a voice as finished when its source runs out. That is noticed here, when
    // a new sound needs a voice, and the voice is released on the spot.
    if (!voice->streamManaged) {
        const ALint state = SourceInt(voice, AL_SOURCE_STATE);
        if (state != AL_STOPPED && state != AL_INITIAL) return false;
        Audio_ReleaseVoice(voice);
        return true;
    }
    // A stopped streamed voice still waits for the manager to let go of its source, so just
    // another streamed sound may take it over.
    if (!voice->stopped || voice->SoftStopping() || !streamManaged) return false;
    // This path doesn't go through Audio_ReleaseVoice, so the emitter has to be told here.
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    return true;
}

// The voice with the lowest priority strictly below `priority`, the first of equals; a voice that
// streams is taken only for a sound that streams.
CAudioVoice* LowestBelow(float priority, bool streamManaged) {
    CAudioVoice* candidate = nullptr;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) {
        if (voice->priority < priority && (!voice->streamManaged || streamManaged)) {
            // The bar drops with each find: for a request of 10 and voices of 5, 3 and 3, the
            // first sets it to 5, the second to 3, and the third isn't below 3, so the second is
            // taken.
            priority = voice->priority;
            candidate = voice.get();
        }
    }
    return candidate;
}
} // namespace

CAudioSound* Audio_VoiceSound(const CAudioVoice* voice) {
    return voice ? Audio_GetSound(voice->soundId) : nullptr;
}

CAudioVoice* Audio_AllocVoice(int32_t soundId, float priority) {
    if (CommandLine().noAudio) return nullptr;
    AudioTables& tables = Audio_Tables();
    const CAudioSound* sound = Audio_GetSound(soundId);
    const bool streamManaged = sound && sound->StreamManaged();
    // A queue keeps to one voice, because its blocks must line up on a single source to play
    // without gaps.
    if (sound && sound->isQueue)
        if (CAudioVoice* voice = Audio_FirstVoiceOfSound(soundId)) return voice;
    for (const MemPtr<CAudioVoice>& voice : tables.voices) {
        // A queue's voice may be inactive or stopped with blocks still waiting on its source.
        // Giving it away would lose them.
        if (IsQueueId(voice->soundId) && SourceInt(voice.get(), AL_BUFFERS_QUEUED) > 0) continue;
        if (Reusable(voice.get(), streamManaged)) return voice.get();
    }
    if (static_cast<int32_t>(tables.voices.size()) < Audio_SourceCount()) {
        MemPtr<CAudioVoice> voice = MakeMem<CAudioVoice>();
        // Set before the push, while the table's size is still the new voice's own index.
        voice->sourceIndex = static_cast<int32_t>(tables.voices.size());
        voice->listenerMask = tables.defaultListenerMask;
        tables.voices.push_back(std::move(voice));
        return tables.voices.back().get();
    }
    // Every source has a voice by now, so one must be stolen. Null when none has a lower priority,
    // and the request then gets no voice.
    CAudioVoice* stolen = LowestBelow(priority, streamManaged);
    if (stolen) Audio_StopVoice(stolen, true);
    return stolen;
}

bool Audio_StartVoice(CAudioSound* sound, CAudioVoice* voice) {
    if (CommandLine().noAudio) return false;
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    bool started = false;
    // The blocks are already queued on the source, so no buffer is attached here.
    if (sound->isQueue) {
        alSourcePlay(source);
        started = true;
    } else if (sound->StreamManaged()) {
        sound->ResolveStreamPath();
        started = OggAudio().PlaySound(voice->sourceIndex, sound, voice->loop, sound->startOffset,
                                       voice->listenerMask, -1) != -1;
    } else if (sound->mixerBuffer > 0) {
        alSourcei(source, AL_BUFFER, sound->mixerBuffer);
        alBufferSetName(static_cast<ALuint>(sound->mixerBuffer), sound->fileName ? sound->fileName.get() : "");
        if (alGetError() != AL_NO_ERROR) ErrorConsole->Output("Error setting sample buffer\n");
        alSourcei(source, AL_LOOPING, voice->loop ? 1 : 0);
        AL_PlayWithMask(source, voice->listenerMask);
        // After the play, which starts the source at frame 0.
        if (sound->startOffset > 0.0f) {
            alSourcef(source, AL_SEC_OFFSET, sound->startOffset);
            Audio_CheckError("set track position offset failed");
        }
        started = true;
    }
    // After a failed start the flags stay as they were, so an inactive voice remains free for the
    // next request.
    if (started) {
        voice->stopped = false;
        // Kept on the voice because its sound may be gone from the tables by the time the voice is
        // stopped.
        voice->streamManaged = sound->StreamManaged();
        voice->active = true;
    }
    return started;
}

CAudioVoice* Audio_FindVoice(int32_t voiceId) {
    // A voice in a soft stop counts as gone for its id, although it stays active until the stop
    // completes.
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->active && voice->voiceId == voiceId && !voice->SoftStopping()) return voice.get();
    return nullptr;
}

CAudioVoice* Audio_VoiceWithId(int32_t voiceId) {
    // Unlike Audio_FindVoice, this also returns inactive and softly stopping voices.
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->voiceId == voiceId) return voice.get();
    return nullptr;
}

void Audio_StopVoicesOfSound(int32_t soundId) {
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->soundId == soundId) Audio_StopVoice(voice.get(), true);
}

CAudioVoice* Audio_FirstVoiceOfSound(int32_t soundId) {
    // Inactive voices count too: a queue's voice holds blocks before it is first started, and
    // Audio_AllocVoice must find it again.
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->soundId == soundId && !voice->SoftStopping()) return voice.get();
    return nullptr;
}

bool Audio_IsVoicePlaying(const CAudioVoice* voice) {
    if (!voice || !voice->active) return false;
    // The source isn't asked: a streamed voice counts as playing, paused or not, until it is
    // released.
    if (voice->streamManaged) return true;
    const ALint state = SourceInt(voice, AL_SOURCE_STATE);
    return state == AL_PLAYING || state == AL_PAUSED;
}

bool Audio_IsVoicePaused(const CAudioVoice* voice) {
    return voice && voice->active && SourceInt(voice, AL_SOURCE_STATE) == AL_PAUSED;
}

bool Audio_IsPlaying(int32_t id) {
    return AnyVoiceOf(id, Audio_IsVoicePlaying);
}

bool Audio_IsPaused(int32_t id) {
    return AnyVoiceOf(id, Audio_IsVoicePaused);
}

void Audio_StopVoice(CAudioVoice* voice, bool immediately) {
    if (CommandLine().noAudio || !voice) return;
    // A queue's voice passes even when inactive, since blocks may be waiting on it that its
    // release has to report.
    if (!voice->active && !IsQueueId(voice->soundId)) return;
    if (immediately) {
        voice->stopped = true;
        if (voice->streamManaged) return OggAudio().StopSound(voice->sourceIndex); // its tick releases it
        // Stopping marks the queued buffers as processed, and OpenAL lets go of processed ones
        // only, so this must precede the release.
        alSourceStop(Audio_SourceName(voice->sourceIndex));
        if (const ALenum error = alGetError())
            ErrorConsole->Output("Error stopping sound %d error code %d\n", voice->soundId, error);
        Audio_ReleaseVoice(voice);
        return;
    }
    // A repeated soft stop must not set the count back and delay the end.
    if (voice->SoftStopping()) return;
    // A soft stop silences the voice now and ends it later: the next tick counts to 2, and the one
    // after to 3, where it is stopped at once.
    voice->stopping = 1;
    voice->gain = 0.0f;
    voice->priority = kSoftStopPriority;
    // Set directly on the source, because the tick no longer applies gains to a voice in a soft
    // stop.
    alSourcef(Audio_SourceName(voice->sourceIndex), AL_GAIN, 0.0f);
}

// The source must not be playing here, as OpenAL refuses to change the buffer of a playing or
// paused source.
void Audio_ReleaseVoice(CAudioVoice* voice) {
    voice->active = false;
    voice->stopping = 0;
    voice->stopped = false;
    if (voice->emitter) voice->emitter->RemoveVoice(voice);
    // Comes before the detach below, which empties the source's queue and would drop blocks that
    // were never reported.
    Audio_ProcessQueuedBuffers(voice, voice->soundId, true);
    alSourcei(Audio_SourceName(voice->sourceIndex), AL_BUFFER, 0);
}

void Audio_StopSound(int32_t id) {
    if (!Audio_NewSystemOn()) return;
    ForVoicesOf(
        id, [](const CAudioVoice* voice) { return !voice->stopped; },
        [](CAudioVoice* voice) { Audio_StopVoice(voice, false); });
}

void Audio_StopAll(bool immediately) {
    if (!Audio_NewSystemOn()) return;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) Audio_StopVoice(voice.get(), immediately);
}

namespace {
void PauseVoice(CAudioVoice* voice) {
    // A voice whose sound can no longer be found is left as it is.
    if (!voice->active || !Audio_VoiceSound(voice)) return;
    if (voice->streamManaged) return OggAudio().PauseSound(voice->sourceIndex);
    // A source that has ended must not become paused, or a resume would start it again.
    if (SourceInt(voice, AL_SOURCE_STATE) != AL_PLAYING) return;
    alSourcePause(Audio_SourceName(voice->sourceIndex));
    if (const ALenum error = alGetError())
        ErrorConsole->Output("Error pausing sound %d error code %d\n", voice->soundId, error);
}

void ResumeVoice(CAudioVoice* voice) {
    if (!voice->active || !Audio_VoiceSound(voice)) return;
    if (voice->streamManaged) return OggAudio().ResumeSound(voice->sourceIndex);
    // Playing a source that isn't paused would start it from the beginning.
    if (SourceInt(voice, AL_SOURCE_STATE) != AL_PAUSED) return;
    AL_PlayWithMask(Audio_SourceName(voice->sourceIndex), voice->listenerMask);
    if (const ALenum error = alGetError())
        ErrorConsole->Output("Error resuming sound %d error code %d\n", voice->soundId, error);
}

bool Every(const CAudioVoice*) {
    return true;
}
} // namespace

void Audio_PauseSound(int32_t id) {
    if (Audio_NewSystemOn()) ForVoicesOf(id, Every, PauseVoice);
}

void Audio_ResumeSound(int32_t id) {
    if (Audio_NewSystemOn()) ForVoicesOf(id, Every, ResumeVoice);
}

void Audio_PauseAll() {
    if (!Audio_NewSystemOn()) return;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) PauseVoice(voice.get());
}

void Audio_ResumeAll() {
    if (!Audio_NewSystemOn()) return;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) ResumeVoice(voice.get());
}

void Audio_ApplyVoiceGain(const CAudioVoice* voice) {
    // A negative index means the voice has no source.
    if (voice->sourceIndex < 0) return;
    const CAudioSound* sound = Audio_VoiceSound(voice);
    // The gains multiply: a voice at 0.5, a sound at 0.8 and an emitter at 0.5 give 0.2. A sound
    // that is gone counts as 1.
    float gain = voice->gain * (sound ? sound->gain : 1.0f);
    if (voice->emitter) gain *= voice->emitter->gain;
    alSourcef(Audio_SourceName(voice->sourceIndex), AL_GAIN, gain);
}

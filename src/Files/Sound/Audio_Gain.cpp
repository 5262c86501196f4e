// Gain with fades, pitch and track position of a sound (every voice of it, and voices started
// later) or of one voice.
#include <algorithm>
#include <cmath>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_State.h"

namespace {
// Audio_SetPitch clamps into this range, so a zero or negative pitch never reaches AL_PITCH, which
// must be positive.
constexpr float kLowestPitch = 0.0039f;
constexpr float kHighestPitch = 256.0f;

// Queue ids run from 200000 to 299999. They also lie below kVoiceIdBase, so callers must test for
// a queue before treating a low id as a plain sound.
bool IsQueue(int32_t id) {
    return id >= kQueueSoundBase && id < kStreamSoundBase;
}

// Picks the voices whose source a sound-wide change may touch. One in a soft stop keeps its source
// settings, and one with a negative index has no source to address.
bool Live(const CAudioVoice* voice) {
    return voice->active && !voice->SoftStopping() && voice->sourceIndex >= 0;
}

// A new gain for a sound or a voice: a fade over `frames`, or at once (then true).
template <typename Record>
bool ChangeGain(Record& record, float gain, int32_t milliseconds) {
    // Audio_FadeFrames gives at least 1, so the division holds for any nonzero time. Going from
    // gain 1 to 0 over 30 frames stores a step of about -0.033; the gain itself does not move yet,
    // hence the false.
    if (milliseconds != 0) {
        const int32_t frames = Audio_FadeFrames(milliseconds);
        record.gainStep = (gain - record.gain) / static_cast<float>(frames);
        record.fadeFrames = frames;
        return false;
    }
    // An equal gain still counts as a change while a fade runs, because that fade has to be
    // cancelled.
    if (gain == record.gain && record.fadeFrames == 0) return false;
    record.gain = gain;
    record.fadeFrames = 0;
    return true;
}

// The voice's own value for a voice id, the sound's for a sound id; `none` when the id names neither
// or the new system is off.
float OwnValue(int32_t id, float CAudioVoice::*voiceField, float CAudioSound::*soundField, float none) {
    // Voice ids are the highest range, so one comparison tells which kind of record to read. A
    // voice in a soft stop is not found and answers `none`.
    if (!Audio_NewSystemOn()) return none;
    if (id >= kVoiceIdBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        return voice ? voice->*voiceField : none;
    }
    const CAudioSound* sound = Audio_GetSound(id);
    return sound ? sound->*soundField : none;
}

// Seconds into a stream-managed voice: the buffers its channel played and the source's offset.
double StreamPosition(const CAudioVoice* voice, CAudioSound* sound) {
    if (voice->stopped) return 0.0;
    // The rate may not be known before the stream's header is read. It is tested again below,
    // since it is a divisor.
    if (sound->sampleRate <= 0) OggAudio().ReadInfo(sound);
    ALint offset = 0;
    alGetSourcei(Audio_SourceName(voice->sourceIndex), AL_SAMPLE_OFFSET, &offset);
    Audio_CheckError("Audio_GetTrackPos");
    const SOggChannel* channel = OggAudio().FindChannel(voice->sourceIndex, voice->syncGroup);
    if (!channel || sound->sampleRate <= 0) return 0.0;
    // Two bytes per sample and channel, so a stereo sample takes 4 bytes of the buffer.
    const double bufferSamples = SOggChannel::kHalfBytes / (sound->channels * 2.0);
    // With 11025 samples per buffer, 3 buffers played, an offset of 2205, a rate of 44100 and a
    // seek to 10 s, this gives 35280 / 44100 + 10 = 10.8 s.
    double seconds = (bufferSamples * channel->buffersPlayed + offset) / sound->sampleRate + channel->seekSeconds;
    const double length = Audio_GetLength(voice->soundId);
    // The buffer count runs on through loops: 23 s into a looping 10 s sound is position 3, while
    // a sound without loop stays at 10. An unknown length (-1) leaves the value as it is.
    if (length > 0.0 && seconds > length) seconds = voice->loop ? std::fmod(seconds, length) : length;
    return seconds;
}
} // namespace

void Audio_SetGain(int32_t id, float gain, int32_t milliseconds) {
    if (!Audio_NewSystemOn()) return;
    gain = std::max(gain, 0.0f);
    if (id >= kVoiceIdBase) {
        CAudioVoice* voice = Audio_FindVoice(id);
        // ChangeGain comes first in the test, so the new gain is stored even when the voice has no
        // source to send it to.
        if (voice && ChangeGain(*voice, gain, milliseconds) && Live(voice)) Audio_ApplyVoiceGain(voice);
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound || !ChangeGain(*sound, gain, milliseconds)) return;
    // A source's gain is a product that includes the sound's, so each live voice has to be sent
    // its gain again.
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices)
        if (voice->soundId == id && Live(voice.get())) Audio_ApplyVoiceGain(voice.get());
}

float Audio_GetGain(int32_t id) {
    return OwnValue(id, &CAudioVoice::gain, &CAudioSound::gain, 0.0f);
}

void Audio_SetPitch(int32_t id, float pitch) {
    if (!Audio_NewSystemOn()) return;
    pitch = std::clamp(pitch, kLowestPitch, kHighestPitch);
    if (id >= kVoiceIdBase) {
        CAudioVoice* voice = Audio_FindVoice(id);
        if (!voice) return;
        voice->pitch = pitch;
        if (voice->sourceIndex >= 0) alSourcef(Audio_SourceName(voice->sourceIndex), AL_PITCH, pitch);
        return;
    }
    CAudioSound* sound = Audio_GetSound(id);
    if (!sound) return;
    sound->pitch = pitch;
    for (const MemPtr<CAudioVoice>& voice : Audio_Tables().voices) {
        if (voice->soundId != id || !Live(voice.get())) continue;
        // A voice without an emitter counts as emitter pitch 1. Sound pitch 2 on an emitter of
        // pitch 0.5 plays at 1.
        const float emitterPitch = voice->emitter ? voice->emitter->pitch : 1.0f;
        alSourcef(Audio_SourceName(voice->sourceIndex), AL_PITCH, pitch * emitterPitch);
    }
}

float Audio_GetPitch(int32_t id) {
    return OwnValue(id, &CAudioVoice::pitch, &CAudioSound::pitch, 1.0f);
}

void Audio_SetTrackPos(int32_t id, float seconds) {
    if (!Audio_NewSystemOn()) return;
    seconds = std::max(seconds, 0.0f);
    if (IsQueue(id)) {
        ErrorConsole->Output("Error: audio_sound_set_track_position not supported on sound queues.\n");
        return;
    }
    if (id < kVoiceIdBase) {
        CAudioSound* sound = Audio_GetSound(id);
        // For a sound id this only stores the offset and moves no playing voice. A position at or
        // past the end is ignored, as is any position when the length is unknown, since -1 is
        // below every clamped value.
        if (sound && seconds < Audio_GetLength(id)) sound->startOffset = seconds;
        return;
    }
    CAudioVoice* voice = Audio_FindVoice(id);
    if (!voice) return;
    // The position of a stream is changed by a seek command to its worker, not through
    // AL_SEC_OFFSET.
    if (voice->streamManaged) return OggAudio().SetPosition(voice->sourceIndex, seconds);
    if (!Audio_IsVoicePlaying(voice)) return;
    alSourcef(Audio_SourceName(voice->sourceIndex), AL_SEC_OFFSET, seconds);
    Audio_CheckError("Set track position failed");
}

double Audio_GetTrackPos(int32_t id) {
    if (!Audio_NewSystemOn()) return 0.0;
    const CAudioVoice* voice = nullptr;
    if (id >= kVoiceIdBase) {
        voice = Audio_FindVoice(id);
    } else if (IsQueue(id)) {
        // A queue answers with the position of its first voice that is not in a soft stop.
        voice = Audio_FirstVoiceOfSound(id);
    } else {
        const CAudioSound* sound = Audio_GetSound(id);
        // A plain sound has no position of its own, so the answer is the offset stored by
        // Audio_SetTrackPos.
        return sound ? sound->startOffset : 0.0;
    }
    CAudioSound* sound = Audio_VoiceSound(voice);
    if (!sound) return 0.0;
    if (voice->streamManaged) return StreamPosition(voice, sound);
    ALfloat seconds = 0.0f;
    alGetSourcef(Audio_SourceName(voice->sourceIndex), AL_SEC_OFFSET, &seconds);
    return seconds;
}

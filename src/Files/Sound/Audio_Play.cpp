// Play requests: without a position (relative to the listener), on an emitter, and at a point.
#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Win32/CommandLine.h"

namespace {
// Maximum distance for voices that have no place in the world.
constexpr float kUnpositionedMaxDistance = 100000.0f;

void ReportPending(const char* format) {
    // alGetError clears the error it returns, so checking before new work keeps an old error from
    // being blamed on it. The format must take the error code as its one integer.
    if (const ALenum error = alGetError()) ErrorConsole->Output(format, error);
}

void ReportPendingText(const char* text) {
    if (alGetError() != AL_NO_ERROR) ErrorConsole->Output("%s", text);
}

// A new voice id and the play request's settings; it begins at pitch 1 with the default mask.
void FillVoice(CAudioVoice* voice, int32_t soundId, int32_t loop, float priority) {
    // The id is used up even when the voice then fails to start, so the ids of started voices can
    // have gaps.
    voice->voiceId = Audio_Tables().nextVoiceId++;
    voice->soundId = soundId;
    voice->gain = 1.0f;
    voice->fadeFrames = 0;
    voice->pitch = 1.0f;
    voice->listenerMask = Audio_DefaultListenerMask();
    // Zero and negative values both mean play once.
    voice->loop = loop > 0;
    voice->priority = priority;
}

// The request's answer: the voice id once the voice started, -1 when it did not (no buffer, no file).
double Started(CAudioSound* sound, CAudioVoice* voice, const char* errorFormat) {
    const bool started = Audio_StartVoice(sound, voice);
    // A null format skips the check, for a caller that does its own reporting.
    if (errorFormat) ReportPending(errorFormat);
    return started ? voice->voiceId : -1.0;
}
} // namespace

// When this returns true the caller must return the answer at once: 0 for an unknown sound, -1 for
// a sound whose group is not loaded. When it returns false, sound is set and answer is left
// untouched.
bool Audio_Refused(int32_t soundId, CAudioSound*& sound, double& answer) {
    sound = Audio_GetSound(soundId);
    if (!sound) {
        ErrorConsole->Output("Error: no sound exists for soundid %d\n", soundId);
        answer = 0;
        return true;
    }
    if (!Audio_GroupAllows(soundId, *sound)) {
        answer = -1;
        return true;
    }
    return false;
}

bool Audio_GroupAllows(int32_t soundId, const CAudioSound& sound) {
    if (AudioGroup_IsLoaded(sound.group)) return true;
    ErrorConsole->Output("%s: Audio Group %d is not loaded\n", Audio_GetSoundName(soundId), sound.group);
    return false;
}

// Shared by simple plays and by new queue voices. A source keeps its OpenAL settings until they
// are overwritten, so position, velocity and the relative flag are all set here instead of being
// assumed.
void Audio_FillSimpleVoice(CAudioVoice* voice, int32_t soundId, const CAudioSound& sound, int32_t loop,
                           float priority) {
    FillVoice(voice, soundId, loop, priority);
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    alSourcef(source, AL_MAX_DISTANCE, kUnpositionedMaxDistance);
    alSourcef(source, AL_GAIN, sound.gain);
    alSourcef(source, AL_PITCH, sound.pitch);
    // Positions are now relative to the listener, so the zero position below stays at the listener
    // wherever it moves.
    alSourcei(source, AL_SOURCE_RELATIVE, 1);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
}

double Audio_PlaySoundSimple(int32_t soundId, float priority, int32_t loop) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1;
    CAudioSound* sound = nullptr;
    double refusal = 0;
    // Refusal is tested before a voice is allocated, so a refused request takes no voice from
    // another sound.
    if (Audio_Refused(soundId, sound, refusal)) return refusal;
    CAudioVoice* voice = Audio_AllocVoice(soundId, priority);
    if (!voice) return -1;
    ALint state = 0;
    // Only a queue asks for the state. For other sounds it stays 0, which differs from AL_PLAYING,
    // so the next test lets them through.
    if (sound->isQueue) alGetSourcei(Audio_SourceName(voice->sourceIndex), AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return -1; // a playing queue is not restarted
    ReportPending("Error before playing sample %d\n");
    Audio_FillSimpleVoice(voice, soundId, *sound, loop, priority);
    // This must follow the fill, which gives the voice a new id. If the queue's voice was made as
    // 41 and is played as 57, Audio_QueueVoice would look for 41, find no match, and the next
    // block would go to a different voice.
    if (sound->isQueue) sound->queueVoiceId = voice->voiceId; // the queue keeps its voice under the new id
    return Started(sound, voice, "Error playing simple sound %d\n");
}

double Audio_PlaySound(int32_t emitterIndex, int32_t soundId, int32_t loop, float priority) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1;
    // Clears and reports errors left by earlier calls before any of this request's own work.
    ReportPending("Error prior to playing sample 2 %d\n");
    if (emitterIndex < 0 || emitterIndex >= Audio_EmitterCapacity()) return -1;
    CAudioEmitter* emitter = Audio_GetEmitter(emitterIndex);
    // An emitter slot can be empty or inactive; both end the request before a voice is taken.
    if (!emitter || !emitter->active) {
        ErrorConsole->Output("Audio_PlaySound Attempting to play sound on inactive emitter %d\n", emitterIndex);
        return -1;
    }
    CAudioSound* sound = nullptr;
    double refusal = 0;
    if (Audio_Refused(soundId, sound, refusal)) return refusal;
    CAudioVoice* voice = Audio_AllocVoice(soundId, priority);
    if (!voice) return -1;
    FillVoice(voice, soundId, loop, priority);
    // The voice joins the emitter after FillVoice, so it already carries its new id and settings.
    emitter->AddVoice(voice);
    ReportPending("Error prior to playing sample %d\n");
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    // Turns off listener-relative placement, which a simple play may have left on this source; the
    // emitter's position is in world coordinates.
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_MAX_DISTANCE, emitter->falloffMax);
    // Gains and pitches multiply: a sound at 0.5 on an emitter at 0.8 plays at 0.4. The emitter's
    // values are read once here, as they stand at the moment of the request.
    alSourcef(source, AL_GAIN, sound->gain * emitter->gain);
    alSourcef(source, AL_PITCH, sound->pitch * emitter->pitch);
    alSourcef(source, AL_REFERENCE_DISTANCE, emitter->falloffReference);
    alSourcef(source, AL_ROLLOFF_FACTOR, emitter->falloffFactor);
    alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
    alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
    return Started(sound, voice, "Error playing sample %d\n");
}

// Works like Audio_PlaySound, but takes the position and falloff from its arguments, so no emitter
// is needed and the voice is attached to none.
double Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum, float factor,
                         int32_t loop, float priority) {
    if (CommandLine().noAudio || !Audio_NewSystemOn()) return -1;
    CAudioSound* sound = nullptr;
    double refusal = 0;
    if (Audio_Refused(soundId, sound, refusal)) return refusal;
    CAudioVoice* voice = Audio_AllocVoice(soundId, priority);
    if (!voice) return -1;
    FillVoice(voice, soundId, loop, priority);
    const ALuint source = Audio_SourceName(voice->sourceIndex);
    // Each of these checks reports an error raised since the check before it, so a message marks a
    // span of calls and not one exact call.
    ReportPendingText("Error prior to playing sample\n");
    alSourcei(source, AL_SOURCE_RELATIVE, 0);
    alSourcef(source, AL_GAIN, sound->gain);
    alSourcef(source, AL_PITCH, sound->pitch);
    ReportPendingText("Error setting sample buffer\n");
    alSourcef(source, AL_MAX_DISTANCE, maximum);
    ReportPendingText("Error playing sample\n");
    alSourcef(source, AL_REFERENCE_DISTANCE, reference);
    alSourcef(source, AL_ROLLOFF_FACTOR, factor);
    alSource3f(source, AL_POSITION, x, y, z);
    // The point does not move, and zeroing also removes a velocity left by the source's previous
    // use.
    alSource3f(source, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    ReportPendingText("Error updating sample position\n");
    // The null format means Started makes no error check of its own here.
    return Started(sound, voice, nullptr);
}

// Emitters and their voices, the listener, the falloff model and the default listener mask.
#include <algorithm>

#include "Files/Base/Console.h"
#include "Files/Sound/Audio_Emitter.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_State.h"
#include "Win32/CommandLine.h"

namespace {
constexpr size_t kEmitterGrowth = 8;

// Indexed directly by the model number the game passes, so the order of the entries matters: 0 is
// none and 6 is clamped exponent distance.
constexpr ALenum kFalloffModels[] = {
    AL_NONE,
    AL_INVERSE_DISTANCE,
    AL_INVERSE_DISTANCE_CLAMPED,
    AL_LINEAR_DISTANCE,
    AL_LINEAR_DISTANCE_CLAMPED,
    AL_EXPONENT_DISTANCE,
    AL_EXPONENT_DISTANCE_CLAMPED,
};

// The voices on an emitter that are active, not in a soft stop and have a source.
template <typename Action>
void ForLiveVoices(const CAudioEmitter& emitter, Action action) {
    // The list may hold empty slots and finished voices, and a source index of -1 means no source,
    // so each is ruled out before the action uses the voice.
    for (CAudioVoice* voice : emitter.voices)
        if (voice && voice->active && !voice->SoftStopping() && voice->sourceIndex >= 0) action(voice);
}

void ReportEmitterError() {
    // alGetError also clears the error it returns, so a failure is not reported again for the next
    // voice.
    if (alGetError() != AL_NO_ERROR) ErrorConsole->Output("Error updating emitter\n");
}
} // namespace

// The assignment puts active back to false as well, so Audio_CreateEmitter has to set it after
// this call.
void CAudioEmitter::Reset(uint32_t mask) {
    *this = CAudioEmitter(mask);
}

void CAudioEmitter::AddVoice(CAudioVoice* voice) {
    voice->emitter = this;
    voice->listenerMask = listenerMask;
    // Taking over the slot of an inactive voice keeps the list from growing with each sound
    // played. The voices belong to the voice table, so overwriting a pointer frees nothing.
    const auto free = std::find_if(voices.begin(), voices.end(), [](const CAudioVoice* v) { return !v || !v->active; });
    if (free != voices.end()) *free = voice;
    else voices.push_back(voice);
}

void CAudioEmitter::RemoveVoice(CAudioVoice* voice) {
    // The slot is set to null and not erased, so the list keeps its size and the positions of its
    // other voices.
    std::replace(voices.begin(), voices.end(), voice, static_cast<CAudioVoice*>(nullptr));
    voice->emitter = nullptr;
}

int32_t Audio_CreateEmitter() {
    if (!Audio_NewSystemOn()) return -1;
    AudioTables& tables = Audio_Tables();
    std::vector<MemPtr<CAudioEmitter>>& emitters = tables.emitters;
    // The search stops at the first slot that is empty or holds an inactive emitter. With 8 active
    // emitters it ends at 8, the table grows to 16 and slot 8 is used.
    size_t index = 0;
    while (index < emitters.size() && emitters[index] && emitters[index]->active) ++index;
    if (index == emitters.size()) emitters.resize(emitters.size() + kEmitterGrowth);
    // An inactive emitter's object is used again in place; only a slot that never held one needs
    // an allocation.
    if (!emitters[index]) emitters[index] = MakeMem<CAudioEmitter>(tables.defaultListenerMask);
    emitters[index]->Reset(tables.defaultListenerMask);
    emitters[index]->active = true;
    return static_cast<int32_t>(index);
}

CAudioEmitter* Audio_GetEmitter(int32_t index) {
    const std::vector<MemPtr<CAudioEmitter>>& emitters = Audio_Tables().emitters;
    return index >= 0 && static_cast<size_t>(index) < emitters.size() ? emitters[static_cast<size_t>(index)].get()
                                                                       : nullptr;
}

int32_t Audio_EmitterCapacity() {
    return static_cast<int32_t>(Audio_Tables().emitters.size());
}

void Audio_FreeEmitter(int32_t index) {
    CAudioEmitter* emitter = Audio_GetEmitter(index);
    if (!emitter || !Audio_NewSystemOn()) return;
    ForLiveVoices(*emitter, [](CAudioVoice* voice) { Audio_StopSound(voice->voiceId); });
    // The object stays in its slot, where Audio_GetEmitter still finds it, until
    // Audio_CreateEmitter takes it over.
    emitter->active = false;
}

void Audio_SetEmitterPitch(int32_t index, float pitch) {
    CAudioEmitter* emitter = Audio_GetEmitter(index);
    // Written as a negated comparison so that NaN is refused along with negative values; a plain
    // test for below 0 would let NaN through.
    if (!emitter || !(pitch >= 0.0f)) return;
    emitter->pitch = pitch;
    ForLiveVoices(*emitter, [emitter](CAudioVoice* voice) {
        // The sound's pitch scales the emitter's: 1.5 on the sound and 2 on the emitter give the
        // source 3.
        if (const CAudioSound* sound = Audio_VoiceSound(voice))
            alSourcef(Audio_SourceName(voice->sourceIndex), AL_PITCH, sound->pitch * emitter->pitch);
    });
}

void Audio_SetEmitterFalloff(int32_t index, float reference, float maximum, float factor) {
    CAudioEmitter* emitter = Audio_GetEmitter(index);
    if (!emitter) return;
    // Stored on the emitter whether or not a voice is playing; the loop then brings sources that
    // are already playing into line.
    emitter->falloffReference = reference;
    emitter->falloffMax = maximum;
    emitter->falloffFactor = factor;
    for (const CAudioVoice* voice : emitter->voices) {
        if (!Audio_IsVoicePlaying(voice)) continue;
        const ALuint source = Audio_SourceName(voice->sourceIndex);
        alSourcef(source, AL_MAX_DISTANCE, maximum);
        alSourcef(source, AL_REFERENCE_DISTANCE, reference);
        alSourcef(source, AL_ROLLOFF_FACTOR, factor);
        ReportEmitterError();
    }
}

void Audio_ClearEmitterVoices() {
    for (const MemPtr<CAudioEmitter>& emitter : Audio_Tables().emitters) {
        if (!emitter) continue;
        // The voices outlive this list, so their pointers back to the emitter are cut before the
        // list is emptied.
        for (CAudioVoice* voice : emitter->voices)
            if (voice) voice->emitter = nullptr;
        emitter->voices.clear();
    }
}

void Audio_UpdateEmitters() {
    for (const MemPtr<CAudioEmitter>& emitter : Audio_Tables().emitters) {
        // Voices on an inactive emitter are neither moved nor retired by this pass.
        if (!emitter || !emitter->active) continue;
        // A reference to the slot itself, so that assigning null at the end of the loop body
        // empties the slot and not a local copy.
        for (CAudioVoice*& voice : emitter->voices) {
            if (!voice) continue;
            if (Audio_VoiceSound(voice) && Audio_IsVoicePlaying(voice)) {
                const ALuint source = Audio_SourceName(voice->sourceIndex);
                alSource3f(source, AL_POSITION, emitter->x, emitter->y, emitter->z);
                alSource3f(source, AL_VELOCITY, emitter->vx, emitter->vy, emitter->vz);
                ReportEmitterError();
                // A voice that is still playing keeps its slot; the lines below are only for those
                // that are done.
                continue;
            }
            // Finished, or its sound is gone: the voice is cleared and leaves the list.
            voice->active = false;
            // Stop requests are cleared too, so that none is left standing when the voice is used
            // again.
            voice->stopping = 0;
            voice->stopped = false;
            voice->emitter = nullptr;
            // Must come last, as the lines above still reach the voice through this slot. The list
            // keeps its length, and AddVoice can fill the gap.
            voice = nullptr;
        }
    }
}

CAudioListener* Audio_Listener() {
    return Audio_Tables().listener.get();
}

void Audio_CreateListener() {
    // Replaces a listener made earlier and frees it, so a pointer from Audio_Listener must not be
    // kept across this call.
    Audio_Tables().listener = MakeMem<CAudioListener>();
}

void CAudioListener::SetGain(float value) {
    gain = value;
    alListenerf(AL_GAIN, value);
}

void CAudioListener::Apply() const {
    // Without a current context there is no listener to set, so the call ends before any error
    // could be reported.
    if (!alcGetCurrentContext()) return;
    alListener3f(AL_POSITION, x, y, z);
    // Errors are read after each call, which lets the message name the property that failed.
    if (const ALenum error = alGetError()) ErrorConsole->Output("Error setting listener position %d\n", error);
    alListener3f(AL_VELOCITY, vx, vy, vz);
    if (const ALenum error = alGetError()) ErrorConsole->Output("Error setting listener velocity %d\n", error);
    // OpenAL takes the orientation as six floats in one array, the look-at vector first and then
    // up; the defaults give 0, 0, 1, 0, 1, 0.
    const ALfloat orientation[6] = {lookAt[0], lookAt[1], lookAt[2], up[0], up[1], up[2]};
    alListenerfv(AL_ORIENTATION, orientation);
    if (const ALenum error = alGetError())
        ErrorConsole->Output("Error setting listener orientation %d\n", error);
}

void Audio_SetMasterGain(int32_t index, float gain) {
    if (CommandLine().noAudio || !Audio_NewSystemOn() || index != 0 || !Audio_Listener()) return;
    Audio_Listener()->SetGain(gain < 0.0f ? 0.0f : gain);
}

void Audio_SetFalloffModel(int32_t model) {
    if (CommandLine().noAudio) return;
    // The bound comes from the table, so with its seven entries 0 to 6 are accepted. An unknown
    // model leaves the current one in force.
    if (model < 0 || model >= static_cast<int32_t>(std::size(kFalloffModels))) {
        ErrorConsole->Output("Attempting to set audio falloff to unknown model\n");
        return;
    }
    alDistanceModel(kFalloffModels[model]);
}

uint32_t Audio_DefaultListenerMask() {
    return Audio_Tables().defaultListenerMask;
}

void Audio_SetDefaultListenerMask(uint32_t mask) {
    // Existing emitters keep the mask they were reset with; Audio_CreateEmitter gives the new one
    // to those it makes from here on.
    Audio_Tables().defaultListenerMask = mask;
}

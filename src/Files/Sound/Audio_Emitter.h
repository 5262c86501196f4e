// Positional sound in the new audio system: emitters that voices play from and follow, the one
// listener, the falloff (distance) model and the listener masks that choose the outputs a voice plays
// to. Emitter ids are their slots in a table that grows by 8 and never shrinks.
#pragma once

#include <cstdint>

struct CAudioEmitter;
struct CAudioListener;

// A new active emitter (a free one reused with its defaults first); -1 when the new system is off.
int32_t Audio_CreateEmitter();
// Soft-stops the emitter's voices and makes it inactive.
void Audio_FreeEmitter(int32_t index);
// The emitter in a slot (active or not), null outside the table or for an empty slot.
CAudioEmitter* Audio_GetEmitter(int32_t index);
int32_t Audio_EmitterCapacity();
// Pitch and falloff reach the emitter's voices at once; position, velocity and gain each frame.
void Audio_SetEmitterPitch(int32_t index, float pitch);
void Audio_SetEmitterFalloff(int32_t index, float reference, float maximum, float factor);
// Empties every emitter's voice list.
void Audio_ClearEmitterVoices();
// The emitter pass of the tick: voices follow their emitter; finished ones leave its list.
void Audio_UpdateEmitters();

// "audio_play_sound_on" and "audio_play_sound_at": the voice id, 0 when no sound has the id, -1 when
// nothing started.
double Audio_PlaySound(int32_t emitter, int32_t soundId, int32_t loop, float priority);
double Audio_PlaySoundAt(int32_t soundId, float x, float y, float z, float reference, float maximum,
                         float factor, int32_t loop, float priority);

// The listener (index 0 only), made by Audio_Init; null before.
CAudioListener* Audio_Listener();
void Audio_CreateListener();
// "audio_master_gain": a gain below 0 becomes 0.
void Audio_SetMasterGain(int32_t index, float gain);
// Models 0 to 6 (none, inverse, linear and exponent distance, each also clamped).
void Audio_SetFalloffModel(int32_t model);

uint32_t Audio_DefaultListenerMask();
void Audio_SetDefaultListenerMask(uint32_t mask);

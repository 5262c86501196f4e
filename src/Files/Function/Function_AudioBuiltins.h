// The audio builtins, one function each (several share one where the behaviour is the same). The
// registrar wraps them: every sound_* and audio_* builtin but "audio_stop_recording" returns at once
// with "-noaudio", and the sound_* builtins also with the new audio system on.
#pragma once

#include "Files/Function/Function_Builtin.h"

// Playing, stopping and asking (Function_AudioSounds.cpp).
void F_AudioSystem(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPlaySound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStopSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPauseSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioResumeSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPauseAll(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioResumeAll(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStopAll(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioIsPaused(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioExists(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetType(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetName(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundLength(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioChannelNum(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundGetGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundPitch(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundGetPitch(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundSetTrackPosition(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundGetTrackPosition(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// Emitters, the listener, masks and falloff (Function_AudioEmitters.cpp).
void F_AudioEmitterCreate(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterFree(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterExists(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterPosition(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterVelocity(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetX(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetY(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetZ(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetVx(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetVy(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetVz(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterPitch(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetPitch(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterFalloff(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterGetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioEmitterSetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPlaySoundOn(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPlaySoundAt(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerPosition(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerVelocity(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerOrientation(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerSetPosition(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerSetVelocity(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerSetOrientation(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioListenerGetData(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioMasterGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSetMasterGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetMasterGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetListenerCount(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetListenerInfo(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundGetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSoundSetListenerMask(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioFalloffSetModel(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// The debug panels, the deprecated music builtins, and what later parts of the audio system answer until
// they exist: groups, run-time sounds, recording, sync groups, the legacy sound_* builtins, CD audio and MCI
// (Function_AudioOthers.cpp).
void F_AudioDebug(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSyncGroupDebug(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioDeprecated(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioMusicIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioAnswerNone(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioAnswerZero(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioNothing(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupIsLoaded(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupLoadProgress(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupName(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStopRecording(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundLegacy(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_CdQuery(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_CdAction(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_MciCommand(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

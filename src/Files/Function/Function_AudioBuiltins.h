// The audio builtins, one function each (several share one where the behaviour is the same). The
// registrar wraps them: every sound_* and audio_* builtin but "audio_stop_recording" returns at once
// with "-noaudio", and the sound_* builtins also with the new audio system on; the cd_* builtins and
// "MCI_command" run either way.
#pragma once

#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Sound/Sound_MCI.h"

// The name alone is enough here because the functions below take a sound by reference; code that
// reads a sound's members needs the full class.
class CSound;

// A legacy sound played by its file name and hardware id at its volume, stopped, or asked whether it
// plays (Function_AudioLegacy.cpp; the drag-and-drop sound actions share them).
void Sound_LegacyPlay(CSound& sound, bool loop);
// Takes the sound as const, unlike the play function, which may change it. All three take a
// reference, so a caller that starts from an index must look the sound up and test for null first.
void Sound_LegacyStop(const CSound& sound);
// A plain bool, not a script value: the builtin or action that asks has to turn it into its own
// result.
bool Sound_LegacyIsPlaying(const CSound& sound);

// Playing, stopping and asking (Function_AudioSounds.cpp).
void F_AudioSystem(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// Every builtin here has this same signature, so their addresses are interchangeable in a table of
// builtins. The answer goes out through result, as the function itself returns nothing, and a
// change to the signature has to be made to all of them and to both templates at the end.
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
// The args pointer carries no length of its own. A builtin that takes optional arguments can learn
// from argc alone how many it may read.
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

// The debug panels and the deprecated music builtins (Function_AudioOthers.cpp).
void F_AudioDebug(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSyncGroupDebug(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// When several builtins share one function, it cannot tell which of them was called, because the
// signature carries no name. Whatever it does has to suit each builtin registered with it.
void F_AudioDeprecated(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioMusicIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// Audio groups, buffer sounds, play queues, recording, sync groups and streams
// (Function_AudioRunTime.cpp).
void F_AudioGroupLoad(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupUnload(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupIsLoaded(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupLoadProgress(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupName(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupStopAll(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGroupSetGain(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioCreateBufferSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioFreeBufferSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioCreatePlayQueue(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioFreePlayQueue(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioQueueSound(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStartRecording(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStopRecording(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetRecorderCount(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioGetRecorderInfo(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioCreateSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPlayInSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioDestroySyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStartSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioStopSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioPauseSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioResumeSyncGroup(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSyncGroupGetTrackPos(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioSyncGroupIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioCreateStream(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_AudioDestroyStream(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// The legacy sound builtins, CD audio and MCI (Function_AudioLegacy.cpp).
void F_SoundPlay(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundLoop(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundStop(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundStopAll(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundVolume(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundFade(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundGlobalVolume(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundChecked(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_SoundNoEffect(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// An operation whose arguments or answer do not fit the two templates below needs a function of
// its own with the full signature.
void F_CdPlay(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void F_MciCommand(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// A CD operation's answer as the result.
template <int32_t (*Operation)()>
void F_Cd(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    // The operation is a template argument, so each one gets its own function with the common
    // signature and needs no stored pointer. The instances and arguments are unnamed because
    // nothing reads them. The int32 answer becomes a real without loss, as a double holds every
    // int32 exactly.
    result = MakeReal(Operation());
}
// The form for an operation with one int32 argument. The two templates have different names, so a
// registration says which form it means, and an operation of the wrong shape does not compile.
template <int32_t (*Operation)(int32_t)>
void F_CdOf(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Argument 0 is read without a look at argc, so the builtin must be called with at least one
    // argument. A script's 3 reaches the operation as the int 3, and an answer of 1 comes back as
    // the real 1.
    result = MakeReal(Operation(GetArgInt32(args, 0)));
}

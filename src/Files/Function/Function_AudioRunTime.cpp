// The builtins of audio groups, buffer sounds, play queues, recording, sync groups and audio streams.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Sound/Audio_Group.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Audio_Ogg.h"
#include "Files/Sound/Audio_RunTime.h"
#include "Win32/CommandLine.h"

using namespace builtin_args;

namespace {
// The builtins below hand their numbers to MakeReal through this short name. An int passed in
// widens to double without loss.
ScriptValue Real(double value) {
    return MakeReal(value);
}
} // namespace

// The argument count is unnamed and unread here and in the builtins that follow. Those that take
// arguments index args directly, so the caller must supply as many as are read.
void F_AudioGroupLoad(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(AudioGroup_LoadGroup(I(args, 0)) ? 1 : 0);
}

void F_AudioGroupUnload(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(AudioGroup_UnloadGroup(I(args, 0)) ? 1 : 0);
}

// The test for a loaded group reaches the script as a real, 1 or 0, not as a separate boolean
// kind.
void F_AudioGroupIsLoaded(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(AudioGroup_IsLoaded(I(args, 0)) ? 1 : 0);
}

// Progress is passed on unscaled, so its range is whatever AudioGroup_GetProgress gives.
void F_AudioGroupLoadProgress(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(AudioGroup_GetProgress(I(args, 0)));
}

void F_AudioGroupName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeString(AudioGroup_GetName(I(args, 0)));
}

// The result is left alone, so the script gets the undefined value that Invoke stores before each
// call.
void F_AudioGroupStopAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_StopGroup(I(args, 0));
}

// Only the middle argument is a fraction and goes through GetArgFloat. The third is passed on as a
// whole number beside the gain.
void F_AudioGroupSetGain(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetGroupGain(I(args, 0), GetArgFloat(args, 1), I(args, 2));
}

// The six arguments go through in script order with no range check here, and the number that comes
// back is the script's handle or answer as it stands.
void F_AudioCreateBufferSound(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result =
        Real(Audio_CreateBufferSound(I(args, 0), I(args, 1), I(args, 2), I(args, 3), I(args, 4), I(args, 5)));
}

void F_AudioFreeBufferSound(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_FreeBufferSound(I(args, 0)));
}

// The returned number is what a script keeps in order to name the queue in the later queue calls.
void F_AudioCreatePlayQueue(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_CreatePlayQueue(I(args, 0), I(args, 1), I(args, 2)));
}

void F_AudioFreePlayQueue(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_FreePlayQueue(I(args, 0)));
}

// The four values keep their order. A refusal can reach the script only through the returned
// number, as nothing is reported here.
void F_AudioQueueSound(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_QueueBufferSound(I(args, 0), I(args, 1), I(args, 2), I(args, 3)));
}

void F_AudioStartRecording(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_StartRecording(I(args, 0)));
}

// Runs with "-noaudio" too.
void F_AudioStopRecording(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_StopRecording(I(args, 0)));
}

// The builtin takes no arguments, so args is unnamed and may be empty.
void F_AudioGetRecorderCount(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = Real(Audio_GetRecorderCount());
}

// The answer has to convert to a double, so the script receives one number rather than a
// structure.
void F_AudioGetRecorderInfo(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_GetRecorderInfo(I(args, 0)));
}

void F_AudioCreateSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The argument acts as a switch: 1 gives true, while 0 and -1 both give false.
    result = Real(Audio_CreateSyncGroup(I(args, 0) > 0));
}

void F_AudioPlayInSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_PlayInSyncGroup(I(args, 0), I(args, 1)));
}

// The group controls have no answer of their own: 0.
void F_AudioDestroySyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    OggAudio().DestroySyncGroup(I(args, 0));
    // This replaces the undefined preset, so a script that uses the answer in arithmetic finds a
    // real.
    result = Real(0);
}

void F_AudioStartSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    OggAudio().PlaySyncGroup(I(args, 0));
    result = Real(0);
}

void F_AudioStopSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    OggAudio().StopSyncGroup(I(args, 0));
    result = Real(0);
}

void F_AudioPauseSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    OggAudio().PauseSyncGroup(I(args, 0));
    result = Real(0);
}

void F_AudioResumeSyncGroup(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    OggAudio().ResumeSyncGroup(I(args, 0));
    result = Real(0);
}

void F_AudioSyncGroupGetTrackPos(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(OggAudio().SyncGroupTrackPos(I(args, 0)));
}

void F_AudioSyncGroupIsPlaying(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // The tests run left to right and stop at the first false one. With noAudio set or the new
    // system off, the player is not asked at all and the answer is 0.
    const bool playing =
        !CommandLine().noAudio && Audio_NewSystemOn() && OggAudio().SyncGroupIsPlaying(I(args, 0));
    result = Real(playing ? 1 : 0);
}

// The one builtin in this group that takes text. The number it returns is the form in which
// F_AudioDestroyStream expects the stream back.
void F_AudioCreateStream(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_CreateStream(GetArgString(args, 0)));
}

void F_AudioDestroyStream(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Real(Audio_DestroyStream(I(args, 0)));
}

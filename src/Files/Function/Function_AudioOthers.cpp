// The audio debug panels' switches, the deprecated music builtins, and the neutral answers of what
// later parts of the audio system will do: audio groups (this game has none: every sound is in group
// 0, which is always loaded), buffer sounds, play queues, recording, sync groups, audio streams, the
// legacy sound system, CD audio and MCI.
#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Option/Option_Runner.h"

namespace {
constexpr int32_t kAudioPanelFlag = 0x10;
constexpr int32_t kStreamPanelFlag = 0x20;
} // namespace

// Both replace the overlay's whole flag word, so its other panels go off.
void F_AudioDebug(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Option_Runner().debugFlags = GetArgInt32(args, 0) > 0 ? kAudioPanelFlag : 0;
}

void F_AudioSyncGroupDebug(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Option_Runner().debugFlags = GetArgInt32(args, 0) == -1 ? 0 : kStreamPanelFlag;
}

void F_AudioDeprecated(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    const char* name = Code_CurrentBuiltinName();
    ErrorConsole->Output("%s :: deprecated function\n", name ? name : "");
}

void F_AudioMusicIsPlaying(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    F_AudioDeprecated(result, self, other, argc, args);
    result = MakeReal(0);
}

void F_AudioAnswerNone(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
}

void F_AudioAnswerZero(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(0);
}

void F_AudioNothing(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

void F_AudioGroupIsLoaded(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(GetArgInt32(args, 0) == 0 ? 1 : 0);
}

void F_AudioGroupLoadProgress(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(GetArgInt32(args, 0) == 0 ? 100 : 0);
}

void F_AudioGroupName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeString("<undefined>");
}

// Runs with "-noaudio" too; no recording runs.
void F_AudioStopRecording(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(-1);
}

void F_SoundLegacy(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

void F_SoundIsPlaying(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(0);
}

// There is no CD drive: every query answers 0 and every command does nothing.
void F_CdQuery(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(0);
}

void F_CdAction(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

void F_MciCommand(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeString("");
}

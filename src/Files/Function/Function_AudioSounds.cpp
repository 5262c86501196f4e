// The builtins that play, stop and ask about sounds and voices, and set their gain, pitch and place.
#include "Files/Code/Code_Arguments.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Sound/Audio_Class.h"
#include "Files/Sound/Audio_Main.h"

namespace {
// Scripts get yes and no as the reals 1 and 0.
ScriptValue Flag(bool b) {
    return MakeReal(b ? 1.0 : 0.0);
}

// The first argument as a whole number. It may name a sound or a playing voice: ids from
// kVoiceIdBase upwards are voices, as F_AudioGetName shows, and the other calls receive the number
// undivided.
int32_t IdArgument(ScriptValue* args) {
    return GetArgInt32(args, 0);
}
} // namespace

void F_AudioSystem(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    result = MakeReal(Audio_NewSystemOn() ? 1.0 : 0.0);
}

// The middle argument is read as a double and narrowed to float, while the sound and the last
// argument stay integers.
void F_AudioPlaySound(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_PlaySoundSimple(GetArgInt32(args, 0), static_cast<float>(GetArgReal(args, 1)),
                                            GetArgInt32(args, 2)));
}

void F_AudioStopSound(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_StopSound(IdArgument(args));
}

void F_AudioPauseSound(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_PauseSound(IdArgument(args));
}

void F_AudioResumeSound(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_ResumeSound(IdArgument(args));
}

void F_AudioPauseAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Audio_PauseAll();
}

void F_AudioResumeAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Audio_ResumeAll();
}

void F_AudioStopAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    // The script's stop always passes false. The flag is not open to scripts through this builtin.
    Audio_StopAll(false);
}

void F_AudioIsPlaying(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Flag(Audio_IsPlaying(IdArgument(args)));
}

void F_AudioIsPaused(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = Flag(Audio_IsPaused(IdArgument(args)));
}

void F_AudioExists(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // With the new system off the lookup is skipped and the answer is 0, whatever the id.
    result = Flag(Audio_NewSystemOn() && Audio_Exists(IdArgument(args)));
}

void F_AudioGetType(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // A system that is off and an id without a sound both end as null, so one test below covers
    // the two.
    const CAudioSound* sound = Audio_NewSystemOn() ? Audio_GetSound(IdArgument(args)) : nullptr;
    // Three answers: -1 for no sound, 1 for a streamed one, 0 for any other.
    result = MakeReal(!sound ? -1.0 : sound->streamed ? 1.0 : 0.0);
}

void F_AudioGetName(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    int32_t id = IdArgument(args);
    // A voice has no name of its own, so its id is first turned into that of the sound it plays.
    // kVoiceIdBase itself already counts as a voice.
    if (id >= kVoiceIdBase) {
        const CAudioVoice* voice = Audio_FindVoice(id);
        // A voice that is not found becomes -1, which keeps the voice id from being looked up as
        // if it were a sound id.
        id = voice ? voice->soundId : -1;
    }
    // The name table is asked only with the new system on. Otherwise the script gets this fixed
    // text, never an undefined value.
    result = MakeString(Audio_NewSystemOn() ? Audio_GetSoundName(id) : "<undefined>");
}

void F_AudioSoundLength(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_GetLength(IdArgument(args)));
}

// The argument is a count, not an id, so it is read directly instead of through IdArgument.
void F_AudioChannelNum(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetChannelCount(GetArgInt32(args, 0));
}

void F_AudioSoundGain(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // The id may be a sound or a voice. Gain is read as a float and the last argument as an
    // integer, and no answer is given.
    Audio_SetGain(IdArgument(args), GetArgFloat(args, 1), GetArgInt32(args, 2));
}

void F_AudioSoundGetGain(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_GetGain(IdArgument(args)));
}

void F_AudioSoundPitch(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Audio_SetPitch(IdArgument(args), GetArgFloat(args, 1));
}

void F_AudioSoundGetPitch(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_GetPitch(IdArgument(args)));
}

void F_AudioSoundSetTrackPosition(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // The position is narrowed to float, so very large values lose their finest steps. The getter
    // below returns its value as a real.
    Audio_SetTrackPos(IdArgument(args), GetArgFloat(args, 1));
}

void F_AudioSoundGetTrackPosition(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(Audio_GetTrackPos(IdArgument(args)));
}

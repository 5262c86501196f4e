// The sound_* builtins of the legacy sound system (the registrar runs them only while that system is
// selected and "-noaudio" is not given), the cd_* builtins and "MCI_command".
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Sound/Sound_Hardware.h"
#include "Files/Sound/Sound_MCI.h"
#include "Files/Sound/Sound_Main.h"
#include "Shim/WinMM/WinMM.h"

namespace {
// The sound of the first argument, or null with the runtime error raised.
CSound* SoundArgument(ScriptValue* args) {
    CSound* sound = Sound_Get(GetArgInt32(args, 0));
    if (!sound) ShowRuntimeError("Sound does not exist.", false);
    return sound;
}

// Replaces a null file name with an empty string, so the hardware calls get a valid C string. The
// pointer is borrowed from the sound and must not outlive its fileName.
const char* FileName(const CSound& sound) {
    return sound.fileName ? sound.fileName.get() : "";
}

void Play(ScriptValue* args, bool loop) {
    if (CSound* sound = SoundArgument(args)) Sound_LegacyPlay(*sound, loop);
}
} // namespace

void Sound_LegacyPlay(CSound& sound, bool loop) {
    // Fetched once, so that the play and volume calls address the same slot. Stop, volume and fade
    // don't call GetHardwareId; they use the hardwareSlot field as it stands.
    const int32_t slot = sound.GetHardwareId();
    Sound_HardwarePlay(FileName(sound), slot, loop);
    // Follows the play call, so the slot gets this sound's stored volume whenever it starts.
    Sound_HardwareSetVolume(slot, static_cast<float>(sound.volume), 1);
}

void Sound_LegacyStop(const CSound& sound) {
    Sound_HardwareStop(FileName(sound), sound.hardwareSlot);
}

bool Sound_LegacyIsPlaying(const CSound& sound) {
    return Sound_HardwareIsPlaying(FileName(sound), sound.hardwareSlot);
}

void F_SoundPlay(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Play(args, false);
}

void F_SoundLoop(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Play(args, true);
}

void F_SoundStop(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (const CSound* sound = SoundArgument(args)) Sound_LegacyStop(*sound);
}

void F_SoundStopAll(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Sound_HardwareStopAll();
}

void F_SoundIsPlaying(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Looks the sound up directly instead of through SoundArgument, so an unknown index answers 0
    // without a runtime error.
    const CSound* sound = Sound_Get(GetArgInt32(args, 0));
    result = MakeReal(sound && Sound_LegacyIsPlaying(*sound) ? 1 : 0);
}

void F_SoundVolume(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    CSound* sound = SoundArgument(args);
    if (!sound) return;
    // Kept in the sound as well as sent to the hardware, because Sound_LegacyPlay reads it at the
    // next start. sound_fade doesn't store its target: after a volume of 0.8 and a fade to 0, the
    // next sound_play starts at 0.8 again.
    sound->volume = GetArgReal(args, 1);
    Sound_HardwareSetVolume(sound->hardwareSlot, static_cast<float>(sound->volume), 1);
}

void F_SoundFade(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    if (const CSound* sound = SoundArgument(args))
        Sound_HardwareSetVolume(sound->hardwareSlot, static_cast<float>(GetArgReal(args, 1)),
                                GetArgInt32(args, 2));
}

void F_SoundGlobalVolume(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Sound_SetMasterVolume(GetArgFloat(args, 0));
}

// Pan, effects and 3D settings have no effect here: only the sound is checked.
void F_SoundChecked(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    SoundArgument(args);
}

// Doesn't even check the sound, unlike F_SoundChecked, and leaves the result as it was.
void F_SoundNoEffect(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

void F_CdPlay(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    result = MakeReal(CD_Play(GetArgInt32(args, 0), GetArgInt32(args, 1)));
}

void F_MciCommand(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Zeroed, so a command that fails or has no reply gives the script an empty string. The MCI
    // error code is not passed on, and the reply is limited to this buffer, terminator included.
    char reply[1024] = {};
    const char* command = GetArgString(args, 0);
    mciSendStringA(command ? command : "", reply, sizeof reply, nullptr);
    result = MakeString(reply);
}

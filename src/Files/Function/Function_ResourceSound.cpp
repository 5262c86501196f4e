// The sound builtins of the resource group: queries over the sound assets of whichever sound system
// the game uses, and the legacy sound table's loading, replacing and deleting, which do nothing
// under the new audio system.
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"

namespace {
const CSound* LegacySound(const ScriptValue* args) {
    return Audio_NewSystemOn() ? nullptr : Sound_Get(GetArgInt32(args, 0));
}

RESOURCE_BUILTIN(F_SoundExists) {
    const int index = GetArgInt32(args, 0);
    result = Resource_Truth(Audio_NewSystemOn() ? Audio_Exists(index) : Sound_Exists(index));
}

RESOURCE_BUILTIN(F_SoundGetName) {
    const int index = GetArgInt32(args, 0);
    result = MakeString(Audio_NewSystemOn() ? Audio_GetSoundName(index) : Sound_GetName(index));
}

RESOURCE_BUILTIN(F_SoundGetKind) {
    Resource_Answer(result, LegacySound(args), -1, [](const CSound& sound) { return sound.kind; });
}

RESOURCE_BUILTIN(F_SoundGetPreload) {
    Resource_Answer(result, LegacySound(args), 0, [](const CSound& sound) { return sound.preload ? 1 : 0; });
}

// The hardware keeps nothing to release: the sound only forgets its slot.
RESOURCE_BUILTIN(F_SoundDiscard) {
    if (Audio_NewSystemOn()) return;
    if (CSound* sound = Sound_Get(GetArgInt32(args, 0)); sound && sound->hardwareSlot >= 0) sound->hardwareSlot = -1;
}

RESOURCE_BUILTIN(F_SoundRestore) {
    if (Audio_NewSystemOn()) return;
    if (CSound* sound = Sound_Get(GetArgInt32(args, 0))) sound->LoadToHardware();
}

RESOURCE_BUILTIN(F_SoundAdd) {
    if (Audio_NewSystemOn()) return;
    const ArgumentText name(args, 0);
    result = MakeReal(Sound_Add(name.Get(), GetArgInt32(args, 1), GetArgBool(args, 2)));
}

RESOURCE_BUILTIN(F_SoundReplace) {
    if (Audio_NewSystemOn()) return;
    const ArgumentText name(args, 1);
    const int index = GetArgInt32(args, 0);
    result = Resource_Truth(Sound_Exists(index) && Sound_Replace(index, name.Get(), GetArgInt32(args, 2),
                                                                 GetArgBool(args, 3)));
}

RESOURCE_BUILTIN(F_SoundDelete) {
    if (Audio_NewSystemOn()) return;
    const int index = GetArgInt32(args, 0);
    if (!Sound_Exists(index)) {
        ShowRuntimeError("Trying to delete non-existing sound.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Sound_Delete(index));
}

constexpr BuiltinRow kSoundRows[] = {
    {"sound_exists", F_SoundExists, 1, false},
    {"sound_get_name", F_SoundGetName, 1, false},
    {"sound_name", F_SoundGetName, 1, false},
    {"sound_get_kind", F_SoundGetKind, 1, false},
    {"sound_get_preload", F_SoundGetPreload, 1, false},
    {"sound_discard", F_SoundDiscard, 1, false},
    {"sound_restore", F_SoundRestore, 1, false},
    {"sound_add", F_SoundAdd, 3, true},
    {"sound_replace", F_SoundReplace, 4, true},
    {"sound_delete", F_SoundDelete, 1, true},
    {"audio_delete", F_SoundDelete, 1, true},
};
} // namespace

void Resource_AddSoundFunctions() {
    Function_AddRows(kSoundRows);
}

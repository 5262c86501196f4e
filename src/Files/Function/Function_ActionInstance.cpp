// The instance, sprite and sound actions.
#include "Files/Base/Random.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Function/Function_Arguments.h"
#include "Files/Function/Function_AudioBuiltins.h"
#include "Files/Object/Object_Main.h"
#include "Files/Option/Option_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Sound/Audio_Main.h"
#include "Files/Sound/Sound_Main.h"

namespace {
// Looked up at each call. It decides which of the two sound systems an index refers to, so the
// sound actions must ask it before any lookup.
bool NewAudio() {
    return Option_Game().Has(kOptionNewAudio);
}

// The legacy sound of the index, or null after the message.
CSound* LegacySound(int index, const char* missing) {
    CSound* sound = Sound_Get(index);
    // A null message makes the lookup silent, which the question action relies on.
    if (!sound && missing) ShowRuntimeError(missing, false);
    return sound;
}
} // namespace

ACTION_BUILTIN(F_ActionCreateObject) {
    if (!self) return;
    Command_InstanceCreate(GetArgInt32(args, 0), Action_RelativeX(*self, GetArgFloat(args, 1)),
                           Action_RelativeY(*self, GetArgFloat(args, 2)));
}

ACTION_BUILTIN(F_ActionCreateObjectMotion) {
    if (!self) return;
    // Only the point follows the relative rule; the last two arguments are passed on as given.
    Command_InstanceCreateMoving(GetArgInt32(args, 0), Action_RelativeX(*self, GetArgFloat(args, 1)),
                                 Action_RelativeY(*self, GetArgFloat(args, 2)), GetArgFloat(args, 3),
                                 GetArgFloat(args, 4));
}

ACTION_BUILTIN(F_ActionCreateObjectRandom) {
    if (!self) return;
    int objects[4];
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        // Stored before the existence test, which is skipped once one candidate is found, so all
        // four entries are filled for the draw below.
        objects[i] = GetArgInt32(args, i);
        any = any || Object_Exists(objects[i]);
    }
    // Without this return the loop below would never end when none of the four objects exists.
    if (!any) return;
    // Draws again until it hits an object that exists, so the existing entries share the chance
    // equally. An object listed twice counts twice: with 5, 5, 7 and a missing one, 5 comes up two
    // times in three.
    int object;
    do
        object = objects[Random_Int(4)];
    while (!Object_Exists(object));
    Command_InstanceCreate(object, Action_RelativeX(*self, GetArgFloat(args, 4)),
                           Action_RelativeY(*self, GetArgFloat(args, 5)));
}

ACTION_BUILTIN(F_ActionChangeObject) {
    if (self) Command_InstanceChange(self, GetArgInt32(args, 0), GetArgBool(args, 1));
}

ACTION_BUILTIN(F_ActionKillObject) {
    if (self) Command_InstanceDestroy(self);
}

ACTION_BUILTIN(F_ActionKillPosition) {
    if (self) Command_PositionDestroy(Action_RelativeX(*self, GetArgFloat(args, 0)), Action_RelativeY(*self, GetArgFloat(args, 1)));
}

ACTION_BUILTIN(F_ActionSetSprite) {
    if (!self) return;
    Command_SetSprite(self, GetArgInt32(args, 0));
    const float scale = GetArgFloat(args, 1);
    // A scale of 0 or less means "leave it": self keeps both of its current scales, though the
    // sprite has already changed.
    if (scale > 0) {
        self->SetImageXScale(scale);
        self->SetImageYScale(scale);
    }
}

ACTION_BUILTIN(F_ActionSpriteSet) {
    if (!self) return;
    Command_SetSprite(self, GetArgInt32(args, 0));
    const int subimage = GetArgInt32(args, 1);
    // A negative subimage keeps the current one, while the speed below is set in any case.
    if (subimage >= 0) self->imageIndex = static_cast<float>(subimage);
    self->imageSpeed = GetArgFloat(args, 2);
}

ACTION_BUILTIN(F_ActionSpriteTransform) {
    if (!self) return;
    const int mirror = GetArgInt32(args, 3);
    const float xScale = GetArgFloat(args, 0);
    const float yScale = GetArgFloat(args, 1);
    // Mirror 1 negates x, 2 negates y, 3 both, and other values neither. The sign of the given
    // scale is flipped, so -2 with mirror 1 becomes 2.
    self->SetImageXScale(mirror == 1 || mirror == 3 ? -xScale : xScale);
    self->SetImageYScale(mirror == 2 || mirror == 3 ? -yScale : yScale);
    self->SetImageAngle(GetArgFloat(args, 2));
}

ACTION_BUILTIN(F_ActionSpriteColour) {
    if (!self) return;
    self->imageBlend = GetArgColour(args, 0);
    self->imageAlpha = GetArgFloat(args, 1);
}

ACTION_BUILTIN(F_ActionSound) {
    // Sounds do not belong to an instance, so the sound actions run without self.
    const int index = GetArgInt32(args, 0);
    const bool loop = GetArgBool(args, 1);
    // The legacy lookup, and with it the message, is reached only when the new audio option is
    // off.
    if (NewAudio())
        Audio_PlaySoundSimple(index, 1, loop);
    else if (CSound* sound = LegacySound(index, "Trying to play non-existing sound."))
        Sound_LegacyPlay(*sound, loop);
}

ACTION_BUILTIN(F_ActionEndSound) {
    const int index = GetArgInt32(args, 0);
    if (NewAudio())
        Audio_StopSound(index);
    else if (const CSound* sound = LegacySound(index, "Trying to stop non-existing sound."))
        Sound_LegacyStop(*sound);
}

ACTION_BUILTIN(F_ActionIfSound) {
    const int index = GetArgInt32(args, 0);
    if (NewAudio()) {
        result = Action_Answer(Audio_IsPlaying(index));
        return;
    }
    // Asking about a missing sound is no error: the null check below answers no.
    const CSound* sound = LegacySound(index, nullptr);
    result = Action_Answer(sound && Sound_LegacyIsPlaying(*sound));
}

// The instance lifecycle builtins (create, copy, change, destroy, sprite), the point-wise destroy
// and change, instance_id_get, and the room changes; each hands its work to a run command.
#include "Files/Code/Code_Arguments.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Main.h"
#include "Files/Run/Run_Command.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Room.h"
#include "Files/Runner/Runner_Game.h"

namespace {
// The none value for most of the creation results here; F_InstanceCreateLayer answers kTargetNoone
// instead.
constexpr int kNotMade = -1;

// instance_destroy on every live instance of the target; without the destroy event only the
// clean-up event runs.
void DestroyTarget(CInstance* self, CInstance* other, int target, bool runDestroyEvent) {
    // Common to the builtin and the direct entry, which differ only in how they convert their
    // arguments.
    Collision_ForEachTarget(target, self, other, [runDestroyEvent](CInstance* instance) {
        if (runDestroyEvent)
            Command_InstanceDestroy(instance);
        else
            Command_InstanceDestroyQuietly(instance);
        // Going on after each instance makes an object target destroy all its instances, not just
        // the first.
        return true;
    });
}
} // namespace

ScriptValue Game_InstanceResult(const CInstance* instance, int none) {
    // The game's header decides the kind of result for the whole game, so callers must not assume
    // a number.
    if (Runner_Game().header.scriptObjects) {
        ScriptValue value = MakeKind(VALUE_OBJECT);
        // In this form the none argument is not used: a null instance becomes an object value with
        // a null pointer. The cast drops const only because the value's slot is not const.
        value.obj = const_cast<CInstance*>(instance);
        return value;
    }
    return MakeReal(instance ? instance->id : none);
}

// Always answers a number, even with the script-object runtime on, where F_InstanceCreate would
// give the instance.
int Instance_Create(float x, float y, int object) {
    const CInstance* instance = Command_InstanceCreate(object, x, y);
    return instance ? instance->id : kNotMade;
}

void Instance_Destroy(CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // The count is tested before the array is read, so args is not touched when argc is 0. No
    // arguments means self, with its destroy event.
    const int target = argc > 0 ? ValueToInt32(args[0]) : kTargetSelf;
    const bool runDestroyEvent = argc > 1 ? ValueToBool(args[1]) : true;
    DestroyTarget(self, other, target, runDestroyEvent);
}

void F_InstanceCreate(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // Scripts give x, y and then the object, while the command takes the object first.
    result = Game_InstanceResult(Command_InstanceCreate(GetArgInt32(args, 2), x, y), kNotMade);
}

void F_InstanceCreateDepth(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // The depth is read as an integer and only then made a float, so a fraction in the script's
    // value does not reach the command.
    const int depth = GetArgInt32(args, 2);
    result = Game_InstanceResult(
        Command_InstanceCreateDepth(GetArgInt32(args, 3), x, y, static_cast<float>(depth)), kNotMade);
}

void F_InstanceCreateLayer(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int object = GetArgInt32(args, 3);
    // The kind of argument 2 picks the command: a string is looked up as a layer name, and
    // anything else is converted to a layer number.
    const CInstance* made = args[2].Kind() == VALUE_STRING
                                ? Command_InstanceCreateLayerName(object, x, y, GetArgString(args, 2))
                                : Command_InstanceCreateLayer(object, x, y, GetArgInt32(args, 2));
    result = Game_InstanceResult(made, kTargetNoone);
}

void F_InstanceCopy(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    // A destroyed copy stays in memory until the sweep, so its id can be read after its events.
    if (const CInstance* copy = Command_InstanceCopy(self, GetArgBool(args, 0))) result = MakeReal(copy->id);
}

void F_InstanceChange(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    const int object = GetArgInt32(args, 0);
    const bool performEvents = GetArgBool(args, 1);
    // The arguments are converted even without a self; only the change itself is skipped.
    if (self) Command_InstanceChange(self, object, performEvents);
}

void F_InstanceDestroy(ScriptValue&, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    const int target = argc > 0 ? GetArgInt32(args, 0) : kTargetSelf;
    // A target given alone still runs the destroy event; a second argument of false leaves only
    // the clean-up event.
    const bool runDestroyEvent = argc > 1 ? GetArgBool(args, 1) : true;
    DestroyTarget(self, other, target, runDestroyEvent);
}

void F_InstanceSprite(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    Command_SetSprite(self, GetArgInt32(args, 0));
}

void F_PositionDestroy(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    Command_PositionDestroy(GetArgFloat(args, 0), GetArgFloat(args, 1));
}

void F_PositionChange(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int object = GetArgInt32(args, 2);
    // Acts on whatever lies at the point, so there is no target argument, and neither self nor
    // other is used.
    Command_PositionChange(x, y, object, GetArgBool(args, 3));
}

void F_InstanceIdGet(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Turns a position among the active instances into an id, and answers a number even with the
    // script-object runtime on.
    result = MakeReal(Run_ActiveInstanceId(GetArgInt32(args, 0)));
}

void F_RoomGoto(ScriptValue&, CInstance*, CInstance*, int, ScriptValue* args) {
    // Of the four room changes only this one takes an argument; the others leave the choice of
    // room to their command.
    Command_RoomGoto(GetArgInt32(args, 0));
}

void F_RoomGotoPrevious(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Command_RoomGotoPrevious();
}

void F_RoomGotoNext(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Command_RoomGotoNext();
}

void F_RoomRestart(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {
    Command_RoomRestart();
}

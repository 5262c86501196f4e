/*
 * Reads and writes one variable across the instances a target names, and counts a room's instances
 * of an object.
 */
#include "Game/Face/Instance.h"

#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

namespace game {

void TargetRef::LoadInto(face::Operand& out) const {
    ScriptValue& value = out.Own();
    // slotOrId_ holds a variable id for a builtin and a slot otherwise, so the flag must pick the
    // matching accessor.
    if (builtin_)
        Variable_GetValueOf(target_, slotOrId_, index_, &value);
    else
        Variable_GetInstanceValueOf(target_, slotOrId_, index_, &value);
}

void TargetRef::Store(const ScriptValue& value) const {
    // The setter takes a mutable pointer, so it gets a retained copy, whose reference is released
    // afterwards.
    ScriptValue copy = RetainValue(value);
    if (builtin_)
        Variable_SetValueOf(target_, slotOrId_, index_, &copy);
    else
        Variable_SetInstanceValueOf(target_, slotOrId_, index_, &copy);
    FreeValue(copy);
}

int InstanceCountWithDeactivated(ObjectId object) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return 0;
    int count = 0;
    const auto countOne = [&count, object](CInstance* instance) {
        if (instance->marked) return;
        // An exact index match counts even when the object pointer is null; descendants need the
        // pointer.
        const bool ofObject = instance->objectIndex == object.index ||
                              (instance->object && instance->object->HasAncestor(object.index));
        count += ofObject ? 1 : 0;
    };
    room->active.ForEach(countOne);
    room->deactivated.ForEach(countOne);
    return count;
}

} // namespace game

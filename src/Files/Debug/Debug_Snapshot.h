// The blocks of the debugger's snapshots: object variables, an instance's builtin and own variables,
// the global variables, the room's instances, the container counts, and the light and full state
// snapshots that the state command answers with.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"

class CInstance;
class IBuffer;

enum DebugStateFlag : int32_t {
    kDebugStateInstances = 1 << 0,
    kDebugStateRender = 1 << 1,
    kDebugStateSurfaces = 1 << 2,
    kDebugStateGlobals = 1 << 3,
    kDebugStateLocals = 1 << 4,
    kDebugStateSelf = 1 << 5,
    kDebugStateCallStack = 1 << 6,
};
inline constexpr int kDebugMaxFrames = 100;

// Visits every variable the object holds: its slot array, then its map, as (slot, value).
template <typename Visit>
void Debug_ForEachVariable(const TNObjectBase* object, Visit visit) {
    if (!object) return;
    for (int32_t i = 0; object->slots && i < object->slotCapacity; ++i)
        visit(i, object->slots[i]);
    if (!object->map) return;
    int index = 0;
    int32_t slot = 0;
    while (ScriptValue** cell = object->map->Next(index, &slot))
        visit(slot, **cell);
}

// Counted: each slot of the object (unset ones too) as s32 slot, value; nothing unless requested.
void Debug_WriteObjectVariables(IBuffer* buffer, const TNObjectBase* object, bool requested);
// The builtin variables in their fixed order, then the own variables.
void Debug_WriteInstance(IBuffer* buffer, CInstance* instance);
// Globals (flag 3), the container counts, the room's instances (flag 0).
void Debug_WriteGlobalsState(IBuffer* buffer, int32_t flags);
// The interpreter's current code, self, other, locals and call stack (a u64 of all bits without a
// running context), then the globals, the log, the container counts, the instances, the render and
// surface sections and the error text.
void Debug_WriteVMState(IBuffer* buffer, int32_t flags);

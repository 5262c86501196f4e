// The object builtins: the object records' values and flags, parents, adding and deleting objects,
// and clearing an event. Instances copy the values when they are bound to an object; the parent is
// read at every event lookup.
#include <iterator>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"

namespace {
// The first parent index for which object_set_parent leaves the record pointer empty: 999999 still
// gets one, 1000000 is kept by index alone.
constexpr int kCachedParentLimit = 1000000;

CObject* ObjectArgument(const ScriptValue* args) {
    return Object_Get(GetArgInt32(args, 0));
}

// The missing-object answer -1 can also be a stored value: object_get_parent gives -1 for an
// object without a parent and for an index that names no object.
template <int32_t CObject::*Field>
RESOURCE_BUILTIN(F_ObjectGetValue) {
    Resource_Answer(result, ObjectArgument(args), -1, [](const CObject& object) { return object.*Field; });
}

// A missing object is ignored without a report, and the setter gives no answer.
template <int32_t CObject::*Field>
RESOURCE_BUILTIN(F_ObjectSetValue) {
    if (CObject* object = ObjectArgument(args)) object->*Field = GetArgInt32(args, 1);
}

template <uint32_t Flag>
RESOURCE_BUILTIN(F_ObjectGetFlag) {
    // The comparison turns the masked bit into yes or no, so a flag stored as bit value 4 answers
    // 1 and not 4.
    Resource_Answer(result, ObjectArgument(args), 0, [](const CObject& object) { return (object.flags & Flag) != 0; });
}

template <uint32_t Flag>
RESOURCE_BUILTIN(F_ObjectSetFlag) {
    CObject* object = ObjectArgument(args);
    if (!object) return;
    // Only the bits in Flag change. With flags 5 and Flag 4, false leaves 1, and true leaves 5 as
    // it was.
    if (GetArgBool(args, 1))
        object->flags |= Flag;
    else
        object->flags &= ~Flag;
}

RESOURCE_BUILTIN(F_ObjectExists) {
    result = Resource_Truth(Object_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_ObjectGetName) {
    result = MakeString(Object_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_ObjectGetPhysics) {
    Resource_Answer(result, ObjectArgument(args), 0, [](const CObject& object) { return object.usesPhysics; });
}

// The first argument is the object whose line of parents is searched, the second the ancestor
// looked for. A missing object answers 0, the same as an object without that ancestor.
RESOURCE_BUILTIN(F_ObjectIsAncestor) {
    const int ancestor = GetArgInt32(args, 1);
    Resource_Answer(result, ObjectArgument(args), 0,
                    [ancestor](const CObject& object) { return object.HasAncestor(ancestor); });
}

RESOURCE_BUILTIN(F_ObjectSetParent) {
    const int index = GetArgInt32(args, 0);
    const int parent = GetArgInt32(args, 1);
    CObject* object = Object_Get(index);
    // Naming an object as its own parent, or a missing object, ends the call silently and before
    // the event lists are rebuilt.
    if (index == parent || !object) return;
    // Any negative number detaches the object and is stored as -1, so a parent of -5 reads back as
    // -1.
    if (parent < 0) {
        object->parentIndex = -1;
        object->parent = nullptr;
    } else if (CObject* record = Object_Get(parent); !record) {
        ShowRuntimeError("Setting a non-existing parent.", false);
        return;
    } else if (record->HasAncestor(index)) {
        // The test looks upward from the proposed parent. If object 5 already descends from object
        // 3, making 5 the parent of 3 is refused, since a walk up the parents would then never
        // end.
        ShowRuntimeError("Creating a cycle in the parent relation.", false);
        return;
    } else {
        // The index and the record pointer describe the same parent and must be changed together.
        // Above the limit the pointer is cleared, so that it does not keep naming the previous
        // parent.
        object->parentIndex = parent;
        object->parent = parent < kCachedParentLimit ? record : nullptr;
    }
    // The lists are rebuilt only after the relation has changed; the refused cases above return
    // before this and leave both as they were.
    Object_BuildEventLists();
}

RESOURCE_BUILTIN(F_ObjectAdd) {
    result = MakeReal(Object_Add());
}

RESOURCE_BUILTIN(F_ObjectDelete) {
    const int index = GetArgInt32(args, 0);
    // A missing object is reported and answers 0; otherwise the answer tells whether Object_Delete
    // succeeded.
    if (!Object_Exists(index)) {
        ShowRuntimeError("Trying to delete non-existing object.", false);
        result = MakeReal(0);
        return;
    }
    result = Resource_Truth(Object_Delete(index));
}

// The event's code stops running (a run under way finishes); GetEvent raises the fatal error for a
// bad event.
RESOURCE_BUILTIN(F_ObjectEventClear) {
    const CObject* object = ObjectArgument(args);
    if (!object) return;
    // Arguments 1 and 2 pick the event. Without an event there is nothing to clear, and the
    // rebuild is skipped too.
    if (CEvent* event = object->GetEvent(GetArgInt32(args, 1), GetArgInt32(args, 2))) {
        // The code has to be cleared before the rebuild, so that the lists are made from the
        // event's new state.
        event->ClearCode();
        Object_BuildEventLists();
    }
}

RESOURCE_BUILTIN(F_ObjectEventAdd) {
    // The row still takes four arguments, but none is read, no event is added and the result is
    // left alone.
    ErrorConsole->Output("object_event_add :: deprecated function\n");
}

// The getters and setters are instances of a few templates, so a further plain value or flag needs
// only a row naming its member or bit. Parent has its own setter because it must check for cycles
// and rebuild the event lists.
constexpr BuiltinRow kObjectRows[] = {
    {"object_exists", F_ObjectExists, 1, false},
    {"object_name", F_ObjectGetName, 1, false},
    {"object_get_name", F_ObjectGetName, 1, false},
    {"object_get_sprite", F_ObjectGetValue<&CObject::spriteIndex>, 1, false},
    {"object_get_solid", F_ObjectGetFlag<CObject::kFlagSolid>, 1, false},
    {"object_get_visible", F_ObjectGetFlag<CObject::kFlagVisible>, 1, false},
    {"object_get_persistent", F_ObjectGetFlag<CObject::kFlagPersistent>, 1, false},
    {"object_get_mask", F_ObjectGetValue<&CObject::maskIndex>, 1, false},
    {"object_get_parent", F_ObjectGetValue<&CObject::parentIndex>, 1, false},
    {"object_get_physics", F_ObjectGetPhysics, 1, false},
    {"object_is_ancestor", F_ObjectIsAncestor, 2, false},
    {"object_set_sprite", F_ObjectSetValue<&CObject::spriteIndex>, 2, true},
    {"object_set_solid", F_ObjectSetFlag<CObject::kFlagSolid>, 2, true},
    {"object_set_visible", F_ObjectSetFlag<CObject::kFlagVisible>, 2, true},
    {"object_set_persistent", F_ObjectSetFlag<CObject::kFlagPersistent>, 2, true},
    {"object_set_mask", F_ObjectSetValue<&CObject::maskIndex>, 2, true},
    {"object_set_collisions", F_ObjectSetFlag<CObject::kFlagCollision>, 2, true},
    {"object_set_parent", F_ObjectSetParent, 2, true},
    {"object_add", F_ObjectAdd, 0, true},
    {"object_delete", F_ObjectDelete, 1, true},
    {"object_event_clear", F_ObjectEventClear, 3, true},
    {"object_event_add", F_ObjectEventAdd, 4, true},
};
// Older data only.
constexpr BuiltinRow kObjectDepthRows[] = {
    {"object_get_depth", F_ObjectGetValue<&CObject::depth>, 1, false},
    {"object_set_depth", F_ObjectSetValue<&CObject::depth>, 2, true},
};
} // namespace

// In layer mode the two depth builtins are not registered from here, while the other object rows
// are the same in both modes.
void Resource_AddObjectFunctions(bool layerMode) {
    Function_AddRows(kObjectRows);
    if (!layerMode) Function_AddRows(kObjectDepthRows);
}

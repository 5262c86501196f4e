// The running room and the instance lists of the current step phase that the variable access and
// the with-iteration walk besides the object lists: instances whose object changed in this phase
// (instance_change), whose depth changed, and whose activation changed. The game step applies and
// empties them after each phase.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Room/Room_Class.h"
#include "Platform/List.h"

// The current-room reference: null while no room runs.
CRoom* Run_CurrentRoom();
void SetCurrentRoom(CRoom* room);

// 32 null items at start, doubling when full.
PtrArray<CInstance>& Run_ChangedObjectList();
PtrArray<CInstance>& Run_DepthChangedList();
PtrArray<CInstance>& Run_ActivationChangedList();

// How an instance of a phase list matches an object index.
enum class PhaseMatch {
    OwnObject,        // its own object index is the target
    ObjectOrAncestor, // its object or an ancestor of it is the target
};
bool Run_InstanceMatchesObject(const CInstance& instance, int objectIndex, PhaseMatch match);

// Visits the live instances that an object index designates, in order: the object's list with
// descendants, then the matching instances of the changed-object list, then of the changed-
// activation list. An instance may be visited more than once. visit returns false to stop.
template <typename Visit>
void Run_ForEachObjectInstance(int objectIndex, PhaseMatch match, Visit&& visit) {
    if (const CObject* object = Object_Get(objectIndex))
        for (CInstance* instance : object->instancesRecursive)
            if (instance->IsLive() && !visit(instance)) return;
    for (PtrArray<CInstance>* list : {&Run_ChangedObjectList(), &Run_ActivationChangedList()})
        for (CInstance* instance : *list)
            if (instance && instance->IsLive() && Run_InstanceMatchesObject(*instance, objectIndex, match) &&
                !visit(instance))
                return;
}

// Visits the live instances of the current room's active list, head to tail.
template <typename Visit>
void Run_ForEachActiveInstance(Visit&& visit) {
    const CRoom* room = Run_CurrentRoom();
    if (!room) return;
    for (CInstance* instance = room->active.Head(); instance;) {
        CInstance* next = instance->roomNext;
        if (instance->IsLive() && !visit(instance)) return;
        instance = next;
    }
}

// The running room and the instance lists of the current step phase that the variable access and
// the with-iteration walk besides the object lists: instances whose object changed in this phase
// (instance_change), whose depth changed, and whose activation changed. The game step applies and
// empties them after each phase.
#pragma once

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Iterator.h"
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
// True when all three are empty (the normal case after a phase).
bool Run_PendingListsEmpty();

bool Run_InstanceMatchesObject(const CInstance& instance, int objectIndex, PhaseMatch match);
// Clears the instance out of the three lists (an instance that is about to be freed).
void Run_ForgetPendingInstance(const CInstance* instance);

// Visits the live instances that an object index designates, in order: the object's list with
// descendants, then the matching instances of the changed-object list, then of the changed-
// activation list. An instance may be visited more than once. visit returns false to stop.
template <typename Visit>
void Run_ForEachObjectInstance(int objectIndex, PhaseMatch match, Visit&& visit) {
    CInstanceIterator walk;
    for (CInstance* instance = walk.BeginObject(objectIndex, match, false); instance; instance = walk.Next())
        if (instance->IsLive() && !visit(instance)) return;
}

// The id of the n-th instance of the current room's active list; noone (-4) outside it.
int Run_ActiveInstanceId(int n);

// Visits the live instances of the current room's active list, head to tail.
template <typename Visit>
void Run_ForEachActiveInstance(Visit&& visit) {
    if (const CRoom* room = Run_CurrentRoom())
        room->active.ForEach(
            [&visit](CInstance* instance) { return !instance->IsLive() || visit(instance); });
}

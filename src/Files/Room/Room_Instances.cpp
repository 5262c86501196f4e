// The running room's own instance bookkeeping: adding an instance, the sweep of destroyed
// instances and the clean-up of persistent ones.
#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Runner/Runner_Game.h"

void CRoom::InsertInstance(CInstance* instance, CLayer* layer) {
    instance->CreatePhysicsBody(this);
    active.AddByDepth(instance);
    Instance_IdMap().Insert(instance->id, instance);
    if (layer)
        Layer_AddInstanceToLayer(this, layer, instance);
    else
        Layer_AddInstance(this, instance);
    SpatialIndex_Add(instance);
}

CInstance* CRoom::AddInstance(float x, float y, int objectIndex) {
    const int id = ++Runner_Game().lastInstanceId;
    CInstance* instance = MemNew<CInstance>(x, y, id, objectIndex, true);
    InsertInstance(instance);
    return instance;
}

CInstance* CRoom::AddInstanceLayer(float x, float y, CLayer* layer, int objectIndex) {
    const int id = ++Runner_Game().lastInstanceId;
    CInstance* instance = MemNew<CInstance>(x, y, id, objectIndex, true);
    instance->depth = static_cast<float>(layer->depth);
    InsertInstance(instance, layer);
    return instance;
}

CInstance* CRoom::AddInstanceDepth(float x, float y, float depth, int objectIndex) {
    const int id = ++Runner_Game().lastInstanceId;
    CInstance* instance = MemNew<CInstance>(x, y, id, objectIndex, true);
    instance->depth = depth;
    InsertInstance(instance);
    return instance;
}

// An instance deactivated and destroyed since the last activation update still stands in the active
// list: each list frees the destroyed instances that are linked into it, whatever their deactivated
// flag says. A list that cannot hold a marked instance is not walked (a mark made during the walk
// has the next sweep walk again).
void CRoom::RemoveDestroyedInstances() {
    const bool rebuild = SpatialIndex_BeginSweep();
    for (InstanceList* list : {&active, &deactivated}) {
        if (!list->TakeMayHoldMarked()) continue;
        list->ForEach([list](CInstance* instance) {
            if (!instance->marked) return;
            Room_ForgetInstance(instance);
            list->Remove(instance, InstanceList::kDelete);
        });
    }
    SpatialIndex_EndSweep(rebuild);
}

void CRoom::RunCleanUpOnPersistent() {
    active.ForEach([](CInstance* instance) {
        if (instance->persistent) PerformEventOwnObject(instance, instance, kEventCleanUp, 0);
    });
}

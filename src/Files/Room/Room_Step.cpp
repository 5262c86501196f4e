// What the game step does to the running room between its event phases.
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

void CRoom::ApplyActivationChanges() {
    deactivated.ForEach([this](CInstance* instance) {
        if (instance->deactivated) return;
        deactivated.Unlink(instance);
        active.AddByDepth(instance);
        if (instance->object) instance->object->AddInstance(instance);
    });
    active.ForEach([this](CInstance* instance) {
        if (!instance->deactivated) return;
        active.Unlink(instance);
        deactivated.Append(instance);
        if (instance->object) instance->object->RemoveInstance(instance);
    });
}

// An instance deactivated and destroyed since the last activation update still stands in the
// active list: each list frees what it holds, whatever the flag says.
void CRoom::RemoveDestroyedInstances() {
    for (InstanceList* list : {&active, &deactivated}) {
        list->ForEach([list](CInstance* instance) {
            if (!instance->marked) return;
            Run_ForgetPendingInstance(instance);
            if (Instance_Find(instance->id) == instance) Instance_IdMap().Delete(instance->id);
            list->Remove(instance, InstanceList::kDelete);
        });
    }
}

void CRoom::UpdateLayers() {}

void CRoom::ScrollBackgrounds() {
    for (CRoomBackground& background : backgrounds) {
        background.x += background.hspeed;
        background.y += background.vspeed;
    }
}

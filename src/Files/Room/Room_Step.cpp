// What the game step does to the running room between its event phases.
#include "Files/Code/Code_Instance.h"
#include "Files/Layer/Layer_Main.h"
#include "Files/Object/Object_Class.h"
#include "Files/Room/Room_Class.h"

// Moves instances whose flag no longer matches their list. One reactivated in the first pass is
// met again in the second, where its clear flag leaves it in place.
void CRoom::ApplyActivationChanges() {
    deactivated.ForEach([this](CInstance* instance) {
        if (instance->deactivated) return;
        // Unlinking comes first because both lists use the same links; ForEach has already taken
        // the next one.
        deactivated.Unlink(instance);
        // Sorts by the current depth, so a change made while deactivated counts.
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

void CRoom::UpdateLayers() {
    Layer_UpdateRoom(this);
}

void CRoom::ScrollBackgrounds() {
    for (CRoomBackground& background : backgrounds) {
        background.x += background.hspeed;
        background.y += background.vspeed;
    }
}

#include "Files/Object/Object_Class.h"

#include "Files/Object/Object_Main.h"

// Parent chains come from the game data: a chain that loops is walked once around, not forever.
template <typename Visit>
void CObject::ForSelfAndAncestors(Visit&& visit) {
    int steps = Object_Count() + 1;
    for (CObject* object = this; object && steps-- > 0; object = object->parent)
        visit(*object);
}

void CObject::AddInstance(CInstance* instance) {
    instances.Append(instance);
    ForSelfAndAncestors([instance](CObject& object) { object.instancesRecursive.Append(instance); });
}

void CObject::RemoveInstance(CInstance* instance) {
    instances.Remove(instance);
    ForSelfAndAncestors([instance](CObject& object) { object.instancesRecursive.Remove(instance); });
}

void CObject::ClearInstanceLists() {
    instances.Clear();
    instancesRecursive.Clear();
}

bool CObject::HasAncestor(int target) const {
    int steps = Object_Count() + 1;
    for (int at = parentIndex; at >= 0 && steps-- > 0;) {
        if (at == target) return true;
        const CObject* ancestor = Object_Get(at);
        if (!ancestor) return false;
        at = ancestor->parentIndex;
    }
    return false;
}

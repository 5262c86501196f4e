/*
 * Keeps an object's event table and its instance lists, following the parent chain where ancestors
 * are concerned. An instance enters its object's own list and the recursive list of the object and
 * its ancestors, so parent records must be linked before instances are added. Changes to the event
 * table raise the handler generation, while lookups are left to the shared Object_ functions.
 */
#include "Files/Object/Object_Class.h"

#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"

// Parent chains come from the game data: a chain that loops is walked once around, not forever.
template <typename Visit>
void CObject::ForSelfAndAncestors(Visit&& visit) {
    int steps = Object_Count() + 1;
    for (CObject* object = this; object && steps-- > 0; object = object->parent)
        visit(*object);
}

void CObject::Clear() {
    spriteIndex = parentIndex = maskIndex = -1;
    name.reset();
    flags = kDefaultFlags;
    depth = 0;
    parent = nullptr;
    ClearEvents();
    ClearInstanceLists();
}

CEvent* CObject::GetEvent(int type, int subtype) const {
    return Object_CheckEvent(type, subtype) ? Object_OwnEvent(*this, type, subtype) : nullptr;
}

CEvent* CObject::FindEvent(int type, int subtype) const {
    int owner;
    return Object_FindEvent(this, type, subtype, &owner);
}

bool CObject::HasEvent(int type, int subtype) const {
    int owner;
    return Object_FindOwnOrInherited(this, type, subtype, &owner) != nullptr;
}

CEvent& CObject::MakeEvent(int type, int subtype) {
    std::vector<MemPtr<CEvent>>& slots = events[type];
    // Subtypes index the array directly: subtype 5 on an empty array resizes it to 6 and leaves
    // slots 0 to 4 null.
    if (static_cast<size_t>(subtype) >= slots.size()) slots.resize(static_cast<size_t>(subtype) + 1);
    if (!slots[subtype]) slots[subtype] = MakeMem<CEvent>();
    ++Object_HandlerGeneration();
    return *slots[subtype];
}

void CObject::ClearEvents() {
    for (std::vector<MemPtr<CEvent>>& slots : events)
        slots.clear();
    ++Object_HandlerGeneration();
}

void CObject::AddInstance(CInstance* instance) {
    instances.Append(instance);
    ForSelfAndAncestors([instance](CObject& object) { object.instancesRecursive.Append(instance); });
}

void CObject::RemoveInstance(CInstance* instance) {
    instances.Remove(instance);
    // Walks the parent records as they stand now, so the chain must still be the one AddInstance
    // walked, or a former ancestor keeps the pointer.
    ForSelfAndAncestors([instance](CObject& object) { object.instancesRecursive.Remove(instance); });
}

void CObject::ClearInstanceLists() {
    instances.Clear();
    instancesRecursive.Clear();
}

bool CObject::HasAncestor(int target) const {
    // Bounds a looped chain: with two objects, at most 3 indices are compared.
    int steps = Object_Count() + 1;
    for (int at = parentIndex; at >= 0 && steps-- > 0;) {
        if (at == target) return true;
        const CObject* ancestor = Object_Get(at);
        if (!ancestor) return false;
        at = ancestor->parentIndex;
    }
    return false;
}

/*
 * Keeps a small room with objects and instances for a test, using the run's global tables. The
 * constructor sizes the name tables and makes the room current; AddObject fills the object table,
 * and Spawn enters instances in the room, the id map and the spatial index. The destructor undoes
 * this, instances first, while the tables they refer to still exist.
 */
#include "support/InstanceWorld.h"

#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Variable/Variable_Names.h"

namespace tarn::test {
namespace {
// Takes the instance's entry out of the id map. A copy over an instance (CopyFrom) gives it the
// source's id, so its entry may lie under the id it was spawned with: found by its value then.
void ForgetId(const CInstance* instance) {
    Hash<CInstance>& map = Instance_IdMap();
    if (map.DeleteValue(instance->id, instance)) return;
    for (uint32_t bucket = 0; bucket <= map.Mask(); ++bucket)
        for (const auto* node = map.BucketAt(bucket).head; node; node = node->next)
            if (node->value == instance) {
                // The search returns at once, since the node it stands on has just been deleted.
                map.DeleteValue(node->key, instance);
                return;
            }
}
} // namespace

InstanceWorld::InstanceWorld(int instanceVariables, int globalVariables) {
    Variable_InitNameTables(globalVariables, instanceVariables);
    SetCurrentRoom(&room_);
}

InstanceWorld::~InstanceWorld() {
    // Delete unlinks the head each time, so the loop ends when the list is empty.
    for (InstanceList* list : {&room_.active, &room_.deactivated})
        while (CInstance* instance = list->Head())
            Delete(instance);
    Run_ChangedObjectList().Clear();
    Run_DepthChangedList().Clear();
    Run_ActivationChangedList().Clear();
    Object_Reset();
    SetCurrentRoom(nullptr);
    Variable_FreeNameTables();
}

CObject& InstanceWorld::AddObject(int index, const char* name, int parent) {
    MemPtr<CObject> record = MakeMem<CObject>();
    record->SetName(name);
    record->parentIndex = parent;
    CObject& object = *record;
    Object_Insert(index, std::move(record));
    // Links are made anew after each insertion, so a child may be added before its parent.
    Object_LinkParents();
    return object;
}

CInstance* InstanceWorld::Spawn(int objectIndex, float depth) {
    CInstance* instance = MemNew<CInstance>(0.0f, 0.0f, nextId_++, objectIndex, true);
    instance->depth = depth;
    room_.active.AddByDepth(instance);
    Instance_IdMap().Insert(instance->id, instance);
    SpatialIndex_Add(instance);
    return instance;
}

CInstance* InstanceWorld::Spawn(int objectIndex) {
    const CObject* object = Object_Get(objectIndex);
    // An index without an object record gets depth 0.
    return Spawn(objectIndex, object ? static_cast<float>(object->depth) : 0.0f);
}

void InstanceWorld::Deactivate(CInstance* instance) {
    room_.active.Unlink(instance);
    // The id map entry stays, so a deactivated instance can still be found by its id.
    if (instance->object) instance->object->RemoveInstance(instance);
    instance->deactivated = true;
    room_.deactivated.Append(instance);
}

void InstanceWorld::Delete(CInstance* instance) {
    InstanceList& list = room_.deactivated.Contains(instance) ? room_.deactivated : room_.active;
    // This reads the instance's id, so it must come before the removal that deletes the instance.
    ForgetId(instance);
    list.Remove(instance, InstanceList::kDelete);
}

} // namespace tarn::test

/*
 * Keeps the room's instances findable by box, with a tree and two intrusive lists held in one
 * process-wide state. A geometry change puts an instance on the dirty and moved lists; flushing
 * the dirty list recomputes the boxes, and a recomputed box comes back through
 * SpatialIndex_Update, which moves its tree entry. Queries need that flush first, or they would
 * see old boxes. With the setting off, adding, marking, updating and rebuilding do nothing.
 */
#include "Files/Collision/Collision_SpatialIndex.h"

#include <algorithm>

#include "Files/Collision/Collision_Settings.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_Instances.h"

namespace {
struct SpatialIndexState {
    MemPtr<InstanceTree> tree;
    InstanceNodeList dirty{&CInstance::dirtyNode};
    InstanceNodeList moved{&CInstance::movedNode};
    int destroyedCount = 0;
    int64_t updates = 0;
};

// Never torn down: instances deleted late in the process still find their lists.
SpatialIndexState& State() {
    static SpatialIndexState* const state = MemNew<SpatialIndexState>();
    return *state;
}

bool IndexOn() {
    return Collision_Settings().spatialIndex;
}

InstanceTree& EnsureTree() {
    MemPtr<InstanceTree>& tree = State().tree;
    if (!tree) tree = MakeMem<InstanceTree>(kSpatialIndexBlockSize);
    return *tree;
}

bool FiledInIndex(const CInstance& instance) {
    return !instance.marked && !instance.deactivated && instance.object &&
           (instance.object->flags & CObject::kFlagSpatialIndex) != 0;
}

void Insert(InstanceTree& tree, CInstance* instance) {
    const InstanceRect r = SpatialIndex_Normalise(instance->bbox);
    tree.Insert(r.minX, r.minY, r.maxX, r.maxY, instance);
}
} // namespace

void InstanceNodeList::PushFront(CInstance* instance) {
    InstanceNode& node = instance->*node_;
    // An instance has one node for this list, so one already here is unlinked first; relinking it
    // in place would leave its old neighbours pointing at it.
    if (node.list == this) Remove(instance);
    node.prev = &sentinel_;
    node.next = sentinel_.next;
    sentinel_.next->prev = &node;
    sentinel_.next = &node;
    node.list = this;
}

void InstanceNodeList::Remove(CInstance* instance) {
    InstanceNode& node = instance->*node_;
    // Makes removal do nothing for an instance that is not on this list, which SpatialIndex_Remove
    // relies on when it asks both lists.
    if (node.list != this) return;
    node.prev->next = node.next;
    node.next->prev = node.prev;
    node.Reset(instance);
}

void InstanceNodeList::Clear() {
    while (CInstance* instance = Front())
        Remove(instance);
}

int InstanceNodeList::Count() const {
    int count = 0;
    for (const InstanceNode* node = sentinel_.next; node != &sentinel_; node = node->next)
        ++count;
    return count;
}

InstanceRect SpatialIndex_Normalise(const InstanceBBox& box) {
    return InstanceRect{std::min(box.left, box.right), std::min(box.top, box.bottom),
                        std::max(box.left, box.right), std::max(box.top, box.bottom)};
}

InstanceTree* SpatialIndex_Tree() {
    return State().tree.get();
}

InstanceNodeList& SpatialIndex_DirtyList() {
    return State().dirty;
}

InstanceNodeList& SpatialIndex_MovedList() {
    return State().moved;
}

void SpatialIndex_Add(CInstance* instance) {
    if (!IndexOn()) return;
    EnsureTree();
    instance->Compute_BoundingBox(true);
    SpatialIndex_MarkMoved(instance);
}

void SpatialIndex_Update(CInstance* instance, const InstanceBBox& oldBox) {
    if (!IndexOn() || !FiledInIndex(*instance)) return;
    EnsureTree().Move(SpatialIndex_Normalise(oldBox), SpatialIndex_Normalise(instance->bbox), instance);
    ++State().updates;
}

int64_t SpatialIndex_UpdateCount() {
    return State().updates;
}

// Does not ask the setting, so what was filed while the index was on is still taken out after it
// is switched off.
void SpatialIndex_Remove(CInstance* instance) {
    SpatialIndexState& state = State();
    if (state.tree) state.tree->Remove(SpatialIndex_Normalise(instance->bbox), instance, true);
    state.dirty.Remove(instance);
    state.moved.Remove(instance);
}

void SpatialIndex_MarkDirty(CInstance* instance) {
    if (!IndexOn()) return;
    State().dirty.PushFront(instance);
    SpatialIndex_MarkMoved(instance);
}

void SpatialIndex_MarkMoved(CInstance* instance) {
    if (!IndexOn()) return;
    State().moved.PushFront(instance);
}

void SpatialIndex_FlushDirty() {
    InstanceNodeList& dirty = State().dirty;
    while (CInstance* instance = dirty.Front()) {
        // Taken off before the test, so that the loop moves on even when a marked or deactivated
        // instance is skipped.
        dirty.Remove(instance);
        if (!instance->marked && !instance->deactivated) instance->Compute_BoundingBox(true);
    }
}

void SpatialIndex_Rebuild() {
    if (!IndexOn()) return;
    SpatialIndexState& state = State();
    state.tree = MakeMem<InstanceTree>(kSpatialIndexBlockSize);
    Run_ForEachActiveInstance([&state](CInstance* instance) {
        if (!FiledInIndex(*instance)) return true;
        // Computing a dirty box also files it, through SpatialIndex_Update, into the tree set
        // above; a box that is up to date needs only the insertion.
        if (instance->bboxDirty)
            instance->Compute_BoundingBox(true);
        else
            Insert(*state.tree, instance);
        return true;
    });
}

void SpatialIndex_CountDestroyed() {
    ++State().destroyedCount;
}

int SpatialIndex_DestroyedCount() {
    return State().destroyedCount;
}

bool SpatialIndex_BeginSweep() {
    SpatialIndexState& state = State();
    // Strictly above the limit: 250 destroyed instances leave the tree as it is, 251 drop it. The
    // count has to be read before the reset below.
    const bool rebuild = IndexOn() && state.destroyedCount > kSpatialIndexRebuildCount;
    if (rebuild) state.tree.reset();
    state.destroyedCount = 0;
    return rebuild;
}

void SpatialIndex_EndSweep(bool rebuild) {
    if (rebuild) SpatialIndex_Rebuild();
}

// Leaves the update count alone, as it runs for the whole process.
void SpatialIndex_Free() {
    SpatialIndexState& state = State();
    state.tree.reset();
    state.dirty.Clear();
    state.moved.Clear();
    state.destroyedCount = 0;
}

// The instance spatial index: an R-tree over the bounding boxes of the current room's instances,
// on while the spatial-index setting is; off, every operation returns at once and nothing is kept.
// Beside the tree it keeps two lists: the dirty list (boxes to recompute before the next query) and
// the moved list (instances whose collisions the next collision pass looks for). Main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_RTree.h"

// Each instance carries the hint of the leaf that files it, so that moving its entry starts there;
// there is one index tree at a time, so an instance whose hint fails is in none (a new instance's
// first filing does not search the whole tree for it).
struct InstanceLeafHint {
    static constexpr bool kComplete = true;
    static const void* Get(const CInstance* instance) { return instance->spatialLeaf; }
    static void Set(CInstance* instance, const void* leaf) { instance->spatialLeaf = leaf; }
};

using InstanceTree = RTree<CInstance*, int, float, 6, 2, InstanceLeafHint>;
using InstanceRect = InstanceTree::Rect;

inline constexpr int kSpatialIndexBlockSize = 1024;
// Destroyed instances between two sweeps above which the sweep rebuilds the tree.
inline constexpr int kSpatialIndexRebuildCount = 250;

// An intrusive list of instances through one of their list nodes (the moved or the dirty node),
// with a sentinel; an instance put on it goes to the head.
class InstanceNodeList {
public:
    using NodeOf = InstanceNode CInstance::*;

    explicit InstanceNodeList(NodeOf node) : node_(node) { sentinel_.Reset(nullptr); }
    InstanceNodeList(const InstanceNodeList&) = delete;
    InstanceNodeList& operator=(const InstanceNodeList&) = delete;

    // Moves it to the head when it is already on the list.
    void PushFront(CInstance* instance);
    void Remove(CInstance* instance);
    bool Contains(const CInstance* instance) const { return (instance->*node_).list == this; }
    bool Empty() const { return sentinel_.next == &sentinel_; }
    // The head, null when empty.
    CInstance* Front() const { return Empty() ? nullptr : sentinel_.next->instance; }
    // Takes every instance off.
    void Clear();
    int Count() const;

private:
    NodeOf node_;
    InstanceNode sentinel_;
};

// The box an instance is filed under: the min and max of each pair of its edges.
InstanceRect SpatialIndex_Normalise(const InstanceBBox& box);

// The tree, null until first needed (and while the setting is off).
InstanceTree* SpatialIndex_Tree();
InstanceNodeList& SpatialIndex_DirtyList();
InstanceNodeList& SpatialIndex_MovedList();

// A new instance of the room: computes its box (which files it) and puts it on the moved list.
void SpatialIndex_Add(CInstance* instance);
// A recomputed box: the entry moves from the old box to the new one. Nothing for an instance marked
// deleted or deactivated, or whose object does not go into the index.
void SpatialIndex_Update(CInstance* instance, const InstanceBBox& oldBox);
// The entries moved by SpatialIndex_Update since the process started (for benchmarks).
int64_t SpatialIndex_UpdateCount();
// The instance is going away: its entry and its list places.
void SpatialIndex_Remove(CInstance* instance);
// A geometry change: the dirty list, then the moved list.
void SpatialIndex_MarkDirty(CInstance* instance);
void SpatialIndex_MarkMoved(CInstance* instance);
// Recomputes every box on the dirty list (in list order) and empties it; every query through the
// tree calls this first.
void SpatialIndex_FlushDirty();
// A new tree filled from the current room's active list.
void SpatialIndex_Rebuild();

// The room's sweep of destroyed instances: each destroyed instance is counted; a sweep that finds
// more than 250 since the last one begins by deleting the tree (so the freed instances find none)
// and ends by rebuilding it. Every sweep resets the count.
void SpatialIndex_CountDestroyed();
int SpatialIndex_DestroyedCount();
// Returns whether the sweep rebuilds; pass the answer to SpatialIndex_EndSweep.
bool SpatialIndex_BeginSweep();
void SpatialIndex_EndSweep(bool rebuild);

// Deletes the tree and empties both lists (shutdown, and between tests).
void SpatialIndex_Free();

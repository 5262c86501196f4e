/*
 * Runs the collision events of overlapping instances, found either by walking object pairs or by
 * searching the spatial index for the instances on the moved list. The list walk resolves a pair
 * as soon as it is found, while the index pass first gathers its candidates and then tests each
 * again before its events run. Both ways end in ResolvePair. The index pass works on one static
 * state object, which keeps its storage and its pass count between calls.
 */
#include "Files/Collision/Collision_Pass.h"

#include <vector>

#include "Files/Collision/Collision_Settings.h"
#include "Files/Collision/Collision_Shapes.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_Class.h"
#include "Files/Run/Run_StepProfile.h"
#include "Files/Sprite/Sprite_Class.h"

namespace {
struct CandidatePair {
    CInstance* query;
    CInstance* hit;
};

struct PassState {
    std::vector<CandidatePair, MemAllocator<CandidatePair>> candidates;
    std::vector<CInstance*, MemAllocator<CInstance*>> keptAside;
    int32_t passCount = 0;

    void AddCandidate(CInstance* query, CInstance* hit) {
        const size_t capacity = candidates.capacity();
        if (candidates.size() == capacity) candidates.reserve(capacity <= 32 ? 64 : capacity * 2);
        candidates.push_back({query, hit});
    }
};

PassState& State() {
    static PassState state;
    return state;
}

// The motion phase's move, as the solid rule repeats it.
void MoveBySpeed(CInstance* instance) {
    instance->SetPosition(static_cast<float>(double{instance->x} + instance->hspeed),
                          static_cast<float>(double{instance->y} + instance->vspeed));
}

// Both collision events of an overlapping pair, with the solid rule around them: solid colliders
// are put back before the events run, then moved on again, and put back once more when they
// still overlap.
void ResolvePair(CInstance* a, CInstance* b, CollisionEvents& events) {
    if (a->solid || b->solid) {
        Collision_MoveBack(a);
        Collision_MoveBack(b);
    }
    events.Perform(a, b);
    events.Perform(b, a);
    // The flags are read again, so a change of solid made by one of the events counts here.
    if (!a->solid && !b->solid) return;
    a->StepPath();
    b->StepPath();
    MoveBySpeed(a);
    MoveBySpeed(b);
    if (Collision_Instance(a, b, true)) {
        Collision_MoveBack(a);
        Collision_MoveBack(b);
    }
}

void PairListPass(const CollisionObjectPair* pairs, int pairCount, CollisionEvents& events) {
    for (int p = 0; p < pairCount; ++p) {
        const CollisionObjectPair& pair = pairs[p];
        if (!pair.enabled || !pair.objectA || !pair.objectB || pair.objectA->instances.Count() == 0) continue;
        const uint64_t stamp = Instance_TakePassStamp();
        for (CInstance* i : pair.objectA->instances) {
            if (!i->IsLiveForPass(stamp)) continue;
            for (CInstance* j : pair.objectB->instances)
                if (j->IsLiveForPass(stamp) && Collision_Instance(i, j, true)) ResolvePair(i, j, events);
        }
    }
}

// An event in one direction is enough, because ResolvePair performs both and Perform does nothing
// for an object without one.
bool EitherHasEvent(const CInstance& a, const CInstance& b, CollisionEvents& events) {
    return a.object && b.object &&
           (events.HasCollisionEvent(*b.object, *a.object) || events.HasCollisionEvent(*a.object, *b.object));
}

// Queries the index with every instance on the moved list; each candidate pair is made once.
void GatherCandidates(PassState& state, CollisionEvents& events) {
    InstanceNodeList& moved = SpatialIndex_MovedList();
    const InstanceTree* tree = SpatialIndex_Tree();
    if (!tree) {
        moved.Clear();
        return;
    }
    SpatialIndex_FlushDirty();
    while (CInstance* query = moved.Front()) {
        moved.Remove(query);
        if (query->marked || query->deactivated) continue;
        tree->Search(SpatialIndex_Normalise(query->bbox), [&](CInstance* hit) {
            // A hit with this pass's stamp has already made its own query. If A and B both moved
            // and touch, A's query adds the pair and stamps A, and B's query then passes over A.
            if (hit != query && hit->collisionStamp != state.passCount &&
                EitherHasEvent(*query, *hit, events))
                state.AddCandidate(query, hit);
            return true;
        });
        // Kept aside rather than pushed back at once, since this loop runs until the moved list is
        // empty and would never end.
        if (query->preciseCollision) {
            const CSprite* sprite = query->CollisionSprite();
            if (sprite && sprite->frameCount > 1) state.keptAside.push_back(query);
        }
        query->collisionStamp = state.passCount;
    }
}

void SpatialPass(CollisionEvents& events) {
    PassState& state = State();
    state.candidates.clear();
    state.keptAside.clear();
    GatherCandidates(state, events);
    // Counting on makes the stamps just written stale, so they hide no instance in the next pass.
    ++state.passCount;
    InstanceNodeList& moved = SpatialIndex_MovedList();
    // Cleared before the events run, so that whatever they put on the moved list stays there for
    // the next pass.
    moved.Clear();
    // Animated precise instances are queried again next step: their masks may meet by animation alone.
    for (CInstance* instance : state.keptAside)
        moved.PushFront(instance);
    for (const CandidatePair& pair : state.candidates) {
        CInstance* q = pair.query;
        CInstance* h = pair.hit;
        // Events of an earlier pair may have deactivated or moved either instance, and the index
        // search went by boxes alone, so the exact test is made here.
        if (q->deactivated || h->deactivated || !Collision_Instance(q, h, true)) continue;
        SpatialIndex_MarkMoved(h);
        ResolvePair(q, h, events);
    }
}
} // namespace

void HandleCollision(const CollisionObjectPair* pairs, int pairCount, CollisionEvents& events) {
    const StepEnginePhase phase(kPhaseHandleCollision);
    if (Collision_Settings().spatialIndex)
        SpatialPass(events);
    else
        PairListPass(pairs, pairCount, events);
}

int Collision_CandidateCapacity() {
    return static_cast<int>(State().candidates.capacity());
}

// Swapping with an empty vector gives the storage back, which clear() would not do. The pass count
// is left running, so stamps still on instances do not match a later pass.
void Collision_FreePassState() {
    PassState& state = State();
    decltype(state.candidates)().swap(state.candidates);
    decltype(state.keptAside)().swap(state.keptAside);
}

// The collision pass of the game step: finds the overlapping pairs of instances whose objects have
// collision events, runs the collision events of both instances and applies the solid rule. With the
// spatial index off it walks the object pairs that have collision events; with it on it queries the
// index with the instances that moved. Main thread only.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"

// An unordered pair of objects of which at least one has a collision event with the other: the
// object module's pair list is walked as it stands.
using CollisionObjectPair = CollisionPair;

// How the pass reaches the objects' events (event dispatch implements it).
class CollisionEvents {
public:
    virtual ~CollisionEvents() = default;
    // Whether the object, along its parent chain, has a collision event with the other object
    // (or with an ancestor of it).
    virtual bool HasCollisionEvent(const CObject& object, const CObject& other) = 0;
    // Runs the collision event of self with other's object, self and other as given; nothing when
    // self's object has none.
    virtual void Perform(CInstance* self, CInstance* other) = 0;
};

// One pass over the pairs (used when the spatial index is off; ignored when it is on).
void HandleCollision(const CollisionObjectPair* pairs, int pairCount, CollisionEvents& events);

// The spatial pass's candidate array capacity (first 64 pairs, doubled when full).
int Collision_CandidateCapacity();
// Forgets the candidates and their storage (shutdown, and between tests).
void Collision_FreePassState();

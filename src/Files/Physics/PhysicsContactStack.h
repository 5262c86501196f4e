// The contacts that the library reports while the world steps, kept until the end of the game step
// and then raised as collision events once per touching pair of game fixtures. A sensor contact is
// recorded when it begins, any other each time the library solves it; a pair seen again in the same
// game step (in either order, or through the other half of a chain) adds its manifold to the pair's
// entry. Entries keep their order; pairs are found through a hash.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Physics/Physics_Library.h"

class CPhysicsWorld;

// What the queries read of one manifold: its world-space normal and points (metres).
struct PhysicsManifold {
    b2Vec2 normal;
    b2Vec2 points[b2_maxManifoldPoints];
    int32_t pointCount;
};

struct PhysicsContact {
    static constexpr int kMaxManifolds = 8;

    // Past 8 manifolds: the warning, and the manifold is dropped.
    void AddManifold(const b2Manifold& manifold, const b2WorldManifold& world);

    int32_t manifoldCount = 0;
    PhysicsBinding* a = nullptr; // null once the fixture was removed
    PhysicsBinding* b = nullptr;
    PhysicsManifold manifolds[kMaxManifolds];
};

class PhysicsContactStack {
public:
    // The contact's pair gets its manifold: the entry of that pair, or a new one at the end.
    void Record(b2Contact* contact);
    // The last entry in use, taken off the stack (it stays valid until the next recording); null
    // when the stack is empty.
    PhysicsContact* Pop();
    // The pair index is cleared for the next game step (the entries are popped afterwards).
    void EndRecording();
    // Every entry in use that names the record loses it.
    void Forget(const PhysicsBinding* binding);
    int Count() const { return count_; }

private:
    // A pair's place in the index: its two records in address order and its entry (-1: free).
    struct Slot {
        const PhysicsBinding* low;
        const PhysicsBinding* high;
        int32_t entry;
    };
    uint32_t SlotOf(const PhysicsBinding* low, const PhysicsBinding* high) const;
    void Insert(const PhysicsBinding* low, const PhysicsBinding* high, int32_t entry);
    void Reindex(size_t slots);

    std::vector<PhysicsContact> entries_;
    int count_ = 0;
    std::vector<Slot> index_; // open addressing, linear probing
};

// The listener the world registers with the library.
class CRunnerContactListener final : public b2ContactListener {
public:
    explicit CRunnerContactListener(PhysicsContactStack& stack) : stack_(stack) {}
    void BeginContact(b2Contact* contact) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

private:
    PhysicsContactStack& stack_;
};

// The pair rule over the 32-bit bits that the records keep.
class CPhysicsContactFilter final : public b2ContactFilter {
public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return Physics_ShouldCollide(*Physics_BindingOf(a), *Physics_BindingOf(b));
    }
};

/*
 * Gathers the library's contact callbacks into one entry per pair, kept in an array that is reused
 * from step to step, with a hash index beside it to find a pair already seen. Both callbacks end
 * in Record, which extends the pair's entry or appends a new one. EndRecording has to clear the
 * index before the next recording, because Pop leaves the slots of popped entries behind.
 */
#include "Files/Physics/PhysicsContactStack.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "Files/Base/Console.h"

namespace {
constexpr size_t kFirstEntries = 10;
constexpr size_t kFirstSlots = 32;

// The pair's two records in address order.
void Order(const PhysicsBinding*& a, const PhysicsBinding*& b) {
    // std::less orders even unrelated pointers consistently, so A-B and B-A give the same key.
    if (std::less<>()(b, a)) std::swap(a, b);
}
} // namespace

void PhysicsContact::AddManifold(const b2Manifold& manifold, const b2WorldManifold& world) {
    if (manifoldCount >= kMaxManifolds) {
        DebugConsole->Output("WARNING: Too many manifolds in collision\n");
        return;
    }
    PhysicsManifold& kept = manifolds[manifoldCount++];
    kept.normal = world.normal;
    kept.points[0] = world.points[0];
    kept.points[1] = world.points[1];
    // Both points are copied whatever the count, so readers must go by pointCount.
    kept.pointCount = manifold.pointCount;
}

uint32_t PhysicsContactStack::SlotOf(const PhysicsBinding* low, const PhysicsBinding* high) const {
    // The upper half of the mix is used because the low bits of aligned addresses hardly vary. The
    // mask needs a power-of-two index: 32 slots give 0 to 31.
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(low) * 0x9E3779B97F4A7C15ull) ^
                           (reinterpret_cast<uintptr_t>(high) * 0xC2B2AE3D27D4EB4Full);
    return static_cast<uint32_t>(mixed >> 32) & static_cast<uint32_t>(index_.size() - 1);
}

void PhysicsContactStack::Insert(const PhysicsBinding* low, const PhysicsBinding* high, int32_t entry) {
    const uint32_t mask = static_cast<uint32_t>(index_.size() - 1);
    uint32_t slot = SlotOf(low, high);
    while (index_[slot].entry >= 0)
        slot = (slot + 1) & mask;
    index_[slot] = {low, high, entry};
}

void PhysicsContactStack::Reindex(size_t slots) {
    index_.assign(slots, Slot{nullptr, nullptr, -1});
    for (int i = 0; i < count_; ++i) {
        const PhysicsBinding* low = entries_[i].a;
        const PhysicsBinding* high = entries_[i].b;
        Order(low, high);
        Insert(low, high, i);
    }
}

void PhysicsContactStack::Record(b2Contact* contact) {
    PhysicsBinding* a = Physics_BindingOf(contact->GetFixtureA());
    PhysicsBinding* b = Physics_BindingOf(contact->GetFixtureB());
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    const b2Manifold& manifold = *contact->GetManifold();
    const PhysicsBinding* low = a;
    const PhysicsBinding* high = b;
    Order(low, high);
    if (index_.empty()) Reindex(kFirstSlots);
    const uint32_t mask = static_cast<uint32_t>(index_.size() - 1);
    // A free slot ends the search, and there is one because the index is kept at most half full.
    for (uint32_t slot = SlotOf(low, high); index_[slot].entry >= 0; slot = (slot + 1) & mask)
        if (index_[slot].low == low && index_[slot].high == high) {
            entries_[index_[slot].entry].AddManifold(manifold, world);
            return;
        }
    if (static_cast<size_t>(count_) == entries_.size())
        entries_.resize(std::max(kFirstEntries, entries_.size() * 2));
    PhysicsContact& entry = entries_[count_];
    // Popped entries are used again, so the old manifold count has to go.
    entry.manifoldCount = 0;
    // The entry keeps the contact's own order; only the key is sorted.
    entry.a = a;
    entry.b = b;
    entry.AddManifold(manifold, world);
    Insert(low, high, count_++);
    // The 17th pair makes 34 > 32, so the index doubles to 64 and the entries are placed again
    // under the new mask.
    if (static_cast<size_t>(count_) * 2 > index_.size()) Reindex(index_.size() * 2);
}

PhysicsContact* PhysicsContactStack::Pop() {
    return count_ > 0 ? &entries_[--count_] : nullptr;
}

void PhysicsContactStack::EndRecording() {
    std::fill(index_.begin(), index_.end(), Slot{nullptr, nullptr, -1});
}

void PhysicsContactStack::Forget(const PhysicsBinding* binding) {
    for (int i = 0; i < count_; ++i) {
        PhysicsContact& entry = entries_[i];
        // The entry itself stays, since slots refer to entries by position.
        if (entry.a == binding) entry.a = nullptr;
        if (entry.b == binding) entry.b = nullptr;
    }
}

void CRunnerContactListener::BeginContact(b2Contact* contact) {
    // The library never solves sensor contacts, so PostSolve would not report them.
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) stack_.Record(contact);
}

void CRunnerContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    stack_.Record(contact);
}

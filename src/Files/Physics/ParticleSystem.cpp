// The particle system's bookkeeping: creation, zombies and compaction, groups and their runs, and
// the reordering that joins two groups.
#include "Files/Physics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace {
// Games change these through the physics_particle_set_ builtins.
constexpr ParticleSettings kDefaultSettings{1.0f, 1.0f, 1.0f, 1.0f, 0};
constexpr float kStride = 0.75f; // lattice spacing of a group, in diameters
} // namespace

PhysicsParticleSystem::PhysicsParticleSystem(b2World& world) : settings(kDefaultSettings), world_(world) {}

PhysicsParticleSystem::~PhysicsParticleSystem() = default;

// The mass is density times the area of one lattice cell, not of a disc: radius 0.5 gives diameter
// 1 and stride 0.75, so density 1 gives 0.5625. Several solvers divide by it, so radius and
// density must stay above zero.
float PhysicsParticleSystem::ParticleMass() const {
    const float stride = kStride * Diameter();
    return settings.density * stride * stride;
}

// Both ways of making particles come through here, which keeps the six parallel arrays the same
// length. At the maximum count it returns -1 before touching any of them.
int32_t PhysicsParticleSystem::Append(const ParticleDef& def, ParticleGroup* owner) {
    if (settings.maxCount > 0 && Count() >= settings.maxCount) return -1;
    position.push_back(def.position);
    velocity.push_back(def.velocity);
    flags.push_back(def.flags);
    colour.push_back(def.colour);
    category.push_back(def.category);
    group.push_back(owner);
    if (def.flags & kParticleZombie) hasZombies_ = true;
    return Count() - 1;
}

int32_t PhysicsParticleSystem::CreateParticle(const ParticleDef& def) {
    return Append(def, nullptr);
}

// Only marks the particle, so indices, group runs and pairs stay valid until Compact. An index out
// of range is ignored, and marking the same particle twice changes nothing more.
void PhysicsParticleSystem::DestroyParticle(int32_t index) {
    if (index < 0 || index >= Count()) return;
    flags[index] |= kParticleZombie;
    hasZombies_ = true;
}

void PhysicsParticleSystem::DestroyParticlesInShape(const b2Shape& shape, const b2Transform& transform) {
    for (int32_t i = 0; i < Count(); ++i)
        if (shape.TestPoint(transform, position[i])) DestroyParticle(i);
}

ParticleGroup* PhysicsParticleSystem::CreateGroup(const ParticleGroupDef& def, const b2Shape* shape) {
    const float stride = kStride * Diameter();
    b2Transform identity;
    identity.SetIdentity();
    b2Transform placed(def.position, b2Rot(def.angle));
    auto made = MakeMem<ParticleGroup>();
    ParticleGroup* owner = made.get();
    // Append adds at the end of the arrays, so starting the run at Count() makes it contiguous
    // without moving other particles.
    owner->first = Count();
    owner->groupFlags = def.groupFlags;
    owner->strength = def.strength;
    owner->destroyAutomatically = def.destroyAutomatically;
    owner->category = def.category;
    owner->transform = placed;
    bool full = false;
    for (int32_t child = 0; shape && child < shape->GetChildCount() && !full; ++child) {
        b2AABB box;
        shape->ComputeAABB(&box, identity, child);
        // The lattice is laid in the shape's own frame and starts on a multiple of the stride at
        // or below the box: with stride 0.75 and a lower bound of -1, floor(-1.33) is -2 and the
        // first row is -1.5. The placement is applied to each accepted point afterwards, so the
        // lattice turns with the group.
        for (float y = std::floor(box.lowerBound.y / stride) * stride; y < box.upperBound.y && !full; y += stride)
            for (float x = std::floor(box.lowerBound.x / stride) * stride; x < box.upperBound.x; x += stride) {
                const b2Vec2 local(x, y);
                if (!shape->TestPoint(identity, local)) continue;
                ParticleDef particle;
                particle.flags = def.flags;
                particle.position = b2Mul(placed, local);
                // The spin adds a velocity across the offset from the group's position: angular
                // velocity 2 at offset (1, 0) adds (0, 2).
                particle.velocity = def.linearVelocity + b2Cross(def.angularVelocity, particle.position - def.position);
                particle.colour = def.colour;
                particle.category = def.category;
                if (Append(particle, owner) < 0) {
                    full = true;
                    break;
                }
            }
    }
    // MakePairs reads the run, so the count has to be set before it is called. A group cut short
    // by the maximum count still gets a correct run.
    owner->count = Count() - owner->first;
    groups_.push_back(std::move(made));
    MakePairs(*owner, [](int32_t, int32_t) { return true; });
    return owner;
}

void PhysicsParticleSystem::DestroyGroupParticles(ParticleGroup* group) {
    for (int32_t i = group->first; i < group->first + group->count; ++i)
        DestroyParticle(i);
}

void PhysicsParticleSystem::JoinGroups(ParticleGroup* a, ParticleGroup* b) {
    if (a == b) return;
    // With A in [0, 3), B in [3, 5) and another group in [5, 8), the first call moves B to [6, 8)
    // and the other group to [3, 6). The second puts that group at [0, 3) and A at [3, 6),
    // directly before B.
    Rotate(b->first, b->first + b->count, Count()); // B to the end
    Rotate(a->first, a->first + a->count, b->first); // A just before it
    const int32_t firstOfB = b->first;
    a->count += b->count;
    a->groupFlags |= b->groupFlags;
    // B's particles must point to A before FreeGroup destroys B, or the group array would keep
    // dangling pointers.
    for (int32_t i = firstOfB; i < firstOfB + b->count; ++i)
        group[i] = a;
    // Only pairs with one particle on each side of the seam are added. The pairs inside A and
    // inside B already exist and would otherwise act twice.
    MakePairs(*a, [firstOfB](int32_t i, int32_t j) { return (i < firstOfB) != (j < firstOfB); });
    FreeGroup(b);
}

void PhysicsParticleSystem::FreeGroup(ParticleGroup* group) {
    for (auto it = groups_.begin(); it != groups_.end(); ++it)
        if (it->get() == group) {
            // The callback runs while the group is still in the list, so it can still read it. It
            // must not add or remove groups, because the iterator is used again right after.
            if (onGroupDestroyed) onGroupDestroyed(group);
            groups_.erase(it);
            return;
        }
}

ParticleGroupMotion PhysicsParticleSystem::Motion(const ParticleGroup& owner) const {
    ParticleGroupMotion motion;
    // An empty group gives all zeros, which also avoids dividing by its count below.
    if (owner.count == 0) return motion;
    const float m = ParticleMass();
    for (int32_t i = owner.first; i < owner.first + owner.count; ++i) {
        motion.centre += position[i];
        motion.linearVelocity += velocity[i];
    }
    const float share = 1.0f / static_cast<float>(owner.count);
    motion.centre *= share;
    motion.linearVelocity *= share;
    motion.mass = m * static_cast<float>(owner.count);
    float angular = 0;
    // A second pass is needed because inertia and spin are measured against the finished centre
    // and mean velocity. Particles at (-1, 0) and (1, 0) with velocities (0, -1) and (0, 1) give
    // inertia 2m and angular momentum 2m, so angular velocity 1. A single particle has no inertia
    // and keeps zero.
    for (int32_t i = owner.first; i < owner.first + owner.count; ++i) {
        const b2Vec2 r = position[i] - motion.centre;
        motion.inertia += m * b2Dot(r, r);
        angular += m * b2Cross(r, velocity[i] - motion.linearVelocity);
    }
    if (motion.inertia > 0) motion.angularVelocity = angular / motion.inertia;
    return motion;
}

// Pairs among the group's spring and elastic particles within one diameter, at their present distance.
template <typename Filter>
void PhysicsParticleSystem::MakePairs(const ParticleGroup& owner, Filter&& filter) {
    const uint32_t pairFlags = kParticleSpring | kParticleElastic;
    bool any = false;
    for (int32_t i = owner.first; i < owner.first + owner.count && !any; ++i)
        any = (flags[i] & pairFlags) != 0;
    if (!any) return;
    // Positions and indices may have changed since the last step, so the grid and the contacts are
    // rebuilt before they are read.
    SortProxies();
    FindContacts();
    const int32_t end = owner.first + owner.count;
    for (const Contact& contact : contacts_) {
        const int32_t a = contact.a, b = contact.b;
        if (a < owner.first || a >= end || b < owner.first || b >= end) continue;
        // One spring or elastic particle is enough to make the pair; the other may be of any kind.
        if (!((flags[a] | flags[b]) & pairFlags) || !filter(a, b)) continue;
        pairs_.push_back({a, b, b2Distance(position[a], position[b]), owner.strength});
    }
}

void PhysicsParticleSystem::Rotate(int32_t start, int32_t mid, int32_t end) {
    if (start == mid || mid == end) return;
    const auto turn = [&](auto& values) { std::rotate(values.begin() + start, values.begin() + mid, values.begin() + end); };
    turn(position);
    turn(velocity);
    turn(flags);
    turn(colour);
    turn(category);
    turn(group);
    // With start 2, mid 5 and end 9, index 3 becomes 7 and index 6 becomes 3. Proxies and contacts
    // are not renumbered here, since Step and MakePairs rebuild them before use.
    const auto renumber = [start, mid, end](int32_t i) {
        if (i < start || i >= end) return i;
        return i < mid ? i + (end - mid) : i - (mid - start);
    };
    for (Pair& pair : pairs_) {
        pair.a = renumber(pair.a);
        pair.b = renumber(pair.b);
    }
    for (const MemPtr<ParticleGroup>& owner : groups_)
        if (owner->count > 0) owner->first = renumber(owner->first);
}

// Zombies leave; the others keep their order. A group emptied with destroy-automatically goes.
void PhysicsParticleSystem::Compact() {
    if (!hasZombies_) return;
    hasZombies_ = false;
    std::vector<int32_t> newIndex(position.size());
    int32_t kept = 0;
    // The arrays are compacted in place, which works because kept never passes i. With five
    // particles and zombies at 1 and 3, newIndex becomes 0, -1, 1, -1, 2.
    for (int32_t i = 0; i < Count(); ++i) {
        if (flags[i] & kParticleZombie) {
            newIndex[i] = -1;
            continue;
        }
        newIndex[i] = kept;
        position[kept] = position[i];
        velocity[kept] = velocity[i];
        flags[kept] = flags[i];
        colour[kept] = colour[i];
        category[kept] = category[i];
        group[kept] = group[i];
        ++kept;
    }
    for (const MemPtr<ParticleGroup>& owner : groups_) {
        int32_t first = -1, count = 0;
        // Survivors keep their order, so a group stays one run, described by its first survivor
        // and their number. An emptied group gets the position just past the last kept particle.
        for (int32_t i = owner->first; i < owner->first + owner->count; ++i)
            if (newIndex[i] >= 0) {
                if (first < 0) first = newIndex[i];
                ++count;
            }
        owner->first = first < 0 ? kept : first;
        owner->count = count;
    }
    std::erase_if(pairs_, [&newIndex](Pair& pair) {
        pair.a = newIndex[pair.a];
        pair.b = newIndex[pair.b];
        return pair.a < 0 || pair.b < 0;
    });
    const auto resize = [kept](auto& values) { values.resize(kept); };
    resize(position);
    resize(velocity);
    resize(flags);
    resize(colour);
    resize(category);
    resize(group);
    // The groups to free are collected first because FreeGroup erases from groups_, which would
    // break a loop running over it.
    std::vector<ParticleGroup*> emptied;
    for (const MemPtr<ParticleGroup>& owner : groups_)
        if (owner->count == 0 && owner->destroyAutomatically) emptied.push_back(owner.get());
    for (ParticleGroup* owner : emptied)
        FreeGroup(owner);
}

// The union of the flags lets Step skip the passes that no particle needs.
uint32_t PhysicsParticleSystem::AllFlags() const {
    uint32_t all = 0;
    for (uint32_t f : flags)
        all |= f;
    return all;
}

uint32_t PhysicsParticleSystem::AllGroupFlags() const {
    uint32_t all = 0;
    for (const MemPtr<ParticleGroup>& owner : groups_)
        all |= owner->groupFlags;
    return all;
}

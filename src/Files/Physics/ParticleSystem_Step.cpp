// One sub-step of the particle system: neighbours from a uniform grid of one diameter, contacts with
// the library's fixtures, then the forces in the order that keeps the fluid stable (viscosity,
// powder, solid groups, colour, gravity, pressure, damping, springs), the speed limit, collisions
// with fixtures, rigid groups and walls, and the move.
#include <algorithm>
#include <cmath>

#include "Files/Physics/ParticleSystem.h"

namespace {
constexpr float kPressureStrength = 0.05f;
constexpr float kMaxPressure = 0.25f; // of the critical pressure
constexpr float kMinWeight = 1.0f;    // weights above this make pressure
constexpr float kViscousStrength = 0.25f;
constexpr float kPowderStrength = 0.5f;
constexpr float kEjectionStrength = 0.5f;
constexpr float kSpringStrength = 0.25f;
constexpr int32_t kColourMixing = 128; // of 256
// Must equal the spacing used where groups are created, since SolvePowder takes its threshold from
// it.
constexpr float kStride = 0.75f;

// The row fills the high half and the column the low half, so sorted keys run row by row and left
// to right. Flipping the sign bit makes negative coordinates sort before positive ones: column -1
// becomes 0x7FFFFFFF and column 0 becomes 0x80000000, next to each other.
uint64_t CellKey(int32_t x, int32_t y) {
    return static_cast<uint64_t>(static_cast<uint32_t>(y) ^ 0x80000000u) << 32 |
           (static_cast<uint32_t>(x) ^ 0x80000000u);
}
int32_t Cell(float value, float inverseSize) {
    const float cell = std::floor(value * inverseSize);
    return static_cast<int32_t>(std::clamp(cell, -1e9f, 1e9f));
}

b2Vec2 ClosestOnSegment(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 ab = b - a;
    const float length2 = b2Dot(ab, ab);
    // The clamp holds the result on the segment: for a (0, 0), b (4, 0) and p (6, 3), 24 / 16 =
    // 1.5 becomes 1 and the answer is b. A segment of no length gives a.
    const float t = length2 > 0 ? std::clamp(b2Dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return a + t * ab;
}

// The distance from the point to the fixture's child (negative inside a polygon) and the outward
// normal at the nearest place.
bool DistanceToFixture(const b2Fixture& fixture, int32_t child, const b2Vec2& p, float& distance, b2Vec2& normal) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    const b2Shape* shape = fixture.GetShape();
    b2Vec2 closest(0, 0);
    switch (shape->GetType()) {
    case b2Shape::e_circle: {
        const auto* circle = static_cast<const b2CircleShape*>(shape);
        const b2Vec2 centre = b2Mul(xf, circle->m_p);
        normal = p - centre;
        const float length = normal.Normalize();
        distance = length - circle->m_radius;
        // A point exactly on the centre has no outward direction, so the result is false and the
        // caller makes no contact. The outside-polygon and edge cases do the same at zero
        // distance.
        return length > 0;
    }
    case b2Shape::e_polygon: {
        const auto* polygon = static_cast<const b2PolygonShape*>(shape);
        const b2Vec2 local = b2MulT(xf, p);
        // The face with the largest separation is the nearest one for a point inside. In a box of
        // half size 1 the point (0.5, 0) has separations -0.5, -1.5, -1 and -1, so it leaves
        // through the right face at distance -0.5.
        float best = -b2_maxFloat;
        int32_t face = 0;
        for (int32_t i = 0; i < polygon->m_count; ++i) {
            const float separation = b2Dot(polygon->m_normals[i], local - polygon->m_vertices[i]);
            if (separation > best) best = separation, face = i;
        }
        if (best <= 0) {
            distance = best;
            normal = b2Mul(xf.q, polygon->m_normals[face]);
            return true;
        }
        // Beyond a corner the face separation understates the distance, so the sides are searched.
        // For the same box and the point (4, 5) the separations reach only 4, while the corner (1,
        // 1) is 5 away.
        float nearest = b2_maxFloat;
        for (int32_t i = 0; i < polygon->m_count; ++i) {
            const b2Vec2 q = ClosestOnSegment(local, polygon->m_vertices[i], polygon->m_vertices[(i + 1) % polygon->m_count]);
            const float d2 = b2DistanceSquared(local, q);
            if (d2 < nearest) nearest = d2, closest = q;
        }
        // The difference is a direction, so it takes the body's rotation without its translation.
        normal = b2Mul(xf.q, local - closest);
        distance = normal.Normalize();
        return distance > 0;
    }
    case b2Shape::e_edge:
    case b2Shape::e_chain: {
        b2EdgeShape edge;
        if (shape->GetType() == b2Shape::e_chain)
            static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        else
            edge = *static_cast<const b2EdgeShape*>(shape);
        // The normal points to whichever side the particle is on, so edges and chains act from
        // both sides.
        closest = ClosestOnSegment(p, b2Mul(xf, edge.m_vertex1), b2Mul(xf, edge.m_vertex2));
        normal = p - closest;
        distance = normal.Normalize();
        return distance > 0;
    }
    default: return false;
    }
}

// The fixtures whose boxes meet the query box, in the tree's order; sensors and the second
// (reversed) part of a bound chain are left out.
class FixtureQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        // Returning true keeps the query going; false would end it at this fixture.
        if (fixture->IsSensor()) return true;
        const PhysicsBinding* binding = Physics_BindingOf(fixture);
        if (binding && binding->partCount == 2 && binding->parts[1] == fixture) return true;
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};
} // namespace

void PhysicsParticleSystem::Step(float dt) {
    // Zombies leave first, even when dt is zero, so the contacts built below hold indices that
    // stay valid for the whole step. The early return also protects the solvers, many of which
    // divide by dt.
    Compact();
    if (Count() == 0 || dt <= 0) return;
    const uint32_t all = AllFlags();
    const uint32_t allGroups = AllGroupFlags();
    // The order matters: contacts need the sorted proxies, and the weights need both kinds of
    // contact. They are built once, and positions stay put until the final loop, so the solvers
    // work on the same geometry.
    SortProxies();
    FindContacts();
    FindBodyContacts(dt);
    ComputeWeights();
    if (all & kParticleViscous) SolveViscous();
    if (all & kParticlePowder) SolvePowder(dt);
    if (allGroups & kParticleGroupSolid) SolveSolid(dt);
    if (all & kParticleColourMixing) SolveColourMixing();
    SolveGravity(dt);
    SolvePressure(dt);
    SolveDamping(dt);
    if (!pairs_.empty()) SolveSprings(dt);
    // The limit comes after the forces and before the collision test, which relies on no particle
    // moving further than one diameter.
    LimitVelocity(dt);
    SolveCollision(dt);
    // Rigid groups are averaged after collisions, so a hit on one particle affects the whole
    // group. Walls come last so that no later pass sets them moving again.
    if (allGroups & kParticleGroupRigid) SolveRigid(dt);
    if (all & kParticleWall) SolveWall();
    for (int32_t i = 0; i < Count(); ++i)
        position[i] += dt * velocity[i];
}

void PhysicsParticleSystem::SortProxies() {
    const float inverse = 1.0f / Diameter();
    proxies_.resize(position.size());
    for (int32_t i = 0; i < Count(); ++i)
        proxies_[i] = {CellKey(Cell(position[i].x, inverse), Cell(position[i].y, inverse)), i};
    // Equal cells are ordered by index because std::sort does not keep ties in place. The solvers
    // change velocities contact by contact, so a varying order would change the results.
    std::sort(proxies_.begin(), proxies_.end(),
              [](const Proxy& a, const Proxy& b) { return a.cell != b.cell ? a.cell < b.cell : a.index < b.index; });
}

// Each pair once: a particle's own and right-hand cell, then the three cells of the next row.
void PhysicsParticleSystem::FindContacts() {
    contacts_.clear();
    const float diameter = Diameter();
    const float diameter2 = diameter * diameter;
    const float inverse = 1.0f / diameter;
    const auto add = [&](int32_t a, int32_t b) {
        const b2Vec2 d = position[b] - position[a];
        const float d2 = b2Dot(d, d);
        // The weight falls from 1 at the same spot to 0 at one diameter: with diameter 2, a
        // distance of 0.5 gives 0.75.
        if (d2 >= diameter2) return;
        const float distance = std::sqrt(d2);
        // Particles on the same spot get a zero normal instead of a division by zero. They still
        // count in the weights, but forces along the normal do not move them.
        const b2Vec2 normal = distance > 0 ? (1.0f / distance) * d : b2Vec2(0, 0);
        contacts_.push_back({a, b, 1 - distance * inverse, normal});
    };
    const Proxy* end = proxies_.data() + proxies_.size();
    // This cursor only moves forward. The particles are visited in key order, so the lower-left
    // cell never goes back and the next row need not be searched from the start each time.
    const Proxy* below = proxies_.data();
    for (const Proxy* a = proxies_.data(); a < end; ++a) {
        const int32_t cx = Cell(position[a->index].x, inverse);
        const int32_t cy = Cell(position[a->index].y, inverse);
        const uint64_t right = CellKey(cx + 1, cy);
        // Starting after a avoids pairing a particle with itself or meeting a pair twice;
        // left-hand neighbours were paired when their own turn came. Cells are one diameter wide,
        // so nothing beyond the adjacent cells can touch.
        for (const Proxy* b = a + 1; b < end && b->cell <= right; ++b)
            add(a->index, b->index);
        const uint64_t bottomLeft = CellKey(cx - 1, cy + 1);
        const uint64_t bottomRight = CellKey(cx + 1, cy + 1);
        while (below < end && below->cell < bottomLeft)
            ++below;
        for (const Proxy* b = below; b < end && b->cell <= bottomRight; ++b)
            add(a->index, b->index);
    }
}

// The particles near each fixture, found through the grid's rows: contacts within one diameter,
// and candidates for the collision test within the reach of one step.
void PhysicsParticleSystem::FindBodyContacts(float) {
    bodyContacts_.clear();
    candidates_.clear();
    const float diameter = Diameter();
    const float inverse = 1.0f / diameter;
    const float reach = 2 * diameter; // a contact's range and one step's limited move
    // The box starts inside out, so the first particle sets both corners. Step has already
    // returned if there are no particles.
    b2AABB all{{b2_maxFloat, b2_maxFloat}, {-b2_maxFloat, -b2_maxFloat}};
    for (const b2Vec2& p : position) {
        all.lowerBound = b2Min(all.lowerBound, p);
        all.upperBound = b2Max(all.upperBound, p);
    }
    all.lowerBound -= b2Vec2(reach, reach);
    all.upperBound += b2Vec2(reach, reach);
    FixtureQuery query;
    world_.QueryAABB(&query, all);
    const float inverseMass = 1.0f / ParticleMass();
    for (b2Fixture* fixture : query.found) {
        b2Body* body = fixture->GetBody();
        const b2Vec2 centre = body->GetWorldCenter();
        // Static and kinematic bodies count as having infinite mass: their inverse mass and
        // inertia stay zero, and the particle takes the whole correction.
        const float bodyMass = body->GetType() == b2_dynamicBody ? body->GetMass() : 0.0f;
        const float inverseBodyMass = bodyMass > 0 ? 1 / bodyMass : 0.0f;
        // The library gives inertia about the body's origin, while the lever arm below is taken
        // from the centre of mass. The parallel axis term is therefore removed: inertia 20, mass 2
        // and a local centre of (3, 0) leave 20 - 18 = 2.
        const float centredInertia =
            bodyMass > 0 ? body->GetInertia() - bodyMass * b2Dot(body->GetLocalCenter(), body->GetLocalCenter()) : 0.0f;
        const float inverseInertia = centredInertia > 0 ? 1 / centredInertia : 0.0f;
        for (int32_t child = 0; child < fixture->GetShape()->GetChildCount(); ++child) {
            b2AABB box = fixture->GetAABB(child);
            box.lowerBound -= b2Vec2(reach, reach);
            box.upperBound += b2Vec2(reach, reach);
            const int32_t left = Cell(box.lowerBound.x, inverse), right = Cell(box.upperBound.x, inverse);
            for (int32_t row = Cell(box.lowerBound.y, inverse); row <= Cell(box.upperBound.y, inverse); ++row) {
                // Keys in one row are contiguous, so each row takes a binary search for its left
                // end and a walk to its right end. The cells are coarser than the box, so the
                // exact bounds are tested afterwards.
                const auto from = std::lower_bound(proxies_.begin(), proxies_.end(), CellKey(left, row),
                                                   [](const Proxy& proxy, uint64_t key) { return proxy.cell < key; });
                const uint64_t last = CellKey(right, row);
                for (auto it = from; it != proxies_.end() && it->cell <= last; ++it) {
                    const int32_t i = it->index;
                    const b2Vec2& p = position[i];
                    if (flags[i] & kParticleWall || p.x < box.lowerBound.x || p.x > box.upperBound.x ||
                        p.y < box.lowerBound.y || p.y > box.upperBound.y)
                        continue;
                    // Recorded before the distance test, because a particle more than a diameter
                    // away now may still reach the fixture within this step.
                    candidates_.push_back({i, fixture, child});
                    float distance;
                    b2Vec2 normal;
                    if (!DistanceToFixture(*fixture, child, p, distance, normal) || distance >= diameter) continue;
                    // The contact's effective mass combines the particle, the body and the body's
                    // resistance to turning at this lever arm. Against a static body it is the
                    // particle's own mass; with both masses 1 and no lever arm it is 0.5.
                    const float rn = b2Cross(p - centre, -normal);
                    const float inverseSum = inverseMass + inverseBodyMass + inverseInertia * rn * rn;
                    // Inside a polygon the distance is negative and is taken as 0, so the weight
                    // does not exceed 1.
                    bodyContacts_.push_back({i, body, 1 - std::max(distance, 0.0f) * inverse, -normal,
                                             inverseSum > 0 ? 1 / inverseSum : 0.0f});
                }
            }
        }
    }
}

// The sum is a measure of local density, which SolvePressure turns into pressure. Fixtures count
// as neighbours, so fluid against a wall is not taken for sparse.
void PhysicsParticleSystem::ComputeWeights() {
    weight_.assign(position.size(), 0.0f);
    for (const Contact& contact : contacts_) {
        weight_[contact.a] += contact.weight;
        weight_[contact.b] += contact.weight;
    }
    for (const BodyContact& contact : bodyContacts_)
        weight_[contact.index] += contact.weight;
}

void PhysicsParticleSystem::SolveViscous() {
    const float inverseMass = 1.0f / ParticleMass();
    for (const BodyContact& contact : bodyContacts_) {
        if (!(flags[contact.index] & kParticleViscous)) continue;
        const b2Vec2& p = position[contact.index];
        const b2Vec2 v = contact.body->GetLinearVelocityFromWorldPoint(p) - velocity[contact.index];
        // Here f is an impulse, hence the inverse mass for the particle and the opposite impulse
        // for the body. Between particles f is a plain velocity change, because all have the same
        // mass.
        const b2Vec2 f = kViscousStrength * contact.mass * contact.weight * v;
        velocity[contact.index] += inverseMass * f;
        contact.body->ApplyLinearImpulse(-f, p, true);
    }
    for (const Contact& contact : contacts_) {
        if (!((flags[contact.a] | flags[contact.b]) & kParticleViscous)) continue;
        // At weight 1 each side takes a quarter of the difference, so a difference of 4 becomes 2.
        // Equal and opposite changes keep the total momentum.
        const b2Vec2 f = kViscousStrength * contact.weight * (velocity[contact.b] - velocity[contact.a]);
        velocity[contact.a] += f;
        velocity[contact.b] -= f;
    }
}

// Powder pushes apart once particles come closer than the lattice, and never pulls.
void PhysicsParticleSystem::SolvePowder(float dt) {
    const float strength = kPowderStrength * Diameter() / dt;
    // This is the weight of two particles at lattice spacing: 0.75 diameters apart gives 0.25. A
    // freshly filled group therefore starts at about the threshold and is not blown apart by its
    // own neighbours.
    const float minWeight = 1.0f - kStride;
    const float inverseMass = 1.0f / ParticleMass();
    for (const BodyContact& contact : bodyContacts_) {
        if (!(flags[contact.index] & kParticlePowder) || contact.weight <= minWeight) continue;
        const b2Vec2 f = contact.mass * strength * (contact.weight - minWeight) * contact.normal;
        velocity[contact.index] -= inverseMass * f;
        contact.body->ApplyLinearImpulse(f, position[contact.index], true);
    }
    for (const Contact& contact : contacts_) {
        if (!((flags[contact.a] | flags[contact.b]) & kParticlePowder) || contact.weight <= minWeight) continue;
        const b2Vec2 f = strength * (contact.weight - minWeight) * contact.normal;
        velocity[contact.a] -= f;
        velocity[contact.b] += f;
    }
}

// Particles of different groups, one of them solid, are pushed apart.
void PhysicsParticleSystem::SolveSolid(float dt) {
    const float strength = kEjectionStrength * Diameter() / dt;
    const auto solid = [this](int32_t i) { return group[i] && (group[i]->groupFlags & kParticleGroupSolid) ? 1.0f : 0.0f; };
    for (const Contact& contact : contacts_) {
        // Two particles without a group compare equal as null and are skipped too. A particle
        // without a group is still pushed out of a solid one.
        if (group[contact.a] == group[contact.b]) continue;
        // The push doubles when both groups are solid: depth is 1 for one solid side and 2 for
        // two.
        const float depth = solid(contact.a) + solid(contact.b);
        if (depth == 0) continue;
        const b2Vec2 f = strength * depth * contact.weight * contact.normal;
        velocity[contact.a] -= f;
        velocity[contact.b] += f;
    }
}

// Each byte moves half its difference from one particle to the other, so the sums stay.
void PhysicsParticleSystem::SolveColourMixing() {
    const auto mix = [](uint8_t& a, uint8_t& b) {
        // The byte arithmetic wraps on purpose of the sum: for a = 200 and b = 100 the step -50 is
        // stored as 206, and both bytes come out as 150.
        const auto d = static_cast<uint8_t>((kColourMixing * (static_cast<int32_t>(b) - a)) >> 8);
        a = static_cast<uint8_t>(a + d);
        b = static_cast<uint8_t>(b - d);
    };
    for (const Contact& contact : contacts_) {
        // Both particles must have the flag, unlike viscosity and powder, where one is enough.
        if (!(flags[contact.a] & flags[contact.b] & kParticleColourMixing)) continue;
        ParticleColour& a = colour[contact.a];
        ParticleColour& b = colour[contact.b];
        mix(a.r, b.r);
        mix(a.g, b.g);
        mix(a.b, b.b);
        mix(a.a, b.a);
    }
}

void PhysicsParticleSystem::SolveGravity(float dt) {
    const b2Vec2 gravity = dt * settings.gravityScale * world_.GetGravity();
    // Wall particles receive gravity as well; SolveWall clears it before the move.
    for (b2Vec2& v : velocity)
        v += gravity;
}

// Pressure grows with the summed weights past one neighbour's worth, up to a quarter of the
// pressure that would move a particle one diameter in a step.
void PhysicsParticleSystem::SolvePressure(float dt) {
    const float criticalVelocity = Diameter() / dt;
    const float criticalPressure = settings.density * criticalVelocity * criticalVelocity;
    const float perWeight = kPressureStrength * criticalPressure;
    const float maximum = kMaxPressure * criticalPressure;
    accumulation_.resize(position.size());
    // A weight sum of 3 gives 2 * 0.05 = 0.1 of the critical pressure, and the cap of 0.25 is
    // reached at a sum of 6. Powder and wall particles build no pressure of their own but still
    // feel that of their neighbours.
    for (int32_t i = 0; i < Count(); ++i)
        accumulation_[i] = flags[i] & (kParticlePowder | kParticleWall)
                               ? 0.0f
                               : std::min(perWeight * std::max(0.0f, weight_[i] - kMinWeight), maximum);
    const float velocityPerPressure = dt / (settings.density * Diameter());
    const float inverseMass = 1.0f / ParticleMass();
    for (const BodyContact& contact : bodyContacts_) {
        const int32_t a = contact.index;
        // The fixture adds pressure by its own weight, so it pushes back even on a lone particle
        // whose accumulated pressure is zero.
        const float h = accumulation_[a] + perWeight * contact.weight;
        const b2Vec2 f = velocityPerPressure * contact.weight * contact.mass * h * contact.normal;
        velocity[a] -= inverseMass * f;
        contact.body->ApplyLinearImpulse(f, position[a], true);
    }
    for (const Contact& contact : contacts_) {
        const float h = accumulation_[contact.a] + accumulation_[contact.b];
        const b2Vec2 f = velocityPerPressure * contact.weight * h * contact.normal;
        velocity[contact.a] -= f;
        velocity[contact.b] += f;
    }
}

// Approaching normal velocity is taken away, more of it the faster the approach.
void PhysicsParticleSystem::SolveDamping(float dt) {
    const float linear = settings.damping;
    const float quadratic = dt / Diameter();
    const float inverseMass = 1.0f / ParticleMass();
    for (const BodyContact& contact : bodyContacts_) {
        const int32_t a = contact.index;
        const b2Vec2& p = position[a];
        const b2Vec2 v = contact.body->GetLinearVelocityFromWorldPoint(p) - velocity[a];
        const float vn = b2Dot(v, contact.normal);
        // The normal runs from the particle to the body, so a negative value means they are
        // closing in. Separating contacts are left alone, which keeps damping from holding
        // particles together.
        if (vn >= 0) continue;
        const float damping = std::max(linear * contact.weight, std::min(-quadratic * vn, 0.5f));
        const b2Vec2 f = damping * contact.mass * vn * contact.normal;
        velocity[a] += inverseMass * f;
        contact.body->ApplyLinearImpulse(-f, p, true);
    }
    for (const Contact& contact : contacts_) {
        const b2Vec2 v = velocity[contact.b] - velocity[contact.a];
        const float vn = b2Dot(v, contact.normal);
        if (vn >= 0) continue;
        // The larger of two shares is used. With damping 1, weight 0.2 and an approach of 0.3
        // diameters per step, the linear share is 0.2 and the quadratic one 0.3, so each particle
        // gives up 0.3 of the approach and 0.4 of it remains. The quadratic share stops at 0.5,
        // where the two sides together cancel it.
        const float damping = std::max(linear * contact.weight, std::min(-quadratic * vn, 0.5f));
        const b2Vec2 f = damping * vn * contact.normal;
        velocity[contact.a] += f;
        velocity[contact.b] -= f;
    }
}

void PhysicsParticleSystem::SolveSprings(float dt) {
    const float strength = kSpringStrength / dt;
    for (const Pair& pair : pairs_) {
        // The flags are read again each step because they are public and can change after the pair
        // was made.
        if (!((flags[pair.a] | flags[pair.b]) & (kParticleSpring | kParticleElastic))) continue;
        const b2Vec2 d = position[pair.b] - position[pair.a];
        // The lower bound avoids dividing by zero when both particles share a spot; d is then zero
        // and so is the force.
        const float length = std::max(d.Length(), b2_epsilon);
        // A pair stretched from 1 to 2 at strength 1 gives each particle a speed of 0.25 / dt
        // towards the other, so one step closes half of the stretch.
        const b2Vec2 f = (strength * pair.strength * (pair.distance - length) / length) * d;
        velocity[pair.a] -= f;
        velocity[pair.b] += f;
    }
}

void PhysicsParticleSystem::LimitVelocity(float dt) {
    const float critical = Diameter() / dt;
    const float critical2 = critical * critical;
    for (b2Vec2& v : velocity) {
        const float v2 = b2Dot(v, v);
        // Scaling keeps the direction. The root is taken only for particles over the limit: a
        // diameter of 0.5 with dt 0.01 allows a speed of 50.
        if (v2 > critical2) v *= std::sqrt(critical2 / v2);
    }
}

// A particle whose move this step would cross a fixture stops just outside it, and the body takes
// the impulse along the normal.
void PhysicsParticleSystem::SolveCollision(float dt) {
    const float mass = ParticleMass();
    for (const FixtureCandidate& candidate : candidates_) {
        const int32_t i = candidate.index;
        // The ray uses the current velocity, so if an earlier candidate has already stopped this
        // particle, the next fixture is tested against the shortened move.
        b2RayCastInput input{position[i], position[i] + dt * velocity[i], 1};
        b2RayCastOutput output;
        if (!candidate.fixture->RayCast(&output, input, candidate.child)) continue;
        const b2Vec2 stop = (1 - output.fraction) * input.p1 + output.fraction * input.p2 + b2_linearSlop * output.normal;
        // The velocity is chosen so that the final move in Step ends exactly at the stopping
        // point, slightly off the surface.
        const b2Vec2 moved = (1 / dt) * (stop - position[i]);
        // The body receives only the normal part of the momentum the particle lost; the sideways
        // part is not passed on.
        const b2Vec2 f = b2Dot(mass * (velocity[i] - moved), output.normal) * output.normal;
        velocity[i] = moved;
        candidate.fixture->GetBody()->ApplyLinearImpulse(f, stop, true);
    }
}

// A rigid group's particles take the group's mean linear and angular motion, and its transform
// follows.
void PhysicsParticleSystem::SolveRigid(float dt) {
    for (const MemPtr<ParticleGroup>& owner : groups_) {
        if (!(owner->groupFlags & kParticleGroupRigid) || owner->count == 0) continue;
        const ParticleGroupMotion motion = Motion(*owner);
        const b2Rot rotation(dt * motion.angularVelocity);
        // The translation makes the rotation turn about the group's centre instead of the world
        // origin: a point p goes to R(p - centre) + centre + dt * velocity.
        const b2Transform step(motion.centre + dt * motion.linearVelocity - b2Mul(rotation, motion.centre), rotation);
        owner->transform = b2Mul(step, owner->transform);
        // Each velocity is the full displacement over dt, so Step's move lands on the rotated
        // position. A tangential velocity would overshoot: in a quarter turn a particle at
        // distance 1 would end about 1.86 from the centre, and the group would swell.
        for (int32_t i = owner->first; i < owner->first + owner->count; ++i)
            velocity[i] = (1 / dt) * (b2Mul(step, position[i]) - position[i]);
    }
}

// Only the velocity is cleared, so a wall particle stays where it is even when it belongs to a
// rigid group that moves.
void PhysicsParticleSystem::SolveWall() {
    for (int32_t i = 0; i < Count(); ++i)
        if (flags[i] & kParticleWall) velocity[i].SetZero();
}

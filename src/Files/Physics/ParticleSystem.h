// The world's particle system: fluid and soft-body particles in metres, stepped after the library
// world in every sub-step with the same time step. Particles live in parallel arrays addressed by
// index; a deleted particle is a zombie until the next step compacts the arrays (keeping order), so
// indices change only there. A group is a contiguous run of particles made together from a shape;
// spring and elastic particles of a group keep the distances they had when it was made, rigid
// groups move as one body and solid groups keep other groups' particles out. Contacts with the
// library's fixtures push particles and bodies alike. Nothing here depends on threads, clocks or
// the order of unordered containers.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "Files/Physics/Physics_Library.h"
#include "Platform/MemoryManager.h"

// Particle flags, as games pass them.
enum : uint32_t {
    kParticleWater = 0,
    kParticleZombie = 2,
    kParticleWall = 4,
    kParticleSpring = 8,
    kParticleElastic = 16,
    kParticleViscous = 32,
    kParticlePowder = 64,
    kParticleTensile = 128,
    kParticleColourMixing = 256,
    kParticleDestructionListener = 512,
};
// Group flags.
enum : uint32_t {
    kParticleGroupSolid = 1,
    kParticleGroupRigid = 2,
};

struct ParticleColour {
    uint8_t r, g, b, a;
};

// What a new particle or group starts with; positions in metres, angles in radians.
struct ParticleDef {
    uint32_t flags = 0;
    b2Vec2 position{0, 0};
    b2Vec2 velocity{0, 0};
    ParticleColour colour{0, 0, 0, 0};
    int32_t category = 0;
};
struct ParticleGroupDef {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    b2Vec2 position{0, 0};
    float angle = 0;
    b2Vec2 linearVelocity{0, 0};
    float angularVelocity = 0;
    ParticleColour colour{0, 0, 0, 0};
    float strength = 1;
    bool destroyAutomatically = true;
    int32_t category = 0;
};

class ParticleGroup {
public:
    int32_t first = 0; // the run [first, first + count)
    int32_t count = 0;
    uint32_t groupFlags = 0;
    float strength = 1;
    bool destroyAutomatically = true;
    int32_t category = 0;
    b2Transform transform; // follows the group's motion while it is rigid
};

// Mass properties of a group's particles.
struct ParticleGroupMotion {
    float mass = 0;
    float inertia = 0; // about the centre
    b2Vec2 centre{0, 0};
    b2Vec2 linearVelocity{0, 0};
    float angularVelocity = 0;
};

// The settings games can change; the defaults are in one table in the source.
struct ParticleSettings {
    float radius;
    float density;
    float damping;
    float gravityScale;
    int32_t maxCount; // 0: no limit
};

// The shape of the group definition being assembled.
struct PhysicsParticleShape {
    static constexpr int kMaxPoints = 8;
    enum class Kind { kNone, kCircle, kBox, kPolygon } kind = Kind::kNone;
    float radius = 0;
    float halfWidth = 0, halfHeight = 0;
    b2Vec2 points[kMaxPoints];
    int count = 0;
};

class PhysicsParticleSystem {
public:
    explicit PhysicsParticleSystem(b2World& world);
    PhysicsParticleSystem(const PhysicsParticleSystem&) = delete;
    PhysicsParticleSystem& operator=(const PhysicsParticleSystem&) = delete;
    ~PhysicsParticleSystem();

    // The index, or -1 past the maximum count.
    int32_t CreateParticle(const ParticleDef& def);
    // The particle becomes a zombie; the next step removes it.
    void DestroyParticle(int32_t index);
    // Every particle whose centre lies inside the shape placed by the transform.
    void DestroyParticlesInShape(const b2Shape& shape, const b2Transform& transform);
    // Fills the shape (placed by the group's position and angle) on a square lattice of 0.75
    // diameters, as many particles as the maximum count leaves room for; no shape, no particles.
    ParticleGroup* CreateGroup(const ParticleGroupDef& def, const b2Shape* shape);
    // B's particles join A (made contiguous) and B goes.
    void JoinGroups(ParticleGroup* a, ParticleGroup* b);
    // The group's particles become zombies; the group goes with the last of them.
    void DestroyGroupParticles(ParticleGroup* group);
    ParticleGroupMotion Motion(const ParticleGroup& group) const;
    // Called as a group is freed (emptied or joined into another).
    std::function<void(ParticleGroup*)> onGroupDestroyed;

    // One sub-step after the library world's.
    void Step(float dt);

    int32_t Count() const { return static_cast<int32_t>(position.size()); }
    float Diameter() const { return 2 * settings.radius; }
    float ParticleMass() const;

    ParticleSettings settings;
    // Per particle, in metres and metres per second.
    std::vector<b2Vec2> position;
    std::vector<b2Vec2> velocity;
    std::vector<uint32_t> flags;
    std::vector<ParticleColour> colour;
    std::vector<int32_t> category;
    std::vector<ParticleGroup*> group; // null for a particle of no group

private:
    struct Contact {
        int32_t a, b;
        float weight;
        b2Vec2 normal; // from a to b
    };
    struct BodyContact {
        int32_t index;
        b2Body* body;
        float weight;
        b2Vec2 normal; // from the particle into the fixture
        float mass;
    };
    // A particle that may meet a fixture this step.
    struct FixtureCandidate {
        int32_t index;
        b2Fixture* fixture;
        int32_t child;
    };
    struct Pair {
        int32_t a, b;
        float distance;
        float strength;
    };
    struct Proxy {
        uint64_t cell;
        int32_t index;
    };

    void Grow(int32_t count);
    int32_t Append(const ParticleDef& def, ParticleGroup* owner);
    void Compact();
    void SortProxies();
    void FindContacts();
    void FindBodyContacts(float dt);
    void ComputeWeights();
    void SolveViscous();
    void SolvePowder(float dt);
    void SolveSolid(float dt);
    void SolveColourMixing();
    void SolveGravity(float dt);
    void SolvePressure(float dt);
    void SolveDamping(float dt);
    void SolveSprings(float dt);
    void LimitVelocity(float dt);
    void SolveCollision(float dt);
    void SolveRigid(float dt);
    void SolveWall();
    // Spring pairs among the group's particles that the filter accepts.
    template <typename Filter>
    void MakePairs(const ParticleGroup& group, Filter&& filter);
    // Moves [start, mid) to after [mid, end), renumbering everything that holds indices.
    void Rotate(int32_t start, int32_t mid, int32_t end);
    void FreeGroup(ParticleGroup* group);
    uint32_t AllFlags() const;
    uint32_t AllGroupFlags() const;

    b2World& world_;
    std::vector<MemPtr<ParticleGroup>> groups_;
    std::vector<Pair> pairs_;
    std::vector<Proxy> proxies_;
    std::vector<Contact> contacts_;
    std::vector<BodyContact> bodyContacts_;
    std::vector<FixtureCandidate> candidates_;
    std::vector<float> weight_;
    std::vector<float> accumulation_;
    bool hasZombies_ = false;
};

// One room's physics world: the library world with the pixel-to-metre scale, the steps per second
// and the solver iterations, a pause flag, the 32 collision categories derived from the objects'
// collision events, and the contact stack that turns the library's contacts into collision events.
// The room owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "Files/Physics/PhysicsFixture_Class.h"
#include "Platform/MemoryManager.h"

class b2Body;
class b2World;
class CInstance;
class CPhysicsFixture;
class CPhysicsObject;
class CPhysicsContactFilter;
class CRunnerContactListener;
class CPhysicsDebugRender;
class IBuffer;
class ParticleGroup;
class PhysicsParticleSystem;
struct PhysicsParticleShape;
struct TextureObject;
class PhysicsContactStack;
struct PhysicsBinding;
struct PhysicsContact;
struct PhysicsManifold;
struct PhysicsJointRecord;

// What physics_particle_group_begin gives a group (metres, radians, a game colour and alpha 0..1).
struct PhysicsParticleGroupSettings {
    uint32_t flags = 0;
    uint32_t groupFlags = 0;
    float x = 0, y = 0, angle = 0;
    float vx = 0, vy = 0, angularVelocity = 0;
    uint32_t colour = 0;
    float alpha = 1;
    float strength = 1;
    int32_t category = 0;
};

// The group queries by slot (0 for a free slot).
enum class PhysicsGroupValue {
    kCount,
    kMass,
    kInertia,
    kCentreX,
    kCentreY,
    kVelocityX,
    kVelocityY,
    kAngularVelocity,
    kX,
    kY,
    kAngle,
};
enum class PhysicsParticleSetting { kMaxCount, kRadius, kDensity, kDamping, kGravityScale };

// A revolute or prismatic joint's limits (radians or metres) and motor.
struct PhysicsJointMotor {
    float lower, upper;
    bool limit;
    float maxForce; // a torque for revolute joints
    float speed;
    bool motor;
};

struct PhysicsCategory {
    int32_t object = -1; // -1: free
    uint32_t category = 0;
    uint32_t mask = 0;
};

class CPhysicsWorld {
public:
    static constexpr int kCategoryCount = 32;

    // Gravity (0, 10), 10 iterations, not paused, every category free.
    CPhysicsWorld(float scale, int32_t updateSpeed);
    // A room made from a template: its update speed, iterations, scale and gravity, nothing else.
    CPhysicsWorld(const CPhysicsWorld& source);
    // The instances whose bodies it holds lose them first.
    ~CPhysicsWorld();
    CPhysicsWorld& operator=(const CPhysicsWorld&) = delete;

    // Metres per second squared; a non-zero gravity wakes every sleeping dynamic body.
    void SetGravity(float x, float y);
    void GetGravity(float& x, float& y) const;

    // The object's category slot, assigned and joined to its partners' slots; -1 for an object
    // without collision partners or when the table is full.
    int GetObjectCategory(int objectIndex);
    int AssignCategory(int objectIndex);
    int FindCategoryOwner(int objectIndex, int partners) const;
    // Every body's fixtures take their category's bits again.
    void RefreshFilters();

    // Binds a copy of the fixture to the instance at the offset (pixels): a new body, or one more
    // fixture on the instance's body. The per-object fixture id, or -1.
    int BindFixture(const CPhysicsFixture& fixture, CInstance* instance, float offsetX, float offsetY);
    // The body goes from the library world; its fixtures are forgotten by the contact stack.
    void DestroyBody(CPhysicsObject& object);
    // Contact entries and the current contact lose the fixture.
    void ForgetFixture(const PhysicsBinding* binding);

    // Joints between the bodies of two instances, positions in metres: the new joint's id, or -1
    // when the library would refuse the values (reported first). Both bodies are woken.
    int CreateDistanceJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchorA, PhysicsPoint anchorB,
                            bool collide);
    int CreateRopeJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchorA, PhysicsPoint anchorB,
                        float maxLength, bool collide);
    int CreateRevoluteJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, const PhysicsJointMotor& motor,
                            bool collide);
    int CreatePrismaticJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, PhysicsPoint axis,
                             const PhysicsJointMotor& motor, bool collide);
    int CreatePulleyJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint groundA, PhysicsPoint groundB,
                          PhysicsPoint localA, PhysicsPoint localB, float ratio, bool collide);
    int CreateWheelJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, PhysicsPoint axis,
                         const PhysicsJointMotor& motor, float frequency, float dampingRatio, bool collide);
    int CreateWeldJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, float referenceDegrees,
                        float frequency, float dampingRatio, bool collide);
    int CreateFrictionJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, float maxForce,
                            float maxTorque, bool collide);
    // -1 unless both joints are revolute or prismatic.
    int CreateGearJoint(CPhysicsObject& a, CPhysicsObject& b, const PhysicsJointRecord& first,
                        const PhysicsJointRecord& second, float ratio);
    // The gear joints that couple the joint go first, then the joint and its record.
    void DeleteJoint(PhysicsJointRecord& record);
    // Every joint of the body, as DeleteJoint.
    void DeleteBodyJoints(b2Body* body);
    // Every joint of the world and its record, gears first.
    void DestroyAllJoints();

    // Debug drawing of the whole world through the library: flags 1 shapes, 2 joints, 4 centres of
    // mass, 8 bounding boxes, 64 contact pairs.
    void DrawDebug(uint32_t flags);

    // Particles (metres, radians; a game colour and alpha 0..1): the index, or -1 past the maximum.
    int CreateParticle(uint32_t flags, float x, float y, float vx, float vy, uint32_t colour, float alpha,
                       int32_t category);
    void DeleteParticle(int index);
    void DeleteParticlesInCircle(float x, float y, float radius);
    void DeleteParticlesInBox(float x, float y, float halfWidth, float halfHeight);
    // At most 8 points are used.
    void DeleteParticlesInPolygon(const PhysicsPoint* points, int count);
    void SetParticleFlags(int index, uint32_t flags);
    // Category 0: every particle.
    void SetParticleCategoryFlags(int category, uint32_t flags);
    int ParticleCount() const;
    // The group definition: its values, then one shape that later groups keep until replaced.
    void ParticleGroupBegin(const PhysicsParticleGroupSettings& settings);
    void ParticleGroupCircle(float radius);
    // A half size of 0 is one pixel.
    void ParticleGroupBox(float halfWidth, float halfHeight);
    void ParticleGroupPolygon();
    // Up to 8 points; more are ignored.
    void ParticleGroupAddPoint(float x, float y);
    // The group made from the definition, in the lowest free slot (the table grows 1, 3, 6, 10, ...).
    int ParticleGroupEnd();
    void JoinParticleGroups(int a, int b);
    void DeleteParticleGroup(int slot);
    void SetParticleGroupFlags(int slot, uint32_t flags);
    uint32_t GetParticleGroupFlags(int slot) const;
    // Pixels, degrees and kilograms.
    float GetParticleGroupValue(int slot, PhysicsGroupValue value) const;
    // A group's run of particle indices; false for a free slot.
    bool GroupRange(int slot, int& first, int& count) const;
    int GroupSlotCapacity() const;
    float GetParticleSetting(PhysicsParticleSetting setting) const;
    void SetParticleSetting(PhysicsParticleSetting setting, float value);
    // Data flags 1 flags (u32), 2 position (2 f32), 4 velocity (2 f32), 8 colour (u32 ARGB),
    // 16 category (s32), per particle of [first, last); the buffer's position is put back.
    void WriteParticleData(IBuffer& buffer, uint32_t dataFlags, int first, int last) const;
    // A particle is drawn when its flags are 0 or meet the type mask and category is 0 or its own.
    void DrawParticles(uint32_t typeMask, int32_t category, int sprite, int subimage) const;
    void DrawParticlesExt(uint32_t typeMask, int32_t category, int sprite, int subimage, float xScale, float yScale,
                          float angle, uint32_t colour, float alpha) const;
    PhysicsParticleSystem& Particles();

    // The game step of the world (PhysicsWorldUpdate).
    void Update(int32_t gameSpeed, bool anyOnPath);

    // The collision being raised: its point count for the instance (0 when it takes no part), a
    // point in pixels and a normal; false when there is none.
    int GetCollisionPointCount(const CInstance* instance) const;
    bool GetCollisionPoint(const CInstance* instance, int index, float& x, float& y) const;
    bool GetCollisionNormal(const CInstance* instance, int index, float& x, float& y) const;

    // Whether some fixture of the instance's body, placed at (x, y) metres with the angle in
    // radians, overlaps some fixture of the other's body where it is.
    bool TestOverlap(const CInstance* instance, const CInstance* other, float x, float y, float angle) const;

    b2World& Library() { return *world_; }
    int BodyCount() const;

    int32_t updateSpeed;
    int32_t iterations = 10;
    float scale;
    bool paused = false;
    PhysicsCategory categories[kCategoryCount];

private:
    void Init();
    void MovePathInstances();
    void SavePreviousPositions();
    void SyncInstances();
    void DispatchContacts();
    // The current contact still has both fixtures and one of them is the instance's.
    bool TakesPart(const CInstance* instance) const;
    // The manifold that holds point `index` of the current contact for the instance, and the
    // point's place in it; null when there is none.
    const PhysicsManifold* FindPoint(const CInstance* instance, int index, int& point) const;
    void DetachInstances();
    void InitParticles();
    int AllocGroupSlot(ParticleGroup* group);
    ParticleGroup* GroupAt(int slot) const;
    bool ParticleSelected(int index, uint32_t typeMask, int32_t category) const;
    int CountSelectedParticles(uint32_t typeMask, int32_t category) const;
    template <typename Place>
    void EmitParticleQuads(TextureObject* texture, int selected, uint32_t typeMask, int32_t category, int maxQuads,
                           Place&& place) const;

    MemPtr<b2World> world_;
    MemPtr<PhysicsContactStack> contacts_;
    MemPtr<CRunnerContactListener> listener_;
    MemPtr<CPhysicsContactFilter> filter_;
    MemPtr<CPhysicsDebugRender> debugRender_;
    MemPtr<PhysicsParticleSystem> particles_;
    MemPtr<PhysicsParticleShape> groupShape_;
    PhysicsParticleGroupSettings groupSettings_;
    std::vector<ParticleGroup*> groupSlots_; // null: a free slot
    PhysicsContact* current_ = nullptr;
    std::vector<int32_t> reportedFull_; // objects told that the category table is full
};

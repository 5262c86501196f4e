// One room's physics world: the library world with the pixel-to-metre scale, the steps per second
// and the solver iterations, a pause flag, the 32 collision categories derived from the objects'
// collision events, and the contact stack that turns the library's contacts into collision events.
// The room owns it.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/MemoryManager.h"

class b2Body;
class b2World;
class CInstance;
class CPhysicsFixture;
class CPhysicsObject;
class CPhysicsContactFilter;
class CRunnerContactListener;
class PhysicsContactStack;
struct PhysicsBinding;
struct PhysicsContact;
struct PhysicsManifold;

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

    MemPtr<b2World> world_;
    MemPtr<PhysicsContactStack> contacts_;
    MemPtr<CRunnerContactListener> listener_;
    MemPtr<CPhysicsContactFilter> filter_;
    PhysicsContact* current_ = nullptr;
    std::vector<int32_t> reportedFull_; // objects told that the category table is full
};

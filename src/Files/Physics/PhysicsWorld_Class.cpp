/*
 * Builds and tears down a room's library world together with its contact, filter and debug-draw
 * helpers, and derives collision categories from the objects' pair list. Both constructors end in
 * Init, which wires the helpers to a world that already exists. A category request goes from the
 * partner count through the parent chain to a slot in the shared table, then links masks with the
 * partners' slots. RefreshFilters carries the table's bits into the fixtures of existing bodies.
 * Teardown runs the other way: joints go before bodies, and bodies before the world.
 */
#include "Files/Physics/PhysicsWorld_Class.h"

#include <algorithm>
#include <cstdio>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_EventLists.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsContactStack.h"
#include "Files/Physics/PhysicsDebugRender.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/Physics_Checks.h"

namespace {
constexpr float kDefaultGravityY = 10.0f;

// The partners of an object in the collision pair list, in list order (an object paired with
// itself is its own partner).
template <typename Visit>
void ForEachPartner(int objectIndex, Visit&& visit) {
    for (const CollisionPair& pair : Object_CollisionPairs()) {
        int partner;
        // Testing a first makes a pair of an object with itself yield one visit, not two.
        if (pair.a == objectIndex)
            partner = pair.b;
        else if (pair.b == objectIndex)
            partner = pair.a;
        else
            continue;
        // A free category slot also has object -1, so letting -1 through would make
        // GetObjectCategory link masks with free slots.
        if (partner != -1) visit(partner);
    }
}

int CountPartners(int objectIndex) {
    int count = 0;
    ForEachPartner(objectIndex, [&count](int) { ++count; });
    return count;
}
} // namespace

CPhysicsWorld::CPhysicsWorld(float worldScale, int32_t steps)
    : updateSpeed(steps), scale(worldScale), world_(MakeMem<b2World>(b2Vec2(0.0f, kDefaultGravityY))) {
    Init();
}

CPhysicsWorld::CPhysicsWorld(const CPhysicsWorld& source)
    : updateSpeed(source.updateSpeed), iterations(source.iterations), scale(source.scale),
      world_(MakeMem<b2World>(source.world_->GetGravity())) {
    Init();
}

void CPhysicsWorld::Init() {
    contacts_ = MakeMem<PhysicsContactStack>();
    // The listener is built on the contact stack, so the stack has to be made first.
    listener_ = MakeMem<CRunnerContactListener>(*contacts_);
    filter_ = MakeMem<CPhysicsContactFilter>();
    debugRender_ = MakeMem<CPhysicsDebugRender>(this);
    world_->SetDebugDraw(debugRender_.get());
    InitParticles();
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    for (PhysicsCategory& category : categories)
        category = PhysicsCategory{};
}

CPhysicsWorld::~CPhysicsWorld() {
    // The library reports the end of touching contacts while bodies are destroyed; with no
    // listener set, teardown raises none of those callbacks.
    world_->SetContactListener(nullptr);
    DestroyAllJoints();
    DetachInstances();
    particles_.reset();
    world_.reset();
}

// Whichever room is current, no instance may keep a body of a world that goes.
void CPhysicsWorld::DetachInstances() {
    for (b2Body* body = world_->GetBodyList(); body;) {
        // The successor is read first because the body may no longer exist after RemoveFromWorld.
        b2Body* next = body->GetNext();
        if (CInstance* instance = Physics_InstanceOf(body); instance && instance->physicsBody) {
            CPhysicsObject* object = instance->physicsBody;
            // The instance loses its pointer before the object is deleted, so it is never left
            // pointing at freed memory.
            instance->physicsBody = nullptr;
            object->RemoveFromWorld();
            MemDelete(object);
        }
        body = next;
    }
}

int CPhysicsWorld::BodyCount() const {
    return world_->GetBodyCount();
}

void CPhysicsWorld::SetGravity(float x, float y) {
    if (!Physics_CheckFinite({x, y}, L"Gravity must be finite")) return;
    world_->SetGravity(b2Vec2(x, y));
    // Without gravity nothing new pulls on a resting body, so sleepers are left asleep. With
    // gravity they must be woken, since the library does not move sleeping bodies.
    if (x == 0.0f && y == 0.0f) return;
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && !body->IsAwake()) body->SetAwake(true);
}

void CPhysicsWorld::GetGravity(float& x, float& y) const {
    const b2Vec2 gravity = world_->GetGravity();
    x = gravity.x;
    y = gravity.y;
}

// Masks are linked in both directions, so the order in which objects ask does not matter. With an
// empty table and no parents, paired objects 5 and 9 go like this: 5 takes slot 0 (category 1,
// mask 0) and finds no slot for 9; then 9 takes slot 1 (category 2), its mask gains 1 and slot 0's
// mask gains 2.
int CPhysicsWorld::GetObjectCategory(int objectIndex) {
    const int partners = CountPartners(objectIndex);
    if (partners == 0) return -1;
    const int slot = AssignCategory(FindCategoryOwner(objectIndex, partners));
    if (slot < 0) return -1;
    PhysicsCategory& own = categories[slot];
    ForEachPartner(objectIndex, [this, &own](int partner) {
        for (PhysicsCategory& other : categories)
            if (other.object == partner) {
                own.mask |= other.category;
                other.mask |= own.category;
            }
    });
    return slot;
}

// Up the parent chain while each parent has as many collision partners; a chain that loops ends
// after the object count.
int CPhysicsWorld::FindCategoryOwner(int objectIndex, int partners) const {
    int owner = objectIndex;
    for (int steps = Object_Count(); steps-- > 0;) {
        const CObject* object = Object_Get(owner);
        if (!object || object->parentIndex < 0 || !Object_Exists(object->parentIndex)) break;
        // Only the number of partners is compared, not which they are. If object 7 and its parent
        // 4 have 2 partners each and 4's parent 1 has 3, the owner is 4.
        if (CountPartners(object->parentIndex) != partners) break;
        owner = object->parentIndex;
    }
    return owner;
}

int CPhysicsWorld::AssignCategory(int objectIndex) {
    // Existing slots are searched before free ones, so an object never takes a second slot.
    for (int i = 0; i < kCategoryCount; ++i)
        if (categories[i].object == objectIndex) return i;
    for (int i = 0; i < kCategoryCount; ++i)
        if (categories[i].object == -1) {
            categories[i] = PhysicsCategory{objectIndex, 1u << i, 0};
            return i;
        }
    // Each object is reported once per world, however often it asks again.
    if (std::find(reportedFull_.begin(), reportedFull_.end(), objectIndex) == reportedFull_.end()) {
        reportedFull_.push_back(objectIndex);
        char message[512];
        std::snprintf(message, sizeof message,
                      "Unable to assign a collision category for object %s.\nConsider using parenting to reduce "
                      "collision overheads where possible.",
                      Object_GetName(objectIndex));
        ShowRuntimeError(message, false);
    }
    return -1;
}

void CPhysicsWorld::RefreshFilters() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        const CInstance* instance = Physics_InstanceOf(body);
        const CPhysicsObject* object = instance ? instance->physicsBody : nullptr;
        if (!object || object->category < 0) continue;
        const PhysicsCategory& slot = categories[object->category];
        object->ForEachFixture([&slot](PhysicsBinding& binding) {
            // Unchanged fixtures are skipped, which spares their contacts a needless new filter
            // pass. The new bits are stored before Refilter asks for that pass.
            if (binding.category == slot.category && binding.mask == slot.mask) return;
            binding.category = slot.category;
            binding.mask = slot.mask;
            for (int i = 0; i < binding.partCount; ++i)
                binding.parts[i]->Refilter();
        });
    }
}

void CPhysicsWorld::ForgetFixture(const PhysicsBinding* binding) {
    contacts_->Forget(binding);
    if (!current_) return;
    if (current_->a == binding) current_->a = nullptr;
    if (current_->b == binding) current_->b = nullptr;
}

void CPhysicsWorld::DestroyBody(CPhysicsObject& object) {
    if (!object.body) return;
    // The contact stack and the current contact drop the bindings while the fixtures can still be
    // walked. Joints follow, because the library deletes a body's remaining joints with it and
    // their records would then point at freed joints. A second call returns early on the null
    // body.
    object.ForEachFixture([this](const PhysicsBinding& binding) { ForgetFixture(&binding); });
    DeleteBodyJoints(object.body);
    world_->DestroyBody(object.body);
    object.body = nullptr;
}

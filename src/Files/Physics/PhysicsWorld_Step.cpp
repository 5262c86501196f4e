// The world's game step: path movement, the library steps, the bodies written back to their
// instances, and the collision events of the recorded contacts with the queries they answer.
#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Collision/Collision_SpatialIndex.h"
#include "Files/Object/Object_EventKinds.h"
#include "Files/Physics/ParticleSystem.h"
#include "Files/Physics/PhysicsContactStack.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Event.h"
#include "Files/Run/Run_Instances.h"

// One game step covers 1 / gameSpeed seconds, cut into library steps of 1 / updateSpeed with any
// remainder as a shorter last step. With updateSpeed 60 and gameSpeed 40, r runs 1.5, 0.5: one
// step of 1/60 s, then one of half that. Instances are synced before contacts are dispatched, so
// collision events see the new positions.
void CPhysicsWorld::Update(int32_t gameSpeed, bool anyOnPath) {
    if (gameSpeed <= 0) return;
    // Comes before the pause test, so instances keep following their paths while the world is
    // paused.
    if (anyOnPath) MovePathInstances();
    if (paused) return;
    // Must precede the stepping loop, or the previous positions would be those after the step.
    SavePreviousPositions();
    const float dt = static_cast<float>(1.0 / updateSpeed);
    const bool particles = particles_->Count() > 0;
    for (float r = static_cast<float>(static_cast<double>(updateSpeed) / gameSpeed); r > 0.0f; r -= 1.0f) {
        const float step = r > 1.0f ? dt : r * dt;
        world_->Step(step, iterations, iterations);
        if (particles) particles_->Step(step);
    }
    world_->ClearForces();
    SyncInstances();
    DispatchContacts();
}

void CPhysicsWorld::MovePathInstances() {
    CRoom* room = Run_CurrentRoom();
    if (!room) return;
    room->active.ForEach([this](CInstance* instance) {
        if (instance->pathIndex < 0) return;
        if (instance->StepPath() && !instance->marked)
            PerformEventOwnObject(instance, instance, kEventOther, kOtherEndOfPath);
        // Read only after the end-of-path event, whose code may have changed the instance's body.
        // Dynamic bodies are left to the solver; static and kinematic ones are placed on the path
        // and keep their angle. The returns leave the lambda, so they skip this instance and not
        // the rest.
        CPhysicsObject* object = instance->physicsBody;
        if (!object || !object->body || object->body->GetType() == b2_dynamicBody) return;
        const float x = instance->x * scale;
        const float y = instance->y * scale;
        if (!Physics_CheckFinite({x, y}, L"A body's position must be finite")) return;
        object->body->SetTransform(b2Vec2(x, y), object->body->GetAngle());
        object->Wake();
    });
}

void CPhysicsWorld::SavePreviousPositions() {
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
        if (CInstance* instance = Physics_InstanceOf(body); instance && instance->physicsBody) {
            const b2Vec2& position = body->GetPosition();
            instance->physicsBody->previousX = position.x;
            instance->physicsBody->previousY = position.y;
        }
}

void CPhysicsWorld::SyncInstances() {
    const float pixels = static_cast<float>(1.0 / scale);
    for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
        CInstance* instance = Physics_InstanceOf(body);
        if (!instance || !instance->physicsBody) continue;
        const CPhysicsObject& object = *instance->physicsBody;
        const b2Vec2& position = body->GetPosition();
        const float angle = body->GetAngle();
        float ox = 0;
        float oy = 0;
        // The offset is in pixels and turns with the body: (10, 0) at a quarter turn has c = 0 and
        // s = 1 and so becomes (0, 10).
        if (object.offsetX != 0 || object.offsetY != 0) { // most bodies are bound without an offset
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            ox = object.offsetX * c - object.offsetY * s;
            oy = object.offsetY * c + object.offsetX * s;
        }
        instance->x = position.x * pixels + ox;
        instance->y = position.y * pixels + oy;
        // The image angle runs the opposite way to the body's, hence the minus. The bounding box
        // and spatial index are then marked stale because the instance may have moved.
        instance->SetImageAngle(-Physics_RadToDeg(angle));
        instance->bboxDirty = true;
        SpatialIndex_MarkDirty(instance);
    }
}

// Last recorded first; each pair whose fixtures and bodies are all there raises A's event, then
// B's.
void CPhysicsWorld::DispatchContacts() {
    contacts_->EndRecording();
    while (PhysicsContact* entry = contacts_->Pop()) {
        // Events of a pair popped earlier can remove a fixture or body of this one, so each entry
        // is tested when its turn comes.
        if (!entry->a || !entry->b || !entry->a->body || !entry->b->body) continue;
        CInstance* a = Physics_InstanceOf(entry->a->body);
        CInstance* b = Physics_InstanceOf(entry->b->body);
        // The collision queries below read this entry, so they find something only while the
        // pair's two events run.
        current_ = entry;
        if (a && b) {
            PerformEventOwnObject(a, b, kEventCollision, b->objectIndex);
            PerformEventOwnObject(b, a, kEventCollision, a->objectIndex);
        }
        current_ = nullptr;
    }
}

bool CPhysicsWorld::TakesPart(const CInstance* instance) const {
    return current_ && current_->a && current_->b &&
           (Physics_InstanceOf(current_->a->body) == instance || Physics_InstanceOf(current_->b->body) == instance);
}

// Numbers the points of all manifolds in one row. With manifolds of 2 and 1 points, index 2
// becomes point 0 of the second, while index 3 runs past the end and gives null.
const PhysicsManifold* CPhysicsWorld::FindPoint(const CInstance* instance, int index, int& point) const {
    if (index < 0 || !TakesPart(instance)) return nullptr;
    for (int i = 0; i < current_->manifoldCount; ++i) {
        const PhysicsManifold& manifold = current_->manifolds[i];
        if (index < manifold.pointCount) {
            point = index;
            return &manifold;
        }
        index -= manifold.pointCount;
    }
    return nullptr;
}

int CPhysicsWorld::GetCollisionPointCount(const CInstance* instance) const {
    if (!TakesPart(instance)) return 0;
    int count = 0;
    for (int i = 0; i < current_->manifoldCount; ++i)
        count += current_->manifolds[i].pointCount;
    return count;
}

bool CPhysicsWorld::GetCollisionPoint(const CInstance* instance, int index, float& x, float& y) const {
    int point = 0;
    const PhysicsManifold* manifold = FindPoint(instance, index, point);
    if (!manifold) return false;
    const float pixels = static_cast<float>(1.0 / scale);
    x = manifold->points[point].x * pixels;
    y = manifold->points[point].y * pixels;
    return true;
}

bool CPhysicsWorld::GetCollisionNormal(const CInstance* instance, int index, float& x, float& y) const {
    int point = 0;
    const PhysicsManifold* manifold = FindPoint(instance, index, point);
    if (!manifold) return false;
    // A direction has no length unit, so it is not scaled to pixels. The index still counts
    // points, so the points of one manifold share a normal.
    x = manifold->normal.x;
    y = manifold->normal.y;
    return true;
}

// The force builtins, the mass properties and the overlap test, all on the calling instance's body
// (points in pixels through the current world's scale; forces and impulses as they are).
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Motion/Motion_Math.h"
#include "Files/Object/Object_Iterator.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"

namespace {
// The body, then the world; both or nothing.
bool BodyAndWorld(CInstance* self, CPhysicsObject*& object, CPhysicsWorld*& world) {
    object = Physics_BodyOrRefuse(self);
    world = object ? Physics_WorldOrRefuse() : nullptr;
    return world != nullptr;
}

// A point in pixels and a vector, applied through the operation with the point scaled.
template <void (CPhysicsObject::*Apply)(float, float, float, float)>
void ApplyAtPoint(CInstance* self, const ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const float vx = GetArgFloat(args, 2);
    const float vy = GetArgFloat(args, 3);
    CPhysicsObject* object = nullptr;
    CPhysicsWorld* world = nullptr;
    if (BodyAndWorld(self, object, world)) (object->*Apply)(x * world->scale, y * world->scale, vx, vy);
}
} // namespace

PHYSICS_BUILTIN(F_PhysicsApplyForce) {
    ApplyAtPoint<&CPhysicsObject::ApplyForce>(self, args);
}

PHYSICS_BUILTIN(F_PhysicsApplyImpulse) {
    ApplyAtPoint<&CPhysicsObject::ApplyImpulse>(self, args);
}

PHYSICS_BUILTIN(F_PhysicsApplyLocalForce) {
    ApplyAtPoint<&CPhysicsObject::ApplyLocalForce>(self, args);
}

PHYSICS_BUILTIN(F_PhysicsApplyLocalImpulse) {
    ApplyAtPoint<&CPhysicsObject::ApplyLocalImpulse>(self, args);
}

PHYSICS_BUILTIN(F_PhysicsApplyTorque) {
    const float torque = GetArgFloat(args, 0);
    if (CPhysicsObject* object = Physics_BodyOrRefuse(self)) object->ApplyTorque(torque);
}

PHYSICS_BUILTIN(F_PhysicsApplyAngularImpulse) {
    const float impulse = GetArgFloat(args, 0);
    CPhysicsObject* object = nullptr;
    CPhysicsWorld* world = nullptr;
    if (BodyAndWorld(self, object, world)) object->ApplyAngularImpulse(impulse);
}

PHYSICS_BUILTIN(F_PhysicsMassProperties) {
    const float mass = GetArgFloat(args, 0);
    const float x = GetArgFloat(args, 1);
    const float y = GetArgFloat(args, 2);
    const float inertia = GetArgFloat(args, 3);
    CPhysicsObject* object = nullptr;
    CPhysicsWorld* world = nullptr;
    if (BodyAndWorld(self, object, world)) object->SetMassProperties(mass, x * world->scale, y * world->scale, inertia);
}

// The first instance of the target (-1: the caller itself) whose body the caller's body, placed
// there, overlaps; the angle in the sense of phy_rotation.
PHYSICS_BUILTIN(F_PhysicsTestOverlap) {
    result = MakeReal(0);
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const float angle = GetArgFloat(args, 2);
    int target = GetArgInt32(args, 3);
    CPhysicsObject* object = nullptr;
    CPhysicsWorld* world = nullptr;
    if (!BodyAndWorld(self, object, world)) return;
    if (target == kTargetSelf) target = self->id;
    const float radians = static_cast<float>(DegToRad(angle));
    CInstanceIterator walk;
    for (CInstance* candidate = walk.Begin(target, self, other, false); candidate; candidate = walk.Next())
        if (candidate->IsLive() &&
            world->TestOverlap(self, candidate, x * world->scale, y * world->scale, radians)) {
            result = MakeReal(1);
            return;
        }
}

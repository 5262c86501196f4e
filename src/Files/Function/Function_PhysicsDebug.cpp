// The debug drawing builtins: the whole world through the library, or the calling instance's own
// fixtures and joints in the current drawing colour.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"

PHYSICS_BUILTIN(F_PhysicsWorldDrawDebug) {
    const uint32_t flags = GetArgUInt32(args, 0);
    if (CPhysicsWorld* world = Physics_WorldOrRefuse()) world->DrawDebug(flags);
}

PHYSICS_BUILTIN(F_PhysicsDrawDebug) {
    CPhysicsWorld* world = Physics_WorldOrRefuse();
    if (world && self && self->physicsBody) self->physicsBody->DrawDebug(static_cast<float>(1.0 / world->scale));
}

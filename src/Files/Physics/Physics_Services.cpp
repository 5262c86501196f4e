// What the rest of the runner calls: the motion phase's world step, the instance's body on reset
// and destruction, and the current room's world.
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"

void PhysicsWorldUpdate(CPhysicsWorld* world, int32_t gameSpeed, bool anyOnPath) {
    if (world) world->Update(gameSpeed, anyOnPath);
}

void Physics_StepWorld(CPhysicsWorld* world, double rate, bool anyOnPath) {
    PhysicsWorldUpdate(world, TruncToInt32(rate), anyOnPath);
}

CPhysicsWorld* Physics_CurrentWorld() {
    const CRoom* room = Run_CurrentRoom();
    return room ? room->physicsWorld.get() : nullptr;
}

void Physics_RemoveInstanceBody(CInstance* instance) {
    CPhysicsObject* object = instance->physicsBody;
    if (!object) return;
    instance->physicsBody = nullptr;
    object->RemoveFromWorld();
    MemDelete(object);
}

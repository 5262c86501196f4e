// The world builtins, and the helpers every physics builtin shares.
#include <cmath>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Room/Room_Class.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Run/Run_StepServices.h"

void Physics_Refuse(const char* text) {
    ShowRuntimeError(text, false);
}

// A null return means the refusal has already been reported, so callers only skip their work.
// Callers that merely need the check, such as F_PhysicsDrawDebug, ignore the returned pointer.
CPhysicsWorld* Physics_WorldOrRefuse(const char* text) {
    CPhysicsWorld* world = Physics_CurrentWorld();
    if (!world) Physics_Refuse(text);
    return world;
}

// No instance and an instance without a body are refused with the same text. As with the world
// check, null tells the caller that the report is already out.
CPhysicsObject* Physics_BodyOrRefuse(CInstance* self) {
    CPhysicsObject* object = self ? self->physicsBody : nullptr;
    if (!object) Physics_Refuse(kPhysicsNoBody);
    return object;
}

namespace {
// The room check first, then the world check, with the same text.
CPhysicsWorld* RoomWorldOrRefuse(const char* noRoom, const char* noWorld) {
    if (!Run_CurrentRoom()) {
        Physics_Refuse(noRoom);
        return nullptr;
    }
    return Physics_WorldOrRefuse(noWorld);
}
} // namespace

PHYSICS_BUILTIN(F_PhysicsWorldCreate) {
    const float scale = GetArgFloat(args, 0);
    CRoom* room = Run_CurrentRoom();
    // The room is checked before the scale, so a call that fails both checks reports only the
    // missing room.
    if (!room) {
        Physics_Refuse(kPhysicsNoRoom);
        return;
    }
    if (!Physics_Check(std::isfinite(scale), L"A physics world's scale must be finite")) return;
    const int32_t speed = TruncToInt32(Step_GameSpeed());
    // A room keeps the world it has: a second call changes only its scale and speed in place, so
    // gravity, iterations and the paused state survive, and so do pointers to the world.
    if (room->physicsWorld) {
        room->physicsWorld->scale = scale;
        room->physicsWorld->updateSpeed = speed;
        return;
    }
    room->physicsWorld = MakeMem<CPhysicsWorld>(scale, speed);
}

PHYSICS_BUILTIN(F_PhysicsWorldGravity) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    if (CPhysicsWorld* world = RoomWorldOrRefuse(kPhysicsNoRoom, kPhysicsNoWorld)) world->SetGravity(x, y);
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateSpeed) {
    const int32_t steps = GetArgInt32(args, 0);
    if (CPhysicsWorld* world = RoomWorldOrRefuse(kPhysicsNoRoom, kPhysicsNoWorld)) world->updateSpeed = steps;
}

PHYSICS_BUILTIN(F_PhysicsWorldUpdateIterations) {
    const int32_t iterations = GetArgInt32(args, 0);
    if (CPhysicsWorld* world = RoomWorldOrRefuse(kPhysicsNoRoom, kPhysicsNoWorld)) world->iterations = iterations;
}

PHYSICS_BUILTIN(F_PhysicsPauseEnable) {
    static constexpr const char* kText = "physics_pause_enable() The current room does not have a physics world "
                                         "representation";
    const bool pause = GetArgBool(args, 0);
    // One text serves both checks, so a missing room and a missing world read the same to the user
    // here, unlike in the other setters.
    if (CPhysicsWorld* world = RoomWorldOrRefuse(kText, kText)) world->paused = pause;
}

// The physics subsystem as the rest of the runner sees it: the assertion report, the world step of
// the motion phase, the automatic bodies of instances, the fixture table and the phy_ variables.
// The physics library's headers stay inside src/Files/Physics.
#pragma once

#include <cstdint>

#include "Files/Variable/Variable_BuiltInTable.h"

class CInstance;
class CPhysicsFixture;
class CPhysicsWorld;
class CRoom;
struct ScriptValue;

inline constexpr float kPhysicsPi = 3.14159265f; // the single-precision pi

inline float Physics_RadToDeg(float radians) {
    return radians * 180.0f / kPhysicsPi;
}
inline float Physics_DegToRad(float degrees) {
    return degrees * kPhysicsPi / 180.0f;
}

// The assertion hook: nothing when the condition holds, else "%ls %s" of the text and the suffix
// (always empty) as a non-fatal runtime error. The library aborts on its own assertions, so every
// condition it asserts on that game input can reach is checked first through the installed hook,
// and the call is then skipped or made with what the library would go on with.
void Physics_InstallAssertHandler();
void Physics_AssertHandler(bool condition, const wchar_t* text);
// Reports through the installed hook when the condition fails; returns the condition.
bool Physics_Check(bool condition, const wchar_t* text);

// One game step of the world (the motion phase of a physics room): nothing at a game speed of 0 or
// less; path movement; unless paused, the library steps, the bodies written back to their
// instances and the collision events raised.
void PhysicsWorldUpdate(CPhysicsWorld* world, int32_t gameSpeed, bool anyOnPath);
// The motion phase's service: the rate truncated to the game speed.
void Physics_StepWorld(CPhysicsWorld* world, double rate, bool anyOnPath);

// The fixture table: ids from 1, never reused; it lives for the whole run.
CPhysicsFixture* PhysicsFixture_Create();
CPhysicsFixture* PhysicsFixture_Find(int id);
bool PhysicsFixture_Delete(int id);
// Deletes every fixture left (process exit).
void PhysicsFixture_FreeAll();

// The instance's body (from the world that holds it) and its physics object go.
void Physics_RemoveInstanceBody(CInstance* instance);

// The phy_ variables (called only when the instance has a body and, where the variable needs it,
// the current room has a world).
bool Physics_GetVariable(PhysicsVariable variable, CInstance* instance, int arrayIndex, ScriptValue* out);
bool Physics_SetVariable(PhysicsVariable variable, CInstance* instance, double number);

// The current room's world, null without a room or a world.
CPhysicsWorld* Physics_CurrentWorld();

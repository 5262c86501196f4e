// What the physics builtins share: the refusal texts, the current world looked up on every call,
// and the builtins of each file for the registration table. Every refusal is a non-fatal runtime
// error; a builtin that has a default result sets it before any check.
#pragma once

#include "Files/Function/Function_Builtin.h"

class CPhysicsObject;
class CPhysicsWorld;

inline constexpr const char* kPhysicsNoRoom = "No room is available to create a physics world for";
inline constexpr const char* kPhysicsNoWorld = "The current room does not have a physics world representation";
inline constexpr const char* kPhysicsNoFixture = "The physics fixture does not exist";
inline constexpr const char* kPhysicsNoBody = "The instance does not have an associated physics representation";
inline constexpr const char* kPhysicsNoBindWorld = "Cannot bind a fixture if no physics world exists for the current room";
inline constexpr const char* kPhysicsNoJoint = "A joint does not exist";

void Physics_Refuse(const char* text);
// The current room's world; reports the text when there is none.
CPhysicsWorld* Physics_WorldOrRefuse(const char* text = kPhysicsNoWorld);
// The calling instance's physics object; reports kPhysicsNoBody when there is none.
CPhysicsObject* Physics_BodyOrRefuse(CInstance* self);

#define PHYSICS_BUILTIN(name) \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                   \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc, [[maybe_unused]] ScriptValue* args)

// World (Function_PhysicsWorld.cpp).
PHYSICS_BUILTIN(F_PhysicsWorldCreate);
PHYSICS_BUILTIN(F_PhysicsWorldGravity);
PHYSICS_BUILTIN(F_PhysicsWorldUpdateSpeed);
PHYSICS_BUILTIN(F_PhysicsWorldUpdateIterations);
PHYSICS_BUILTIN(F_PhysicsPauseEnable);

// Fixtures (Function_PhysicsFixture.cpp).
PHYSICS_BUILTIN(F_PhysicsFixtureCreate);
PHYSICS_BUILTIN(F_PhysicsFixtureSetKinematic);
PHYSICS_BUILTIN(F_PhysicsFixtureSetAwake);
PHYSICS_BUILTIN(F_PhysicsFixtureSetDensity);
PHYSICS_BUILTIN(F_PhysicsFixtureSetRestitution);
PHYSICS_BUILTIN(F_PhysicsFixtureSetFriction);
PHYSICS_BUILTIN(F_PhysicsFixtureSetCollisionGroup);
PHYSICS_BUILTIN(F_PhysicsFixtureSetSensor);
PHYSICS_BUILTIN(F_PhysicsFixtureSetLinearDamping);
PHYSICS_BUILTIN(F_PhysicsFixtureSetAngularDamping);
PHYSICS_BUILTIN(F_PhysicsFixtureSetCircleShape);
PHYSICS_BUILTIN(F_PhysicsFixtureSetBoxShape);
PHYSICS_BUILTIN(F_PhysicsFixtureSetEdgeShape);
PHYSICS_BUILTIN(F_PhysicsFixtureSetPolygonShape);
PHYSICS_BUILTIN(F_PhysicsFixtureSetChainShape);
PHYSICS_BUILTIN(F_PhysicsFixtureAddPoint);
PHYSICS_BUILTIN(F_PhysicsFixtureBind);
PHYSICS_BUILTIN(F_PhysicsFixtureBindExt);
PHYSICS_BUILTIN(F_PhysicsFixtureDelete);
PHYSICS_BUILTIN(F_PhysicsRemoveFixture);
PHYSICS_BUILTIN(F_PhysicsGetFriction);
PHYSICS_BUILTIN(F_PhysicsGetDensity);
PHYSICS_BUILTIN(F_PhysicsGetRestitution);
PHYSICS_BUILTIN(F_PhysicsSetFriction);
PHYSICS_BUILTIN(F_PhysicsSetDensity);
PHYSICS_BUILTIN(F_PhysicsSetRestitution);

// Bodies (Function_PhysicsBody.cpp).
PHYSICS_BUILTIN(F_PhysicsApplyForce);
PHYSICS_BUILTIN(F_PhysicsApplyImpulse);
PHYSICS_BUILTIN(F_PhysicsApplyAngularImpulse);
PHYSICS_BUILTIN(F_PhysicsApplyLocalForce);
PHYSICS_BUILTIN(F_PhysicsApplyLocalImpulse);
PHYSICS_BUILTIN(F_PhysicsApplyTorque);
PHYSICS_BUILTIN(F_PhysicsMassProperties);
PHYSICS_BUILTIN(F_PhysicsTestOverlap);

// Joints, particles and debug drawing (Function_PhysicsPending.cpp).
PHYSICS_BUILTIN(F_PhysicsDrawDebug);
PHYSICS_BUILTIN(F_PhysicsJointCreate);
PHYSICS_BUILTIN(F_PhysicsJointQuery);
PHYSICS_BUILTIN(F_PhysicsJointDelete);
// The particle builtins, by their result: none; a query (0 with a world); a maker or a data
// writer (-1). Without a world each reports its prefix followed by "() The current room does not
// have a physics world representation", and those with a result give -1.
PHYSICS_BUILTIN(F_PhysicsParticleAction);
PHYSICS_BUILTIN(F_PhysicsParticleQuery);
PHYSICS_BUILTIN(F_PhysicsParticleMaker);

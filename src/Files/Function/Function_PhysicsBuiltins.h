// What the physics builtins share: the refusal texts, the current world looked up on every call,
// and the builtins of each file for the registration table. Every refusal is a non-fatal runtime
// error; a builtin that has a default result sets it before any check.
#pragma once

#include "Files/Function/Function_Builtin.h"

// Forward declarations are enough here because this header only passes pointers to these two
// classes. A file that calls their methods includes the class headers itself.
class CPhysicsObject;
class CPhysicsWorld;

inline constexpr const char* kPhysicsNoRoom = "No room is available to create a physics world for";
// The default text of Physics_WorldOrRefuse. Joint creation hands it straight to Physics_Refuse,
// and the particle builtins build the same sentence behind a prefix of their own.
inline constexpr const char* kPhysicsNoWorld = "The current room does not have a physics world representation";
inline constexpr const char* kPhysicsNoFixture = "The physics fixture does not exist";
// Reported through Physics_BodyOrRefuse, for the calling instance only. Joint creation deals with
// two instances and words its own report, headed by a builtin name.
inline constexpr const char* kPhysicsNoBody = "The instance does not have an associated physics representation";
// Passed in place of the default text when a fixture is bound, and also by F_PhysicsRemoveFixture,
// so a removal without a world reports this same sentence.
inline constexpr const char* kPhysicsNoBindWorld = "Cannot bind a fixture if no physics world exists for the current room";
inline constexpr const char* kPhysicsNoJoint = "A joint does not exist";

// Control comes back to the caller, which must leave or skip the work itself. Some callers pass a
// message built in a local array, so the pointer is good only for the length of the call.
void Physics_Refuse(const char* text);
// The current room's world; reports the text when there is none.
CPhysicsWorld* Physics_WorldOrRefuse(const char* text = kPhysicsNoWorld);
// The calling instance's physics object; reports kPhysicsNoBody when there is none.
CPhysicsObject* Physics_BodyOrRefuse(CInstance* self);

// Gives the builtins one signature, followed by a semicolon to declare or by a body to define.
// Bodies, and the JOINT_ENDS macro, rely on the parameter names result, self, other and args, so
// renaming one here breaks them. The maybe_unused marks are there because many bodies read only
// some of the parameters.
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
// Takes the target first and the fixture id second, and works on the bodies of the instances.
// F_PhysicsFixtureDelete takes only an id and works on the fixture definition.
PHYSICS_BUILTIN(F_PhysicsRemoveFixture);
// From here on the six material builtins address a fixture on the calling instance's body. The
// F_PhysicsFixtureSet... builtins above write to a definition found by its id.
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

// Joints (Function_PhysicsJoint.cpp).
PHYSICS_BUILTIN(F_PhysicsJointDistanceCreate);
PHYSICS_BUILTIN(F_PhysicsJointRopeCreate);
PHYSICS_BUILTIN(F_PhysicsJointRevoluteCreate);
PHYSICS_BUILTIN(F_PhysicsJointPrismaticCreate);
PHYSICS_BUILTIN(F_PhysicsJointPulleyCreate);
PHYSICS_BUILTIN(F_PhysicsJointWheelCreate);
// Needs the ids of two joints besides the two instances, so those joints have to be made first.
PHYSICS_BUILTIN(F_PhysicsJointGearCreate);
PHYSICS_BUILTIN(F_PhysicsJointWeldCreate);
PHYSICS_BUILTIN(F_PhysicsJointFrictionCreate);
PHYSICS_BUILTIN(F_PhysicsJointEnableMotor);
PHYSICS_BUILTIN(F_PhysicsJointGetValue);
PHYSICS_BUILTIN(F_PhysicsJointSetValue);
PHYSICS_BUILTIN(F_PhysicsJointDelete);

// Debug drawing (Function_PhysicsDebug.cpp).
PHYSICS_BUILTIN(F_PhysicsWorldDrawDebug);
PHYSICS_BUILTIN(F_PhysicsDrawDebug);

// Particles (Function_PhysicsParticle.cpp); the group queries and the settings tell by their name
// which value they answer.
PHYSICS_BUILTIN(F_PhysicsParticleCount);
PHYSICS_BUILTIN(F_PhysicsParticleCreate);
PHYSICS_BUILTIN(F_PhysicsParticleDelete);
PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionBox);
PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionCircle);
PHYSICS_BUILTIN(F_PhysicsParticleDeleteRegionPoly);
PHYSICS_BUILTIN(F_PhysicsParticleDraw);
PHYSICS_BUILTIN(F_PhysicsParticleDrawExt);
PHYSICS_BUILTIN(F_PhysicsParticleGetData);
PHYSICS_BUILTIN(F_PhysicsParticleGetDataParticle);
PHYSICS_BUILTIN(F_PhysicsParticleGetGroupFlags);
// This builtin and F_PhysicsParticleSetSetting each serve several script names, as does
// F_PhysicsParticleGroupQuery, and pick the value by the name under which they were called.
PHYSICS_BUILTIN(F_PhysicsParticleGetSetting);
PHYSICS_BUILTIN(F_PhysicsParticleGroupAddPoint);
// Starts a group that the shape and point calls describe and F_PhysicsParticleGroupEnd finishes.
// None of these calls takes a group id, so the group in progress belongs to the current world
// between them.
PHYSICS_BUILTIN(F_PhysicsParticleGroupBegin);
PHYSICS_BUILTIN(F_PhysicsParticleGroupBox);
PHYSICS_BUILTIN(F_PhysicsParticleGroupCircle);
PHYSICS_BUILTIN(F_PhysicsParticleGroupDelete);
PHYSICS_BUILTIN(F_PhysicsParticleGroupEnd);
PHYSICS_BUILTIN(F_PhysicsParticleGroupGetData);
PHYSICS_BUILTIN(F_PhysicsParticleGroupJoin);
PHYSICS_BUILTIN(F_PhysicsParticleGroupPolygon);
PHYSICS_BUILTIN(F_PhysicsParticleGroupQuery);
PHYSICS_BUILTIN(F_PhysicsParticleSetCategoryFlags);
PHYSICS_BUILTIN(F_PhysicsParticleSetFlags);
PHYSICS_BUILTIN(F_PhysicsParticleSetGroupFlags);
PHYSICS_BUILTIN(F_PhysicsParticleSetSetting);

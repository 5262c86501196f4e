// The joints the game makes between the bodies of two instances: one record per library joint
// (the library joint's user data points at it), found by an id from 1 that is never reused. A rope
// is a distance joint with a free minimum, and the springs of distance, wheel and weld joints are
// kept as the frequency and damping ratio the game gave, from which the library's stiffness and
// damping are computed.
#pragma once

#include <cstdint>

class b2Body;
class b2Joint;
class CPhysicsWorld;
struct b2JointDef;

enum class PhysicsJointKind : uint8_t {
    kDistance,
    kRope,
    kRevolute,
    kPrismatic,
    kPulley,
    kWheel,
    kGear,
    kWeld,
    kFriction,
};

struct PhysicsJointRecord {
    CPhysicsWorld* world;
    b2Joint* joint;
    int32_t id;
    PhysicsJointKind kind;
    float frequency = 0;
    float dampingRatio = 0;

    // Revolute, prismatic and wheel joints wake both bodies and switch their motor.
    void EnableMotor(bool enable);
    // The value of the joint-value table; 0 for a value that does not apply to the kind.
    float GetValue(int value) const;
    // Values and kinds that do not apply are ignored, and so are settings the library would refuse.
    void SetValue(int value, float v);
    // The library's stiffness and damping from the frequency and ratio.
    void ApplySpring();
};

// The library world makes the joint and the record is filed under the next id.
PhysicsJointRecord* PhysicsJoint_Create(CPhysicsWorld* world, b2JointDef& definition, PhysicsJointKind kind);
PhysicsJointRecord* PhysicsJoint_Find(int id);
PhysicsJointRecord* PhysicsJoint_FindByJoint(const b2Joint* joint);
// False without a record; else the gear joints that couple the joint go first, then the joint and
// its record.
bool PhysicsJoint_Delete(int id);
// The record leaves the map and is freed; the library joint is the caller's to destroy.
void PhysicsJoint_Forget(PhysicsJointRecord* record);

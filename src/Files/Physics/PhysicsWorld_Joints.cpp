// The nine joint kinds made from the game's values, and joints deleted with their bodies and their
// world. Gear joints hold the joints they couple, so they always go first.
#include <cfloat>
#include <vector>

#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"
#include "Files/Physics/Physics_Library.h"

namespace {
using Kind = PhysicsJointKind;

b2Vec2 Vec(PhysicsPoint point) {
    return b2Vec2(point.x, point.y);
}

// Stops at the first point that fails, so several bad points lead to one failed check.
bool PointsAreFinite(std::initializer_list<PhysicsPoint> points) {
    for (const PhysicsPoint& point : points)
        if (!Physics_CheckFinite({point.x, point.y}, L"A joint's anchors and axis must be finite")) return false;
    return true;
}

// All four numbers are checked even when the limit or motor is switched off. The order of the
// limits is not tested here; the prismatic joint does that itself.
bool MotorIsSound(const PhysicsJointMotor& motor) {
    return Physics_CheckFinite({motor.lower, motor.upper, motor.maxForce, motor.speed},
                               L"A joint's limits and motor must be finite");
}

// Both bodies woken, collide-connected set, the joint made; its id. The library joins two
// different bodies only.
int Make(CPhysicsWorld* world, CPhysicsObject& a, CPhysicsObject& b, b2JointDef& definition, Kind kind,
         bool collide, float frequency = 0, float dampingRatio = 0) {
    if (!Physics_Check(a.body != b.body, L"A joint must join two different bodies")) return -1;
    // Creating a joint does not wake bodies in the library, so a sleeping pair would ignore the
    // new joint until something else disturbed it.
    a.Wake();
    b.Wake();
    definition.collideConnected = collide;
    PhysicsJointRecord* record = PhysicsJoint_Create(world, definition, kind);
    record->frequency = frequency;
    record->dampingRatio = dampingRatio;
    // ApplySpring takes no arguments and works from the record, so it has to follow the two
    // assignments above. The other kinds have no spring to set.
    if (kind == Kind::kDistance || kind == Kind::kWheel || kind == Kind::kWeld) record->ApplySpring();
    return record->id;
}

// The cast holds only for a gear joint, so the caller must test the type first, as DeleteJoint
// does.
bool Couples(b2Joint* gear, const b2Joint* joint) {
    auto* coupling = static_cast<b2GearJoint*>(gear);
    return coupling->GetJoint1() == joint || coupling->GetJoint2() == joint;
}
} // namespace

int CPhysicsWorld::CreateDistanceJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchorA,
                                       PhysicsPoint anchorB, bool collide) {
    if (!PointsAreFinite({anchorA, anchorB})) return -1;
    b2DistanceJointDef definition;
    // Initialize takes the present distance between the anchors as the joint's length: anchors at
    // (0, 0) and (3, 4) are held 5 metres apart.
    definition.Initialize(a.body, b.body, Vec(anchorA), Vec(anchorB));
    return Make(this, a, b, definition, Kind::kDistance, collide);
}

// A rope holds its bodies within its length and lets them come closer.
int CPhysicsWorld::CreateRopeJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchorA, PhysicsPoint anchorB,
                                   float maxLength, bool collide) {
    if (!PointsAreFinite({anchorA, anchorB}) ||
        !Physics_CheckFinite({maxLength}, L"A rope's length must be finite"))
        return -1;
    // The rope is a distance joint with a range instead of a fixed length. The fields are filled
    // by hand because Initialize would take the length from the present distance. Make applies no
    // spring to a rope, so only the limits act: with a maximum of 3, bodies 2 metres apart move
    // freely until they reach 3.
    b2DistanceJointDef definition;
    definition.bodyA = a.body;
    definition.bodyB = b.body;
    definition.localAnchorA = a.body->GetLocalPoint(Vec(anchorA));
    definition.localAnchorB = b.body->GetLocalPoint(Vec(anchorB));
    definition.minLength = 0;
    definition.maxLength = maxLength;
    definition.length = maxLength;
    return Make(this, a, b, definition, Kind::kRope, collide);
}

int CPhysicsWorld::CreateRevoluteJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor,
                                       const PhysicsJointMotor& motor, bool collide) {
    if (!PointsAreFinite({anchor}) || !MotorIsSound(motor)) return -1;
    b2RevoluteJointDef definition;
    // Initialize stores the bodies' present relative angle as the zero of the joint, so the limits
    // count from the pose at creation: -0.5 to 0.5 allows half a radian either way from there.
    definition.Initialize(a.body, b.body, Vec(anchor));
    definition.lowerAngle = motor.lower;
    definition.upperAngle = motor.upper;
    definition.enableLimit = motor.limit;
    definition.maxMotorTorque = motor.maxForce;
    definition.motorSpeed = motor.speed;
    definition.enableMotor = motor.motor;
    return Make(this, a, b, definition, Kind::kRevolute, collide);
}

int CPhysicsWorld::CreatePrismaticJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor,
                                        PhysicsPoint axis, const PhysicsJointMotor& motor, bool collide) {
    // The checks run left to right, so the limits are compared only once they are known to be
    // finite. Equal limits pass, and the order matters even when the limit is switched off.
    if (!PointsAreFinite({anchor, axis}) || !MotorIsSound(motor) ||
        !Physics_Check(motor.lower <= motor.upper, L"A prismatic joint's lower translation must not be above its upper"))
        return -1;
    b2PrismaticJointDef definition;
    definition.Initialize(a.body, b.body, Vec(anchor), Vec(axis));
    definition.lowerTranslation = motor.lower;
    definition.upperTranslation = motor.upper;
    definition.enableLimit = motor.limit;
    definition.maxMotorForce = motor.maxForce;
    definition.motorSpeed = motor.speed;
    definition.enableMotor = motor.motor;
    return Make(this, a, b, definition, Kind::kPrismatic, collide);
}

// The body anchors are the bodies' world points of the local anchors, taken as metres.
int CPhysicsWorld::CreatePulleyJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint groundA,
                                     PhysicsPoint groundB, PhysicsPoint localA, PhysicsPoint localB, float ratio,
                                     bool collide) {
    // A NaN ratio fails both comparisons and infinity fails the second, so this range test also
    // serves as the finite check.
    if (!PointsAreFinite({groundA, groundB, localA, localB}) ||
        !Physics_Check(ratio > FLT_EPSILON && ratio < FLT_MAX, L"A pulley's ratio must be above zero"))
        return -1;
    b2PulleyJointDef definition;
    // The present rope lengths become the pulley's constant, length A plus ratio times length B.
    // With ratio 2, shortening side B by 1 metre lets side A run out by 2.
    definition.Initialize(a.body, b.body, Vec(groundA), Vec(groundB), a.body->GetWorldPoint(Vec(localA)),
                          b.body->GetWorldPoint(Vec(localB)), ratio);
    return Make(this, a, b, definition, Kind::kPulley, collide);
}

int CPhysicsWorld::CreateWheelJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, PhysicsPoint axis,
                                    const PhysicsJointMotor& motor, float frequency, float dampingRatio,
                                    bool collide) {
    if (!PointsAreFinite({anchor, axis}) || !MotorIsSound(motor) ||
        !Physics_CheckFinite({frequency, dampingRatio}, L"A joint's spring must be finite"))
        return -1;
    b2WheelJointDef definition;
    definition.Initialize(a.body, b.body, Vec(anchor), Vec(axis));
    // A wheel takes only the motor half of the settings; the limits are checked with the rest but
    // not passed on.
    definition.enableMotor = motor.motor;
    definition.maxMotorTorque = motor.maxForce;
    definition.motorSpeed = motor.speed;
    return Make(this, a, b, definition, Kind::kWheel, collide, frequency, dampingRatio);
}

int CPhysicsWorld::CreateWeldJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, float referenceDegrees,
                                   float frequency, float dampingRatio, bool collide) {
    // The sign is flipped along with the unit, so 90 degrees becomes about -1.571 radians.
    // Converting first lets the check below cover the value that is really used.
    const float reference = -Physics_DegToRad(referenceDegrees);
    if (!PointsAreFinite({anchor}) ||
        !Physics_CheckFinite({reference, frequency, dampingRatio}, L"A joint's angle and spring must be finite"))
        return -1;
    b2WeldJointDef definition;
    definition.Initialize(a.body, b.body, Vec(anchor));
    // This has to come after Initialize, which writes the bodies' present relative angle into the
    // same field.
    definition.referenceAngle = reference;
    return Make(this, a, b, definition, Kind::kWeld, collide, frequency, dampingRatio);
}

int CPhysicsWorld::CreateFrictionJoint(CPhysicsObject& a, CPhysicsObject& b, PhysicsPoint anchor, float maxForce,
                                       float maxTorque, bool collide) {
    const wchar_t* what = L"A friction joint's maximum force and torque must not be negative";
    // Zero is accepted for both limits; that joint simply exerts no force or torque.
    if (!PointsAreFinite({anchor}) || !Physics_CheckNotNegative(maxForce, what) ||
        !Physics_CheckNotNegative(maxTorque, what))
        return -1;
    b2FrictionJointDef definition;
    definition.Initialize(a.body, b.body, Vec(anchor));
    definition.maxForce = maxForce;
    definition.maxTorque = maxTorque;
    return Make(this, a, b, definition, Kind::kFriction, collide);
}

int CPhysicsWorld::CreateGearJoint(CPhysicsObject& a, CPhysicsObject& b, const PhysicsJointRecord& first,
                                   const PhysicsJointRecord& second, float ratio) {
    const auto coupled = [](const PhysicsJointRecord& record) {
        return record.kind == Kind::kRevolute || record.kind == Kind::kPrismatic;
    };
    // A joint of the wrong kind or of another world gives -1 without a message, unlike a bad
    // ratio, which goes through the reporting check.
    if (!coupled(first) || !coupled(second) || first.world != this || second.world != this) return -1;
    if (!Physics_CheckFinite({ratio}, L"A gear's ratio must be finite")) return -1;
    b2GearJointDef definition;
    definition.bodyA = a.body;
    definition.bodyB = b.body;
    // The gear keeps these two joint pointers for its whole life, which is why neither joint may
    // be destroyed before it.
    definition.joint1 = first.joint;
    definition.joint2 = second.joint;
    definition.ratio = ratio;
    return Make(this, a, b, definition, Kind::kGear, false);
}

void CPhysicsWorld::DeleteJoint(PhysicsJointRecord& record) {
    b2Joint* joint = record.joint;
    if (record.kind == Kind::kRevolute || record.kind == Kind::kPrismatic) {
        // The gears are collected before any is deleted, because deleting during the walk would
        // invalidate the list position. The recursion is one level deep, as a gear is neither
        // revolute nor prismatic. Every joint in the world needs a record, since the lookup result
        // is used without a null test.
        std::vector<PhysicsJointRecord*> gears;
        for (b2Joint* other = world_->GetJointList(); other; other = other->GetNext())
            if (other->GetType() == e_gearJoint && Couples(other, joint)) gears.push_back(PhysicsJoint_FindByJoint(other));
        for (PhysicsJointRecord* gear : gears)
            DeleteJoint(*gear);
    }
    world_->DestroyJoint(joint);
    // The record goes last, after its joint, and callers must not use it afterwards.
    PhysicsJoint_Forget(&record);
}

// Destroying a joint unlinks it from both of its bodies, so the loop ends when the list is empty.
void CPhysicsWorld::DeleteBodyJoints(b2Body* body) {
    // Each deletion may take gears with it (from this body's list too), so the list is read anew.
    while (b2JointEdge* edge = body->GetJointList())
        DeleteJoint(*PhysicsJoint_FindByJoint(edge->joint));
}

void CPhysicsWorld::DestroyAllJoints() {
    // Gears go in the first pass. In the second no gear is left, so each DeleteJoint removes just
    // the one joint and the saved successor stays valid.
    for (bool gears : {true, false})
        for (b2Joint* joint = world_->GetJointList(); joint;) {
            b2Joint* next = joint->GetNext();
            if ((joint->GetType() == e_gearJoint) == gears) DeleteJoint(*PhysicsJoint_FindByJoint(joint));
            joint = next;
        }
}

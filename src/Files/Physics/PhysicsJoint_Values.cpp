// The joint values the game reads and sets (phy_joint_* and the limits, lengths and maxima after
// them). Positions and lengths are read in pixels; a reaction or motor query takes 1 / update speed.
#include <cfloat>

#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Checks.h"
#include "Files/Physics/Physics_Library.h"

namespace {
using Kind = PhysicsJointKind;

// A sleeping body is not simulated, so a motor change would not show until something else woke it.
void WakeBodies(b2Joint* joint) {
    joint->GetBodyA()->SetAwake(true);
    joint->GetBodyB()->SetAwake(true);
}

// The world whose scale answers the anchors and reactions: the current room's, else the joint's own.
const CPhysicsWorld& ViewWorld(const PhysicsJointRecord& record) {
    const CPhysicsWorld* current = Physics_CurrentWorld();
    // So the same joint can report different pixel positions when the current world has another
    // scale.
    return current ? *current : *record.world;
}

float InverseStep(const CPhysicsWorld& world) {
    return 1.0f / static_cast<float>(world.updateSpeed);
}

bool LimitsAreSound(float lower, float upper) {
    // Equal limits pass and lock the joint at one value.
    return Physics_Check(lower <= upper, L"A joint's lower limit must not be above its upper limit");
}

template <typename Joint>
Joint* As(b2Joint* joint) {
    // The cast is unchecked, so the caller must have matched the record's kind first. A rope is
    // cast to a distance joint.
    return static_cast<Joint*>(joint);
}

float ReadAnchorOrReaction(const PhysicsJointRecord& record, int value) {
    const CPhysicsWorld& world = ViewWorld(record);
    // An anchor at 3 m with a scale of 0.1 reads as 30 pixels.
    const float pixels = 1.0f / world.scale;
    const b2Joint* joint = record.joint;
    switch (value) {
    case 0: return joint->GetAnchorA().x * pixels;
    case 1: return joint->GetAnchorA().y * pixels;
    case 2: return joint->GetAnchorB().x * pixels;
    case 3: return joint->GetAnchorB().y * pixels;
    case 4: return joint->GetReactionForce(InverseStep(world)).x;
    case 5: return joint->GetReactionForce(InverseStep(world)).y;
    // Only 6 arrives here, since GetValue sends nothing outside 0 to 6.
    default: return joint->GetReactionTorque(InverseStep(world));
    }
}

float ReadRevolute(const b2RevoluteJoint& joint, int value, float inverseStep) {
    switch (value) {
    case 7: return joint.GetMotorSpeed();
    case 8: return joint.GetJointAngle();
    case 9: return joint.GetMotorTorque(inverseStep);
    case 10: return joint.GetMaxMotorTorque();
    // The library keeps the limits in radians: about 1.571 reads as 90.
    case 19: return Physics_RadToDeg(joint.GetLowerLimit());
    case 20: return Physics_RadToDeg(joint.GetUpperLimit());
    case 21: return joint.IsLimitEnabled() ? 1.0f : 0.0f;
    default: return 0;
    }
}

float ReadPrismatic(const b2PrismaticJoint& joint, int value, float inverseStep, float pixels) {
    switch (value) {
    case 7: return joint.GetMotorSpeed();
    case 11: return joint.GetJointTranslation() * pixels;
    case 12: return joint.GetJointSpeed();
    case 13: return joint.GetMotorForce(inverseStep);
    case 14: return joint.GetMaxMotorForce();
    default: return 0;
    }
}

float ReadWheel(const b2WheelJoint& joint, int value, float inverseStep, float pixels) {
    switch (value) {
    case 7: return joint.GetMotorSpeed();
    case 9: return joint.GetMotorTorque(inverseStep);
    case 10: return joint.GetMaxMotorTorque();
    case 11: return joint.GetJointTranslation() * pixels;
    case 12: return joint.GetJointLinearSpeed();
    default: return 0;
    }
}

bool HasSpring(Kind kind) {
    // A rope is left out although it is a distance joint, so its values 17 and 18 read as 0 and
    // are ignored when set.
    return kind == Kind::kDistance || kind == Kind::kWheel || kind == Kind::kWeld;
}
} // namespace

void PhysicsJointRecord::EnableMotor(bool enable) {
    switch (kind) {
    // The bodies are woken even if the motor is already in the requested state.
    case Kind::kRevolute: WakeBodies(joint); As<b2RevoluteJoint>(joint)->EnableMotor(enable); break;
    case Kind::kPrismatic: WakeBodies(joint); As<b2PrismaticJoint>(joint)->EnableMotor(enable); break;
    case Kind::kWheel: WakeBodies(joint); As<b2WheelJoint>(joint)->EnableMotor(enable); break;
    default: break;
    }
}

float PhysicsJointRecord::GetValue(int value) const {
    if (value < 0 || value > 24) return 0;
    if (value <= 6) return ReadAnchorOrReaction(*this, value);
    // These come from the record because the library joint holds only the stiffness and damping
    // computed from them.
    if (HasSpring(kind) && (value == 17 || value == 18)) return value == 17 ? dampingRatio : frequency;
    // From here on the joint's own world gives the scale, not the current one as for the anchors.
    const float inverseStep = InverseStep(*world);
    const float pixels = 1.0f / world->scale;
    switch (kind) {
    case Kind::kRevolute: return ReadRevolute(*As<b2RevoluteJoint>(joint), value, inverseStep);
    case Kind::kPrismatic: return ReadPrismatic(*As<b2PrismaticJoint>(joint), value, inverseStep, pixels);
    case Kind::kWheel: return ReadWheel(*As<b2WheelJoint>(joint), value, inverseStep, pixels);
    case Kind::kWeld: return value == 8 ? As<b2WeldJoint>(joint)->GetReferenceAngle() : 0.0f;
    case Kind::kDistance: return value == 15 ? As<b2DistanceJoint>(joint)->GetLength() * pixels : 0.0f;
    case Kind::kRope: return value == 22 ? As<b2DistanceJoint>(joint)->GetMaxLength() * pixels : 0.0f;
    case Kind::kPulley:
        // A pulley has two rope lengths, 15 for the side of body A and 16 for that of body B.
        if (value == 15) return As<b2PulleyJoint>(joint)->GetLengthA() * pixels;
        return value == 16 ? As<b2PulleyJoint>(joint)->GetLengthB() * pixels : 0.0f;
    case Kind::kFriction:
        if (value == 23) return As<b2FrictionJoint>(joint)->GetMaxTorque();
        return value == 24 ? As<b2FrictionJoint>(joint)->GetMaxForce() : 0.0f;
    case Kind::kGear: return 0;
    }
    return 0;
}

void PhysicsJointRecord::SetValue(int value, float v) {
    // Checked before anything is stored, since a NaN or infinity would spread through the solver
    // into the bodies.
    if (!Physics_CheckFinite({v}, L"A joint value must be finite")) return;
    if (HasSpring(kind) && (value == 17 || value == 18)) {
        (value == 17 ? dampingRatio : frequency) = v;
        // Damping depends on both numbers, so a change to either recomputes the pair.
        ApplySpring();
        return;
    }
    switch (kind) {
    case Kind::kRevolute: {
        auto* revolute = As<b2RevoluteJoint>(joint);
        if (value == 7) WakeBodies(joint), revolute->SetMotorSpeed(v);
        if (value == 10) revolute->SetMaxMotorTorque(v);
        // Any number above 0.5 switches the limit on, which matches the 1 and 0 that GetValue
        // returns.
        if (value == 21) revolute->EnableLimit(v > 0.5f);
        if (value == 19 || value == 20) {
            // The limit not being set is read back, so that the pair is checked and stored
            // together. The order of calls matters: going from 0..45 to 60..90, a lower limit of
            // 60 is refused while the upper is still 45, so the upper has to be set first.
            const float lower = value == 19 ? Physics_DegToRad(v) : revolute->GetLowerLimit();
            const float upper = value == 20 ? Physics_DegToRad(v) : revolute->GetUpperLimit();
            if (LimitsAreSound(lower, upper)) revolute->SetLimits(lower, upper);
        }
        break;
    }
    case Kind::kPrismatic:
        if (value == 7) WakeBodies(joint), As<b2PrismaticJoint>(joint)->SetMotorSpeed(v);
        if (value == 14) As<b2PrismaticJoint>(joint)->SetMaxMotorForce(v);
        break;
    case Kind::kWheel:
        if (value == 7) WakeBodies(joint), As<b2WheelJoint>(joint)->SetMotorSpeed(v);
        if (value == 10) As<b2WheelJoint>(joint)->SetMaxMotorTorque(v);
        break;
    case Kind::kDistance:
        if (value == 15) {
            auto* distance = As<b2DistanceJoint>(joint);
            // The length goes to the library in metres, while GetValue reports it in pixels.
            distance->SetLength(v);
            if (frequency <= 0) ApplySpring(); // rigid: the limits follow the length
        }
        break;
    case Kind::kRope:
        // Only the maximum changes, so the rope can still go slack below it.
        if (value == 22) As<b2DistanceJoint>(joint)->SetMaxLength(v);
        break;
    case Kind::kFriction:
        // The value is tested first, so a negative number for a value that friction joints lack
        // raises no complaint.
        if ((value == 23 || value == 24) &&
            Physics_CheckNotNegative(v, L"A friction joint's maximum force and torque must not be negative"))
            value == 23 ? As<b2FrictionJoint>(joint)->SetMaxTorque(v) : As<b2FrictionJoint>(joint)->SetMaxForce(v);
        break;
    // Weld, pulley and gear joints have nothing more to set.
    default: break;
    }
}

void PhysicsJointRecord::ApplySpring() {
    float stiffness = 0;
    float damping = 0;
    b2Body* a = joint->GetBodyA();
    b2Body* b = joint->GetBodyB();
    if (kind == Kind::kWeld) {
        // A weld resists rotation, so its stiffness comes from the bodies' rotational inertia
        // rather than their mass.
        b2AngularStiffness(stiffness, damping, frequency, dampingRatio, a, b);
        As<b2WeldJoint>(joint)->SetStiffness(stiffness);
        As<b2WeldJoint>(joint)->SetDamping(damping);
        return;
    }
    // The result depends on the masses at this moment; a later change of mass does not update it.
    // With an effective mass of 1 kg, frequency 1 and ratio 0.5, the angular frequency is 6.28,
    // the stiffness 6.28 squared or about 39.5, and the damping 2 × 0.5 × 6.28 = 6.28.
    b2LinearStiffness(stiffness, damping, frequency, dampingRatio, a, b);
    if (kind == Kind::kWheel) {
        As<b2WheelJoint>(joint)->SetStiffness(stiffness);
        As<b2WheelJoint>(joint)->SetDamping(damping);
        return;
    }
    // A distance joint with a spring swings about its length; without one it is rigid.
    auto* distance = As<b2DistanceJoint>(joint);
    // The test also covers negative frequencies, which would otherwise square into a positive
    // stiffness.
    distance->SetStiffness(frequency > 0 ? stiffness : 0.0f);
    distance->SetDamping(frequency > 0 ? damping : 0.0f);
    const float length = distance->GetLength();
    // The maximum is lifted first because the library clamps the minimum to it. When a rigid joint
    // grows from 2 to 5, a maximum still at 2 would hold the minimum at 2, and the joint would end
    // up loose between 2 and 5.
    distance->SetMaxLength(FLT_MAX);
    distance->SetMinLength(frequency > 0 ? 0.0f : length);
    // Without a spring both limits now equal the length, and this is what holds the joint rigid.
    distance->SetMaxLength(frequency > 0 ? FLT_MAX : length);
}

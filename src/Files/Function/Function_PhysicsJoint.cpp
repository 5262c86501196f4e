// The joint builtins: the two instances found (-1 self, -2 other, an object's first instance, an
// instance id), their bodies checked, positions converted from pixels with the current world's
// scale and angles from degrees; then the world makes the joint.
#include <cstdio>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Object/Object_Iterator.h"
#include "Files/Physics/PhysicsJoint.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"

namespace {
// The two bodies of a joint and the world that joins them.
struct JointEnds {
    // All three pointers are non-null once FindEnds has returned true, and the create builtins
    // dereference them on that promise. The struct only borrows them.
    CPhysicsObject* a;
    CPhysicsObject* b;
    CPhysicsWorld* world;
};

// Uses the first instance the walk yields, so an object with many instances joins through one of
// them. Unlike the fixture builtins, it passes the real other instance, which lets -2 work.
CInstance* FindJointInstance(const ScriptValue* args, int n, CInstance* self, CInstance* other) {
    const int32_t target = GetArgInt32(args, n);
    CInstanceIterator walk;
    CInstance* instance = walk.Begin(target, self, other, false);
    if (instance) return instance;
    // The fixed words take 25 characters and a 32-bit number at most 11, so the text with its
    // ending null needs 37 bytes.
    char message[64];
    std::snprintf(message, sizeof message, "Unable to find instance: %d", target);
    Physics_Refuse(message);
    return nullptr;
}

// Instance 1, then instance 2, then their bodies and the world; `name` heads the report of a
// missing body.
bool FindEnds(const char* name, const ScriptValue* args, CInstance* self, CInstance* other, JointEnds& ends) {
    CInstance* first = FindJointInstance(args, 0, self, other);
    // The second lookup is skipped when the first fails, so only one missing instance is reported
    // and the single test below covers both.
    CInstance* second = first ? FindJointInstance(args, 1, self, other) : nullptr;
    if (!second) return false;
    // Any of the three may still be null at this point. They are gathered first and tested
    // together on the next line.
    ends = {first->physicsBody, second->physicsBody, Physics_CurrentWorld()};
    if (ends.a && ends.b && ends.world) return true;
    // A missing world is reported ahead of a missing body, so a room without physics gives the
    // world text even when the instances have no bodies either.
    if (!ends.world) {
        Physics_Refuse(kPhysicsNoWorld);
        return false;
    }
    // The longest name passed in this file has 30 characters and the rest of the text 64, so 95
    // bytes with the ending null are enough.
    char message[160];
    std::snprintf(message, sizeof message, "%s: An instance does not have an associated physics representation",
                  name);
    Physics_Refuse(message);
    return false;
}

// A point of two arguments in pixels, in metres.
PhysicsPoint Metres(const ScriptValue* args, int n, float scale) {
    // Reads arguments n and n + 1, so the next free argument is n + 2. With a scale of 0.1 the
    // pair 320, 64 becomes 32, 6.4.
    return {GetArgFloat(args, n) * scale, GetArgFloat(args, n + 1) * scale};
}
// For pairs that are handed on as the script gave them: arguments 4 and 5 of the prismatic and
// wheel joints, and 6 to 9 of the pulley.
PhysicsPoint Plain(const ScriptValue* args, int n) {
    return {GetArgFloat(args, n), GetArgFloat(args, n + 1)};
}

// A null return means the refusal is already reported. The lookup goes by id alone and does not
// ask for the current world.
PhysicsJointRecord* JointOrRefuse(const ScriptValue* args, int n) {
    PhysicsJointRecord* record = PhysicsJoint_Find(GetArgInt32(args, n));
    if (!record) Physics_Refuse(kPhysicsNoJoint);
    return record;
}
} // namespace

// The common start of the joint creators. It sets the -1 result, returns from the builtin itself
// when FindEnds fails, and leaves `ends` and `scale` declared for the lines after it. It is
// several statements, so it has to stand directly in the function body and not under an unbraced
// if.
#define JOINT_ENDS(name)                                                                                   \
    result = MakeReal(-1);                                                                                 \
    JointEnds ends;                                                                                        \
    if (!FindEnds(name, args, self, other, ends)) return;                                                  \
    [[maybe_unused]] const float scale = ends.world->scale

PHYSICS_BUILTIN(F_PhysicsJointDistanceCreate) {
    JOINT_ENDS("physics_joint_distance_create");
    result = MakeReal(ends.world->CreateDistanceJoint(*ends.a, *ends.b, Metres(args, 2, scale), Metres(args, 4, scale),
                                                      GetArgBool(args, 6)));
}

PHYSICS_BUILTIN(F_PhysicsJointRopeCreate) {
    JOINT_ENDS("physics_rope_distance_create");
    // Argument 6 is scaled just as the two points are, so that all lengths reach the world in the
    // same unit.
    result = MakeReal(ends.world->CreateRopeJoint(*ends.a, *ends.b, Metres(args, 2, scale), Metres(args, 4, scale),
                                                  GetArgFloat(args, 6) * scale, GetArgBool(args, 7)));
}

PHYSICS_BUILTIN(F_PhysicsJointRevoluteCreate) {
    JOINT_ENDS("physics_joint_revolute_create");
    // The first two values are angles here, so they are turned from degrees to radians: 90 becomes
    // about 1.571. The members are filled by position, so the order of this list must follow the
    // struct.
    const PhysicsJointMotor motor{Physics_DegToRad(GetArgFloat(args, 4)), Physics_DegToRad(GetArgFloat(args, 5)),
                                  GetArgBool(args, 6), GetArgFloat(args, 7), GetArgFloat(args, 8),
                                  GetArgBool(args, 9)};
    result = MakeReal(ends.world->CreateRevoluteJoint(*ends.a, *ends.b, Metres(args, 2, scale), motor,
                                                      GetArgBool(args, 10)));
}

PHYSICS_BUILTIN(F_PhysicsJointPrismaticCreate) {
    JOINT_ENDS("physics_joint_prismatic_create");
    // The same struct as for the revolute joint, but its first two values are distances and take
    // the scale instead of the angle conversion: -50 and 50 with a scale of 0.1 become -5 and 5.
    const PhysicsJointMotor motor{GetArgFloat(args, 6) * scale, GetArgFloat(args, 7) * scale, GetArgBool(args, 8),
                                  GetArgFloat(args, 9), GetArgFloat(args, 10), GetArgBool(args, 11)};
    result = MakeReal(ends.world->CreatePrismaticJoint(*ends.a, *ends.b, Metres(args, 2, scale), Plain(args, 4),
                                                       motor, GetArgBool(args, 12)));
}

PHYSICS_BUILTIN(F_PhysicsJointPulleyCreate) {
    JOINT_ENDS("physics_joint_pulley_create");
    // Only the first two points are scaled. The other two pairs and argument 10 are passed on as
    // given.
    result = MakeReal(ends.world->CreatePulleyJoint(*ends.a, *ends.b, Metres(args, 2, scale), Metres(args, 4, scale),
                                                    Plain(args, 6), Plain(args, 8), GetArgFloat(args, 10),
                                                    GetArgBool(args, 11)));
}

PHYSICS_BUILTIN(F_PhysicsJointWheelCreate) {
    JOINT_ENDS("physics_joint_wheel_create");
    // The leading zeros and false fill the members for which this builtin has no arguments. The
    // script gives the switch first, as argument 6, while the struct wants it last, hence the
    // order 7, 8, 6.
    const PhysicsJointMotor motor{0, 0, false, GetArgFloat(args, 7), GetArgFloat(args, 8), GetArgBool(args, 6)};
    result = MakeReal(ends.world->CreateWheelJoint(*ends.a, *ends.b, Metres(args, 2, scale), Plain(args, 4), motor,
                                                   GetArgFloat(args, 9), GetArgFloat(args, 10), GetArgBool(args, 11)));
}

PHYSICS_BUILTIN(F_PhysicsJointWeldCreate) {
    JOINT_ENDS("physics_joint_weld_create");
    result = MakeReal(ends.world->CreateWeldJoint(*ends.a, *ends.b, Metres(args, 2, scale), GetArgFloat(args, 4),
                                                  GetArgFloat(args, 5), GetArgFloat(args, 6), GetArgBool(args, 7)));
}

PHYSICS_BUILTIN(F_PhysicsJointFrictionCreate) {
    JOINT_ENDS("physics_joint_friction_create");
    result = MakeReal(ends.world->CreateFrictionJoint(*ends.a, *ends.b, Metres(args, 2, scale), GetArgFloat(args, 4),
                                                      GetArgFloat(args, 5), GetArgBool(args, 6)));
}

PHYSICS_BUILTIN(F_PhysicsJointGearCreate) {
    JOINT_ENDS("physics_joint_gear_create");
    // The two joints are found by id and must exist before the gear is made. They come on top of
    // the two instances, which JOINT_ENDS has already checked.
    const PhysicsJointRecord* first = PhysicsJoint_Find(GetArgInt32(args, 2));
    const PhysicsJointRecord* second = PhysicsJoint_Find(GetArgInt32(args, 3));
    // One missing joint is enough to refuse, and the report does not say which. The result is
    // still the -1 set by JOINT_ENDS.
    if (!first || !second) {
        Physics_Refuse(kPhysicsNoJoint);
        return;
    }
    result = MakeReal(ends.world->CreateGearJoint(*ends.a, *ends.b, *first, *second, GetArgFloat(args, 4)));
}

PHYSICS_BUILTIN(F_PhysicsJointEnableMotor) {
    if (PhysicsJointRecord* record = JointOrRefuse(args, 0)) record->EnableMotor(GetArgBool(args, 1));
}

// Argument 1 selects which value is read. The result is written only when the joint is found, and
// no pixel or degree conversion happens at this level.
PHYSICS_BUILTIN(F_PhysicsJointGetValue) {
    if (const PhysicsJointRecord* record = JointOrRefuse(args, 0))
        result = MakeReal(record->GetValue(GetArgInt32(args, 1)));
}

PHYSICS_BUILTIN(F_PhysicsJointSetValue) {
    // The value goes to the record as given, without the scaling used when joints are created.
    if (PhysicsJointRecord* record = JointOrRefuse(args, 0))
        record->SetValue(GetArgInt32(args, 1), GetArgFloat(args, 2));
}

PHYSICS_BUILTIN(F_PhysicsJointDelete) {
    const int32_t id = GetArgInt32(args, 0);
    // The world must exist although it is not used for the deletion. The id is not checked here,
    // so no missing joint is reported by this builtin itself.
    if (Physics_WorldOrRefuse()) PhysicsJoint_Delete(id);
}

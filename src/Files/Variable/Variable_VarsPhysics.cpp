// The physics instance variables. They read and steer the instance's physics body and the contacts
// of the collision being handled; the body and the world answer through the physics services. An
// instance without a body, or a room without a world, reads nothing (false) and refuses writes
// with a runtime error.
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Object/Object_Main.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Variable/Variable_Accessors.h"
#include "Files/Variable/Variable_BuiltInTable.h"

namespace {
// What a variable needs besides the body: the world's scale, or only the world (the contacts).
enum class Needs { kBody, kBodyAndWorld, kWorld };

// Evaluated at compile time in the getters. A variable missing from the lists falls to the default
// and gets no world test, so a new one whose value depends on the world's scale has to be added to
// the first list.
constexpr Needs NeedsOf(PhysicsVariable variable) {
    switch (variable) {
    case PhysicsVariable::kPositionX:
    case PhysicsVariable::kPositionY:
    case PhysicsVariable::kLinearVelocityX:
    case PhysicsVariable::kLinearVelocityY:
    case PhysicsVariable::kSpeedX:
    case PhysicsVariable::kSpeedY:
    case PhysicsVariable::kComX:
    case PhysicsVariable::kComY:
    case PhysicsVariable::kSpeed:
    case PhysicsVariable::kPositionXPrevious:
    case PhysicsVariable::kPositionYPrevious:
        return Needs::kBodyAndWorld;
    // Contacts belong to the collision being handled and not to one body, so these do without the
    // instance's body.
    case PhysicsVariable::kCollisionPoints:
    case PhysicsVariable::kCollisionX:
    case PhysicsVariable::kCollisionY:
    case PhysicsVariable::kColNormalX:
    case PhysicsVariable::kColNormalY:
        return Needs::kWorld;
    // Rotation, damping, mass and the body's flags end up here: they are read and written without
    // the world's scale.
    default:
        return Needs::kBody;
    }
}

template <PhysicsVariable variable>
bool GetPhysics(CInstance* self, int arrayIndex, ScriptValue* out) {
    constexpr Needs needs = NeedsOf(variable);
    // The contact variables skip this test, so the service can be called with a null self for
    // them; the others reach it with an instance that has a body.
    if (needs != Needs::kWorld && (!self || !self->physicsBody)) return false;
    // For kBody the world is not looked at: phy_mass can be read while no world is current,
    // phy_speed cannot.
    if (needs != Needs::kBody && !Physics_CurrentWorld()) return false;
    const PhysicsVariableServices& services = Variable_PhysicsServices();
    // An empty get entry answers false, like a missing body; otherwise the service's own answer is
    // passed on. Filling out is left to the service.
    return services.get && services.get(variable, self, arrayIndex, out);
}

template <PhysicsVariable variable>
bool SetPhysics(CInstance* self, int, ScriptValue* value) {
    // The world is tested before the body, so an instance with neither gets the message about the
    // room. The contact variables have no setter in the table, so kWorld has no case here.
    if (NeedsOf(variable) == Needs::kBodyAndWorld && !Physics_CurrentWorld()) {
        RaiseError("Can not set any physics properties as physics has not been in this room.");
        return false;
    }
    // A null self ends here too, which is why the name lookup takes -1 instead of reading
    // objectIndex through it. For a kBody variable this is the first test that can refuse.
    if (!self || !self->physicsBody) {
        RaiseError("Can not set the physics property for object \"%s\", as physics have not been enabled for "
                   "this object.",
                   Object_GetName(self ? self->objectIndex : -1));
        return false;
    }
    // The value is converted after both tests, so a refused write does not look at it.
    const double number = Setter_Number(value);
    const PhysicsVariableServices& services = Variable_PhysicsServices();
    return services.set && services.set(variable, self, number);
}

using enum PhysicsVariable;
// Each constant instantiates its accessor for one enumerator, so the kind of test is fixed per
// variable while the body and the world are looked up on each access.
constexpr TGetVarRoutine GV_PhyRotation = GetPhysics<kRotation>;
constexpr TSetVarRoutine SV_PhyRotation = SetPhysics<kRotation>;
constexpr TGetVarRoutine GV_PhyPositionX = GetPhysics<kPositionX>;
constexpr TSetVarRoutine SV_PhyPositionX = SetPhysics<kPositionX>;
constexpr TGetVarRoutine GV_PhyPositionY = GetPhysics<kPositionY>;
constexpr TSetVarRoutine SV_PhyPositionY = SetPhysics<kPositionY>;
constexpr TGetVarRoutine GV_PhyAngularVelocity = GetPhysics<kAngularVelocity>;
constexpr TSetVarRoutine SV_PhyAngularVelocity = SetPhysics<kAngularVelocity>;
constexpr TGetVarRoutine GV_PhyLinearVelocityX = GetPhysics<kLinearVelocityX>;
constexpr TSetVarRoutine SV_PhyLinearVelocityX = SetPhysics<kLinearVelocityX>;
constexpr TGetVarRoutine GV_PhyLinearVelocityY = GetPhysics<kLinearVelocityY>;
constexpr TSetVarRoutine SV_PhyLinearVelocityY = SetPhysics<kLinearVelocityY>;
constexpr TGetVarRoutine GV_PhySpeedX = GetPhysics<kSpeedX>;
constexpr TSetVarRoutine SV_PhySpeedX = SetPhysics<kSpeedX>;
constexpr TGetVarRoutine GV_PhySpeedY = GetPhysics<kSpeedY>;
constexpr TSetVarRoutine SV_PhySpeedY = SetPhysics<kSpeedY>;
constexpr TGetVarRoutine GV_PhyAngularDamping = GetPhysics<kAngularDamping>;
constexpr TSetVarRoutine SV_PhyAngularDamping = SetPhysics<kAngularDamping>;
constexpr TGetVarRoutine GV_PhyLinearDamping = GetPhysics<kLinearDamping>;
constexpr TSetVarRoutine SV_PhyLinearDamping = SetPhysics<kLinearDamping>;
constexpr TGetVarRoutine GV_PhyBullet = GetPhysics<kBullet>;
constexpr TSetVarRoutine SV_PhyBullet = SetPhysics<kBullet>;
constexpr TGetVarRoutine GV_PhyFixedRotation = GetPhysics<kFixedRotation>;
constexpr TSetVarRoutine SV_PhyFixedRotation = SetPhysics<kFixedRotation>;
constexpr TGetVarRoutine GV_PhyActive = GetPhysics<kActive>;
constexpr TSetVarRoutine SV_PhyActive = SetPhysics<kActive>;
// From the mass down to the contact normals there are getters alone, and the rows of these
// variables carry nullptr as their setter.
constexpr TGetVarRoutine GV_PhyMass = GetPhysics<kMass>;
constexpr TGetVarRoutine GV_PhyInertia = GetPhysics<kInertia>;
constexpr TGetVarRoutine GV_PhyComX = GetPhysics<kComX>;
constexpr TGetVarRoutine GV_PhyComY = GetPhysics<kComY>;
constexpr TGetVarRoutine GV_PhySpeed = GetPhysics<kSpeed>;
constexpr TGetVarRoutine GV_PhyDynamic = GetPhysics<kDynamic>;
constexpr TGetVarRoutine GV_PhyKinematic = GetPhysics<kKinematic>;
constexpr TGetVarRoutine GV_PhySleeping = GetPhysics<kSleeping>;
constexpr TGetVarRoutine GV_PhyPositionXPrevious = GetPhysics<kPositionXPrevious>;
constexpr TGetVarRoutine GV_PhyPositionYPrevious = GetPhysics<kPositionYPrevious>;
constexpr TGetVarRoutine GV_PhyCollisionPoints = GetPhysics<kCollisionPoints>;
constexpr TGetVarRoutine GV_PhyCollisionX = GetPhysics<kCollisionX>;
constexpr TGetVarRoutine GV_PhyCollisionY = GetPhysics<kCollisionY>;
constexpr TGetVarRoutine GV_PhyColNormalX = GetPhysics<kColNormalX>;
constexpr TGetVarRoutine GV_PhyColNormalY = GetPhysics<kColNormalY>;

constexpr BuiltinVarRow kPhysicsVariables[] = {
    {"phy_rotation", GV_PhyRotation, SV_PhyRotation},
    {"phy_position_x", GV_PhyPositionX, SV_PhyPositionX},
    {"phy_position_y", GV_PhyPositionY, SV_PhyPositionY},
    {"phy_angular_velocity", GV_PhyAngularVelocity, SV_PhyAngularVelocity},
    {"phy_linear_velocity_x", GV_PhyLinearVelocityX, SV_PhyLinearVelocityX},
    {"phy_linear_velocity_y", GV_PhyLinearVelocityY, SV_PhyLinearVelocityY},
    {"phy_speed_x", GV_PhySpeedX, SV_PhySpeedX},
    {"phy_speed_y", GV_PhySpeedY, SV_PhySpeedY},
    {"phy_angular_damping", GV_PhyAngularDamping, SV_PhyAngularDamping},
    {"phy_linear_damping", GV_PhyLinearDamping, SV_PhyLinearDamping},
    {"phy_bullet", GV_PhyBullet, SV_PhyBullet},
    {"phy_fixed_rotation", GV_PhyFixedRotation, SV_PhyFixedRotation},
    {"phy_active", GV_PhyActive, SV_PhyActive},
    {"phy_mass", GV_PhyMass, nullptr},
    {"phy_inertia", GV_PhyInertia, nullptr},
    {"phy_com_x", GV_PhyComX, nullptr},
    {"phy_com_y", GV_PhyComY, nullptr},
    {"phy_speed", GV_PhySpeed, nullptr},
    {"phy_dynamic", GV_PhyDynamic, nullptr},
    {"phy_kinematic", GV_PhyKinematic, nullptr},
    {"phy_sleeping", GV_PhySleeping, nullptr},
    {"phy_position_xprevious", GV_PhyPositionXPrevious, nullptr},
    {"phy_position_yprevious", GV_PhyPositionYPrevious, nullptr},
    {"phy_collision_points", GV_PhyCollisionPoints, nullptr},
    {"phy_collision_x", GV_PhyCollisionX, nullptr},
    {"phy_collision_y", GV_PhyCollisionY, nullptr},
    {"phy_col_normal_x", GV_PhyColNormalX, nullptr},
    {"phy_col_normal_y", GV_PhyColNormalY, nullptr},
};
} // namespace

// The pair of functions is built on the first call and kept from then on. The reference is not
// const, so a caller can replace either entry; the accessors fetch the pair on each access, so a
// replacement takes effect with the next read or write.
PhysicsVariableServices& Variable_PhysicsServices() {
    static PhysicsVariableServices services{Physics_GetVariable, Physics_SetVariable};
    return services;
}

void Variable_AddPhysicsVariables() {
    Variable_BuiltIn_AddRows(kPhysicsVariables);
}

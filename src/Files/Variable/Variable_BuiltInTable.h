// The builtin-variable table as the runner fills it: the instance variables first (their ids lie
// below FirstGlobalVariableId), then the global, room, view, background and operating-system
// variables, each with its getter and, unless read-only, its setter.
#pragma once

class CInstance;
struct ScriptValue;

// Engine initialisation: a fresh table, the instance variables, then the global ones.
void Variable_BuiltIn_Init();
// The instance variables with the physics variables in their place.
void Variable_BuiltIn_InitInstance();
// Records FirstGlobalVariableId, then the global variables, last the operating-system ones.
void Variable_BuiltIn_InitGlobal();
// os_type, os_device, os_version, os_browser, browser_width and browser_height (read-only).
void InitOSVariables();

// The physics variables, in registration order.
enum class PhysicsVariable {
    kRotation,
    kPositionX,
    kPositionY,
    kAngularVelocity,
    kLinearVelocityX,
    kLinearVelocityY,
    kSpeedX,
    kSpeedY,
    kAngularDamping,
    kLinearDamping,
    kBullet,
    kFixedRotation,
    kActive,
    kMass,
    kInertia,
    kComX,
    kComY,
    kSpeed,
    kDynamic,
    kKinematic,
    kSleeping,
    kPositionXPrevious,
    kPositionYPrevious,
    kCollisionPoints,
    kCollisionX,
    kCollisionY,
    kColNormalX,
    kColNormalY,
};

// What the physics world answers for its variables. They are called only when the instance has a
// body and, for the variables that use the scale or the contacts, the room has a world; the setter
// receives the value's number. The physics world's own by default; unset, nothing is read and every
// write is refused.
struct PhysicsVariableServices {
    bool (*get)(PhysicsVariable variable, CInstance* instance, int arrayIndex, ScriptValue* out) = nullptr;
    bool (*set)(PhysicsVariable variable, CInstance* instance, double number) = nullptr;
};
PhysicsVariableServices& Variable_PhysicsServices();

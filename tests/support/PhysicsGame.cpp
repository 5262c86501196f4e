/*
 * Sets up the runner's builtins, loads a built game and drives its running room with physics. The
 * order of calls matters: Load comes first, then MakeWorld, which gives the room the world that
 * World() dereferences, then Spawn and Steps. Get, Set and Call reach the runner by builtin name,
 * and ErrorCount reads what the output console has collected.
 */
#include "support/PhysicsGame.h"

#include <cmath>

#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Run/Run_Start.h"
#include "Files/Run/Run_Step.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_BuiltInTable.h"
#include "Files/Variable/Variable_Main.h"
#include "support/BuiltinCall.h"

namespace tarn::test {

ObjectDef PhysicsCircle(std::string name, float radius, float density, std::vector<EventDef> events) {
    return ObjectDef{.name = std::move(name), .sprite = 0, .physics = 1, .shape = 0, .density = density,
                     .restitution = 0, .linearDamping = 0, .angularDamping = 0,
                     .shapePoints = {{0, 0, 0}, {radius, 0, 0}}, .events = std::move(events)};
}

// The parameters are half sizes, so w = 8 and h = 4 give a box 16 by 8, with corners from (-8, -4)
// to (8, 4) listed in order round the edge.
ObjectDef PhysicsBox(std::string name, float w, float h, float density, std::vector<EventDef> events) {
    return ObjectDef{.name = std::move(name), .sprite = 0, .physics = 1, .shape = 1, .density = density,
                     .restitution = 0, .linearDamping = 0, .angularDamping = 0,
                     .shapePoints = {{-w, -h, 0}, {w, -h, 0}, {w, h, 0}, {-w, h, 0}}, .events = std::move(events)};
}

PhysicsGame::PhysicsGame() {
    Function_Free();
    Variable_BuiltIn_Init();
    Physics_InstallAssertHandler();
    // The hook has to be in place before Load, which brings up the game with the builtins.
    game_.Game().Services().initTslFunctions = InitTSLFunctions;
}

PhysicsGame::~PhysicsGame() {
    Function_Free();
}

bool PhysicsGame::Load(std::vector<uint8_t> data) {
    return game_.Load(std::move(data));
}

CPhysicsWorld& PhysicsGame::MakeWorld(float scale, int roomSpeed) {
    // The room and its world get the same speed, so one game step and one world update cover the
    // same time.
    Room().speed = roomSpeed;
    Room().physicsWorld = MakeMem<CPhysicsWorld>(scale, roomSpeed);
    return World();
}

CInstance* PhysicsGame::Spawn(int objectIndex, float x, float y) {
    CInstance* instance = game_.World().Spawn(objectIndex);
    // The position is set before the body is made, because CreatePhysicsBody is given only the
    // room and has to take the place from the instance.
    instance->SetPosition(x, y);
    instance->CreatePhysicsBody(&Room());
    return instance;
}

void PhysicsGame::Steps(int count) {
    for (int i = 0; i < count; ++i)
        DoStep();
}

double PhysicsGame::Get(CInstance* instance, const char* name, int index) const {
    ScriptValue out = MakeUndefined();
    // NaN stands both for a failed read and for a value that is not a real. It compares unequal to
    // everything, so an equality check in a test cannot pass by accident.
    if (!Variable_GetValue(instance, Variable_BuiltIn_Find(name), index, &out)) return std::nan("");
    return out.Kind() == VALUE_REAL ? out.real : std::nan("");
}

bool PhysicsGame::Set(CInstance* instance, const char* name, double value) {
    ScriptValue number = MakeReal(value);
    return Variable_SetValue(instance, Variable_BuiltIn_Find(name), kNoIndex, &number);
}

double PhysicsGame::Call(const char* name, std::initializer_list<double> arguments, CInstance* self) {
    const ScriptValue result = CallBuiltinReals(name, arguments, self);
    return result.Kind() == VALUE_REAL ? result.real : std::nan("");
}

int PhysicsGame::ErrorCount() {
    const std::string output = OutputText();
    int count = 0;
    // Counts each occurrence of the report's prefix in the whole console text, so the number is a
    // running total; a test that wants new errors compares two counts.
    for (size_t at = output.find("ERROR!!! :: "); at != std::string::npos; at = output.find("ERROR!!! :: ", at + 1))
        ++count;
    return count;
}

b2Body* PhysicsGame::BodyOf(const CInstance* instance) {
    return instance && instance->physicsBody ? instance->physicsBody->body : nullptr;
}

} // namespace tarn::test

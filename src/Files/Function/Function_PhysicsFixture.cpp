// The fixture builtins: making and shaping fixtures (sizes in pixels, through the current world's
// scale), binding them to instances, and the materials of bound fixtures.
#include <cmath>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_PhysicsBuiltins.h"
#include "Files/Object/Object_Iterator.h"
#include "Files/Physics/PhysicsFixture_Class.h"
#include "Files/Physics/PhysicsObject_Class.h"
#include "Files/Physics/PhysicsWorld_Class.h"
#include "Files/Physics/Physics_Main.h"
#include "Files/Run/Run_Instances.h"

namespace {
// AddPoint answers only true or false, so this one text lists the conditions together instead of
// telling which of them failed.
constexpr const char* kBadPoint =
    "The fixture must be a polygon shape, convex, ordered clockwise and have no more than 8 points";

// Takes the fixture id from argument 0, so it fits only builtins that have the id first. A null
// return means the refusal is already reported and the caller just stops.
CPhysicsFixture* FixtureOrRefuse(const ScriptValue* args) {
    CPhysicsFixture* fixture = PhysicsFixture_Find(GetArgInt32(args, 0));
    if (!fixture) Physics_Refuse(kPhysicsNoFixture);
    return fixture;
}

// Callers pass values already multiplied by the world's scale, since the product can overflow
// where the argument did not: 3e38 with a scale of 2 is infinite as a float. The first infinite or
// NaN value ends the check with a report.
bool Finite(std::initializer_list<float> values) {
    for (const float value : values)
        if (!std::isfinite(value)) return Physics_Check(false, L"A fixture's size must be finite");
    return true;
}

// A setter of one definition field from the second argument.
template <typename Read, typename Store>
void SetField(const ScriptValue* args, Read read, Store store) {
    // The type of the value follows from the reader passed in, such as GetArgBool or GetArgFloat.
    // The argument is read before the fixture is looked up, so it is converted even when the id is
    // unknown.
    const auto value = read(args, 1);
    if (CPhysicsFixture* fixture = FixtureOrRefuse(args)) store(*fixture, value);
}

// Every live instance the target names, with the calling instance as self and other.
template <typename Visit>
void ForEachTarget(CInstance* self, int target, Visit&& visit) {
    // Instances that are not live are stepped over, so a target may match something and still
    // cause no visit. Callers set their default result beforehand for that case.
    CInstanceIterator walk;
    for (CInstance* instance = walk.Begin(target, self, self, false); instance; instance = walk.Next())
        if (instance->IsLive()) visit(instance);
}

// The shared body of both bind builtins. The result stays -1 when the fixture or the world is
// missing or when no live instance matches the target.
void Bind(ScriptValue& result, CInstance* self, const ScriptValue* args, float ox, float oy) {
    result = MakeReal(-1);
    const int target = GetArgInt32(args, 1);
    CPhysicsFixture* fixture = FixtureOrRefuse(args);
    if (!fixture) return;
    // Looked up only after the fixture is found, so a failing call reports one refusal and not
    // two.
    CPhysicsWorld* world = Physics_WorldOrRefuse(kPhysicsNoBindWorld);
    if (!world) return;
    ForEachTarget(self, target, [&](CInstance* instance) {
        // Each visit overwrites the result, so with several targets the script gets the value of
        // the last one: bindings that return 7, 8 and 9 leave 9. The same definition is used for
        // all of them.
        result = MakeReal(world->BindFixture(*fixture, instance, ox, oy));
    });
}

// A material of a bound fixture on the calling instance: -1 without a body.
template <float (CPhysicsObject::*Get)(int) const>
void GetMaterial(ScriptValue& result, CInstance* self, const ScriptValue* args) {
    result = MakeReal(-1);
    // The id goes directly to the body's getter and is not looked up among the fixture
    // definitions. The getter is a template argument, so the three builtins differ only in the
    // method they name.
    const int id = GetArgInt32(args, 0);
    if (CPhysicsObject* object = Physics_BodyOrRefuse(self)) result = MakeReal((object->*Get)(id));
}

// The counterpart of GetMaterial for writing. The result is 0 with or without a body, so only the
// reported refusal tells the two apart.
template <void (CPhysicsObject::*Set)(int, float)>
void SetMaterial(ScriptValue& result, CInstance* self, const ScriptValue* args) {
    result = MakeReal(0);
    const int id = GetArgInt32(args, 0);
    const float value = GetArgFloat(args, 1);
    if (CPhysicsObject* object = Physics_BodyOrRefuse(self)) (object->*Set)(id, value);
}
} // namespace

PHYSICS_BUILTIN(F_PhysicsFixtureCreate) {
    // The script receives the id, not the fixture itself. Later calls pass it back and
    // PhysicsFixture_Find turns it into the definition again.
    result = MakeReal(PhysicsFixture_Create()->id);
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetKinematic) {
    // There is no value argument: the call can only turn the flag on.
    if (CPhysicsFixture* fixture = FixtureOrRefuse(args)) fixture->kinematic = true;
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetAwake) {
    SetField(args, GetArgBool, [](CPhysicsFixture& f, bool v) { f.awake = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetDensity) {
    SetField(args, GetArgFloat, [](CPhysicsFixture& f, float v) { f.density = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetRestitution) {
    SetField(args, GetArgFloat, [](CPhysicsFixture& f, float v) { f.restitution = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetFriction) {
    SetField(args, GetArgFloat, [](CPhysicsFixture& f, float v) { f.friction = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetCollisionGroup) {
    // The group is kept in 16 bits, so values from -32768 to 32767 arrive unchanged, while 40000
    // becomes -25536.
    SetField(args, GetArgInt32, [](CPhysicsFixture& f, int32_t v) { f.group = static_cast<int16_t>(v); });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetSensor) {
    SetField(args, GetArgBool, [](CPhysicsFixture& f, bool v) { f.sensor = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetLinearDamping) {
    SetField(args, GetArgFloat, [](CPhysicsFixture& f, float v) { f.linearDamping = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetAngularDamping) {
    SetField(args, GetArgFloat, [](CPhysicsFixture& f, float v) { f.angularDamping = v; });
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetCircleShape) {
    const float radius = GetArgFloat(args, 1);
    CPhysicsFixture* fixture = FixtureOrRefuse(args);
    // The world is asked for only when the fixture exists, which keeps a call to one refusal. A
    // non-null world therefore also means a non-null fixture on the next line.
    const CPhysicsWorld* world = fixture ? Physics_WorldOrRefuse() : nullptr;
    // The definition receives the scaled size: a radius of 32 pixels with a scale of 0.1 is stored
    // as 3.2. The scale is the one of the room that is current during this call.
    if (world && Finite({radius * world->scale})) fixture->SetCircleShape(radius * world->scale);
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetBoxShape) {
    const float w = GetArgFloat(args, 1);
    const float h = GetArgFloat(args, 2);
    CPhysicsFixture* fixture = FixtureOrRefuse(args);
    const CPhysicsWorld* world = fixture ? Physics_WorldOrRefuse() : nullptr;
    // Both sides are checked before either is stored, so a bad height leaves the previous shape in
    // place.
    if (world && Finite({w * world->scale, h * world->scale}))
        fixture->SetBoxShape(w * world->scale, h * world->scale);
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetEdgeShape) {
    const float x1 = GetArgFloat(args, 1);
    const float y1 = GetArgFloat(args, 2);
    const float x2 = GetArgFloat(args, 3);
    const float y2 = GetArgFloat(args, 4);
    CPhysicsFixture* fixture = FixtureOrRefuse(args);
    const CPhysicsWorld* world = fixture ? Physics_WorldOrRefuse() : nullptr;
    // Covers a missing fixture as well as a missing world, since the world is null in both cases.
    if (!world) return;
    const float s = world->scale;
    if (Finite({x1 * s, y1 * s, x2 * s, y2 * s})) fixture->SetEdgeShape(x1 * s, y1 * s, x2 * s, y2 * s);
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetPolygonShape) {
    if (CPhysicsFixture* fixture = FixtureOrRefuse(args)) fixture->SetPolygonShape();
}

PHYSICS_BUILTIN(F_PhysicsFixtureSetChainShape) {
    // SetField also fits a setter that is a method: the flag from argument 1 is handed to
    // SetChainShape instead of being stored in a field.
    SetField(args, GetArgBool, [](CPhysicsFixture& f, bool loop) { f.SetChainShape(loop); });
}

PHYSICS_BUILTIN(F_PhysicsFixtureAddPoint) {
    const float x = GetArgFloat(args, 1);
    const float y = GetArgFloat(args, 2);
    CPhysicsFixture* fixture = FixtureOrRefuse(args);
    const CPhysicsWorld* world = fixture ? Physics_WorldOrRefuse() : nullptr;
    // Points come one per call, each scaled on its own. Without a world the point is not offered
    // to the fixture, and kBadPoint is reported only for one that was offered and turned down.
    if (world && !fixture->AddPoint(x * world->scale, y * world->scale)) Physics_Refuse(kBadPoint);
}

PHYSICS_BUILTIN(F_PhysicsFixtureBind) {
    Bind(result, self, args, 0, 0);
}

PHYSICS_BUILTIN(F_PhysicsFixtureBindExt) {
    // The offsets go to BindFixture as the script gave them, without the scaling that shape sizes
    // get in this file.
    Bind(result, self, args, GetArgFloat(args, 2), GetArgFloat(args, 3));
}

PHYSICS_BUILTIN(F_PhysicsFixtureDelete) {
    // There is no lookup or refusal at this level: the id goes to PhysicsFixture_Delete whether or
    // not it names a fixture.
    PhysicsFixture_Delete(GetArgInt32(args, 0));
}

PHYSICS_BUILTIN(F_PhysicsRemoveFixture) {
    result = MakeReal(-1);
    const int target = GetArgInt32(args, 0);
    const int id = GetArgInt32(args, 1);
    // The world is only tested for presence. The removal itself goes through the body of each
    // instance.
    if (!Physics_WorldOrRefuse(kPhysicsNoBindWorld)) return;
    ForEachTarget(self, target, [&result, id](CInstance* instance) {
        // Instances without a body leave the result alone, so -1 means that no body was reached.
        // Otherwise the last body decides: a removal that succeeds on the first and fails on the
        // second gives 0.
        if (instance->physicsBody) result = MakeReal(instance->physicsBody->RemoveFixture(id) ? 1 : 0);
    });
}

PHYSICS_BUILTIN(F_PhysicsGetFriction) {
    GetMaterial<&CPhysicsObject::GetFriction>(result, self, args);
}

PHYSICS_BUILTIN(F_PhysicsGetDensity) {
    GetMaterial<&CPhysicsObject::GetDensity>(result, self, args);
}

PHYSICS_BUILTIN(F_PhysicsGetRestitution) {
    GetMaterial<&CPhysicsObject::GetRestitution>(result, self, args);
}

PHYSICS_BUILTIN(F_PhysicsSetFriction) {
    SetMaterial<&CPhysicsObject::SetFriction>(result, self, args);
}

PHYSICS_BUILTIN(F_PhysicsSetDensity) {
    SetMaterial<&CPhysicsObject::SetDensity>(result, self, args);
}

PHYSICS_BUILTIN(F_PhysicsSetRestitution) {
    SetMaterial<&CPhysicsObject::SetRestitution>(result, self, args);
}

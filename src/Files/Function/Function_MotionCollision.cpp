// The collision and instance-query builtins: each answers an instance id, or -4 (noone) when it
// finds none.
#include "Files/Code/Code_Arguments.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_Motion.h"
#include "Files/Function/Function_MotionBuiltins.h"

namespace {
// Gives the id even with the script-object runtime on; in this file only F_InstanceFind goes
// through Game_InstanceResult, which can answer the instance itself.
ScriptValue IdOf(const CInstance* instance) {
    return MakeReal(instance ? instance->id : kTargetNoone);
}

// The four shape arguments, the target, precise and not me of the collision_ builtins.
struct ShapeQuery {
    // Two corners for the rectangle and the ellipse, two end points for the line, kept in the
    // order given and not sorted here.
    float x1, y1, x2, y2;
    int target;
    bool precise;
    bool notMe;
};
// Reads arguments 0 to 3 as the shape, 4 as the target, 5 as precise and 6 as not me. The point
// and circle builtins have fewer shape arguments, so their later positions shift and they read
// their own.
ShapeQuery ReadShape(const ScriptValue* args) {
    const float x1 = GetArgFloat(args, 0);
    const float y1 = GetArgFloat(args, 1);
    const float x2 = GetArgFloat(args, 2);
    const float y2 = GetArgFloat(args, 3);
    const int target = GetArgInt32(args, 4);
    const bool precise = GetArgBool(args, 5);
    return ShapeQuery{x1, y1, x2, y2, target, precise, GetArgBool(args, 6)};
}

// The point, target forms: (x, y, target).
template <CInstance* (*Query)(float, float, int)>
void PointQuery(ScriptValue& result, const ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // The query is a template argument, fixed when compiled. It receives the target number as
    // passed, with neither self nor other.
    result = IdOf(Query(x, y, GetArgInt32(args, 2)));
}
} // namespace

// Asks for targets only until the first one turns up: the callback notes it and returns false,
// which ends the walk. No call of the callback means false.
bool Instance_Exists(CInstance* self, CInstance* other, int target) {
    bool found = false;
    Collision_ForEachTarget(target, self, other, [&found](CInstance*) {
        found = true;
        return false;
    });
    return found;
}

int Instance_Number(CInstance* self, CInstance* other, int target) {
    // These two are settled here, because Command_InstanceNumber receives no self or other to
    // resolve them with. Each names at most one instance, so the count is 1 when it is live and 0
    // when it is null or not live.
    if (target == kTargetSelf || target == kTargetOther) {
        const CInstance* instance = target == kTargetSelf ? self : other;
        return instance && instance->IsLive() ? 1 : 0;
    }
    return Command_InstanceNumber(target);
}

void F_CollisionPoint(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int target = GetArgInt32(args, 2);
    const bool precise = GetArgBool(args, 3);
    // Self goes along because the not me flag needs to know which instance to leave out.
    result = IdOf(Command_CollisionPoint(self, x, y, target, precise, GetArgBool(args, 4)));
}

void F_CollisionRectangle(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const ShapeQuery q = ReadShape(args);
    result = IdOf(Command_CollisionRectangle(self, q.x1, q.y1, q.x2, q.y2, q.target, q.precise, q.notMe));
}

void F_CollisionCircle(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const float r = GetArgFloat(args, 2);
    const int target = GetArgInt32(args, 3);
    const bool precise = GetArgBool(args, 4);
    const bool notMe = GetArgBool(args, 5);
    // A circle is asked as an ellipse given by its bounding box: centre 100, 50 and radius 20
    // become the corners 80, 30 and 120, 70.
    result = IdOf(Command_CollisionEllipse(self, x - r, y - r, x + r, y + r, target, precise, notMe));
}

void F_CollisionEllipse(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const ShapeQuery q = ReadShape(args);
    result = IdOf(Command_CollisionEllipse(self, q.x1, q.y1, q.x2, q.y2, q.target, q.precise, q.notMe));
}

void F_CollisionLine(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const ShapeQuery q = ReadShape(args);
    result = IdOf(Command_CollisionLine(self, q.x1, q.y1, q.x2, q.y2, q.target, q.precise, q.notMe));
}

// With the script-object runtime on, the instance itself as an object value (null for none).
void F_InstanceFind(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    const int target = GetArgInt32(args, 0);
    const int n = GetArgInt32(args, 1);
    // Starts one below the first index because the callback raises it before comparing.
    int counter = -1;
    CInstance* found = nullptr;
    Collision_ForEachTarget(target, self, other, [&](CInstance* instance) {
        // With n 2 the counter passes 0 and 1, and the third instance is taken. A negative n never
        // equals the counter, so the walk runs to its end and finds none.
        if (++counter != n) return true;
        found = instance;
        return false;
    });
    // When nothing is found, this gives a null object value with the script-object runtime and -4
    // without it.
    result = Game_InstanceResult(found, kTargetNoone);
}

// Wraps the direct entry and turns its answer into 1 or 0, so scripts and compiled code share one
// rule.
void F_InstanceExists(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    result = MakeReal(Instance_Exists(self, other, GetArgInt32(args, 0)) ? 1 : 0);
}

void F_InstanceNumber(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    result = MakeReal(Instance_Number(self, other, GetArgInt32(args, 0)));
}

void F_InstancePosition(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    // Only the command differs between this builtin and the nearest and furthest ones; argument
    // order and the noone answer come from PointQuery.
    PointQuery<Command_InstancePosition>(result, args);
}

void F_InstanceNearest(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    PointQuery<Command_InstanceNearest>(result, args);
}

void F_InstanceFurthest(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    PointQuery<Command_InstanceFurthest>(result, args);
}

void F_InstancePlace(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    const int target = GetArgInt32(args, 2);
    // Without a self the query is skipped and the answer is -4, so result is always written.
    result = IdOf(self ? Command_InstancePlace(self, x, y, target) : nullptr);
}

void F_PositionEmpty(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // Empty is the inverse of a meeting with any instance, hence the swapped 0 and 1.
    result = MakeReal(Command_PositionMeeting(x, y, kTargetAll) ? 0 : 1);
}

void F_PositionMeeting(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // Self and other are passed on for the target, and the answer is a boolean value, not the real
    // that F_PositionEmpty gives.
    result = MakeBool(Collision_PositionMeeting(self, other, x, y, GetArgInt32(args, 2)));
}

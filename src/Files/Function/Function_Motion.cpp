// The motion builtins: free places, contact, outside and bounce moves, snapping and wrapping, the
// velocity, distances and path following of self. Without a self instance they do nothing.
#include "Files/Code/Code_Arguments.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_MotionBuiltins.h"
#include "Files/Motion/Motion_Move.h"

namespace {
// Truth values leave these builtins as the reals 1 and 0, not as a boolean kind.
ScriptValue Flag(bool b) {
    return MakeReal(b ? 1 : 0);
}
} // namespace

void F_MoveRandom(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Motion_MoveRandom(self, GetArgInt32(args, 0), GetArgInt32(args, 1));
}

void F_PlaceFree(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    // With no self, result is not written, so it keeps whatever it held on entry.
    if (self) result = Flag(Command_PlaceFree(self, GetArgFloat(args, 0), GetArgFloat(args, 1)));
}

void F_PlaceEmpty(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) result = Flag(Command_PlaceEmpty(self, GetArgFloat(args, 0), GetArgFloat(args, 1)));
}

// Unlike F_PlaceFree, this one writes a result in every case: with no self, or with a target that
// resolves to noone, the answer is 0.
void F_PlaceMeeting(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    const float x = GetArgFloat(args, 0);
    const float y = GetArgFloat(args, 1);
    // The target is resolved against self and other first, because Command_PlaceMeeting is given
    // self but not other.
    const int target = Collision_TargetId(GetArgInt32(args, 2), self, other);
    // The tests run left to right, so the command is not reached with a null self or a noone
    // target.
    result = Flag(self && target != kTargetNoone && Command_PlaceMeeting(self, target, x, y));
}

void F_PlaceSnapped(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    // The position is read as reals here, while the place tests above read it as floats.
    if (self) result = Flag(Motion_PlaceSnapped(*self, GetArgReal(args, 0), GetArgReal(args, 1)));
}

void F_MoveSnap(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveSnap(self, GetArgFloat(args, 0), GetArgFloat(args, 1));
}

void F_MoveTowardsPoint(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self)
        Command_MoveTowardsPoint(self, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgFloat(args, 2));
}

void F_MoveContact(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (!self) return;
    const float direction = GetArgFloat(args, 0);
    // The place tested is where self already stands. If it is free, self moves on in the direction
    // until contact; if not, it is first in need of a way out and moves outside along the same
    // direction. The -1 fills the slot that F_MoveContactSolid takes from its second argument.
    if (Command_PlaceFree(self, self->x, self->y))
        Command_MoveContact(self, direction, -1, false);
    else
        Command_MoveOutside(self, direction, -1, false);
}

// The solid and all forms share one command and differ only in the last flag: false here, true in
// F_MoveContactAll. The outside and bounce pairs below work the same way.
void F_MoveContactSolid(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveContact(self, GetArgFloat(args, 0), GetArgFloat(args, 1), false);
}

void F_MoveContactAll(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveContact(self, GetArgFloat(args, 0), GetArgFloat(args, 1), true);
}

void F_MoveOutsideSolid(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveOutside(self, GetArgFloat(args, 0), GetArgFloat(args, 1), false);
}

void F_MoveOutsideAll(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveOutside(self, GetArgFloat(args, 0), GetArgFloat(args, 1), true);
}

void F_MoveBounce(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveBounce(self, GetArgBool(args, 0), false);
}

void F_MoveBounceAll(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Command_MoveBounce(self, GetArgBool(args, 0), true);
}

void F_MoveWrap(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) Motion_MoveWrapMargin(self, GetArgBool(args, 0), GetArgBool(args, 1), GetArgFloat(args, 2));
}

// Replaces both the direction and the speed of self; F_MotionAdd takes the same two arguments but
// adds to the motion.
void F_MotionSet(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (!self) return;
    self->SetDirection(GetArgFloat(args, 0));
    self->SetSpeed(GetArgFloat(args, 1));
}

void F_MotionAdd(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) self->AddMotion(GetArgFloat(args, 0), GetArgFloat(args, 1));
}

void F_DistanceToPoint(ScriptValue& result, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (self) result = MakeReal(Motion_DistanceToPoint(self, GetArgReal(args, 0), GetArgReal(args, 1)));
}

void F_DistanceToObject(ScriptValue& result, CInstance* self, CInstance* other, int, ScriptValue* args) {
    if (!self) return;
    // This start value is also the answer when the target matches no instance.
    float nearest = kFarDistance;
    Collision_ForEachTarget(GetArgInt32(args, 0), self, other, [&](CInstance* instance) {
        const float d = Instance_BoxDistance(instance, self);
        // Keeps the smallest box distance seen so far: distances of 40, 12 and 30 leave 12.
        if (d <= nearest) nearest = d;
        // True keeps the walk going, as every match must be measured; false would end it.
        return true;
    });
    result = MakeReal(nearest);
}

void F_PathStart(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue* args) {
    if (!self) return;
    const int path = GetArgInt32(args, 0);
    const float speed = GetArgFloat(args, 1);
    const int endAction = GetArgInt32(args, 2);
    const bool absolute = GetArgBool(args, 3);
    // Scripts pass an absolute flag but StartPath takes the opposite, so absolute 1 is handed on
    // as false. The 1 and 0 before it are fixed here and cannot be set by the script.
    self->StartPath(path, speed, 1, 0, !absolute, endAction);
}

void F_PathEnd(ScriptValue&, CInstance* self, CInstance*, int, ScriptValue*) {
    // Ending a path is a start with path index -1 and speed 0, so both builtins go through
    // StartPath.
    if (self) self->StartPath(-1, 0, 1, 0, false, 0);
}

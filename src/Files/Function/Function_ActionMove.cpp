// The movement actions: motion, jumps, snapping, wrapping, contact and bounce moves, paths and the
// planners' steps. Every action works on self and does nothing without it.
#include <cstring>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/Motion/Motion_Move.h"
#include "Files/Motion/Motion_Planner.h"

namespace {
// The directions of action_move's nine positions: the 3 x 3 grid from the bottom row up; the
// middle (4) is the stop.
constexpr float kGridDirection[9] = {225, 270, 315, 180, 0, 0, 135, 90, 45};
// Index of the middle position. Its 0 in the table above is just a filler, since the stop is
// handled before the table is read.
constexpr int kGridStop = 4;
// Handed to Motion_MoveRandom as its limit on tries.
constexpr int kMoveRandomTries = 99;

// action_move_to on arguments of any kinds.
[[gnu::noinline]] void MoveToPoint(CInstance& self, const ScriptValue* args) {
    // The readers handle arguments that the quick path of F_ActionMoveTo turns away. Kept out of
    // line so that the common path stays small.
    self.SetPosition(Action_RelativeX(self, GetArgFloat(args, 0)),
                     Action_RelativeY(self, GetArgFloat(args, 1)));
}
} // namespace

ACTION_BUILTIN(F_ActionMove) {
    if (!self) return;
    const ArgumentText text(args, 0);
    const char* directions = text.Get();
    // One character per grid position, where '1' allows a direction and any other character rules
    // it out. Null text and any other length are refused before self changes.
    if (!directions || std::strlen(directions) != 9) {
        ShowRuntimeError("Wrong argument to action_move().", false);
        return;
    }
    // With no direction allowed the speed stays as it is too. The check also ensures that the
    // drawing loop below can end.
    if (!std::strchr(directions, '1')) return;
    // The relative speed is worked out once, before the direction is drawn.
    self->SetSpeed(Action_Relative(GetArgFloat(args, 1), self->speed));
    int at;
    do
        at = Random_Int(9);
    while (directions[at] != '1');
    // The stop overrides the speed set above, even a relative one. The text 000010000 therefore
    // always stops self, while 100000001 picks 225 or 45 degrees with equal chance.
    if (at == kGridStop) {
        self->SetDirection(0);
        self->SetSpeed(0);
    } else {
        self->SetDirection(kGridDirection[at]);
    }
}

ACTION_BUILTIN(F_ActionSetMotion) {
    if (!self) return;
    const float direction = GetArgFloat(args, 0);
    const float speed = GetArgFloat(args, 1);
    // Relative motion goes to AddMotion as a direction and speed pair; the two are not added to
    // self's values one by one.
    if (Event_ArgumentRelative()) {
        self->AddMotion(direction, speed);
        return;
    }
    self->SetDirection(direction);
    self->SetSpeed(speed);
}

ACTION_BUILTIN(F_ActionSetHSpeed) {
    if (self) self->SetHSpeed(Action_Relative(GetArgFloat(args, 0), self->hspeed));
}

ACTION_BUILTIN(F_ActionSetVSpeed) {
    if (self) self->SetVSpeed(Action_Relative(GetArgFloat(args, 0), self->vspeed));
}

ACTION_BUILTIN(F_ActionSetGravity) {
    if (!self) return;
    // The sum is stored without wrapping: 270 plus a relative 90 gives 360, not 0.
    self->gravityDirection = Action_Relative(GetArgFloat(args, 0), self->gravityDirection);
    self->gravity = Action_Relative(GetArgFloat(args, 1), self->gravity);
}

ACTION_BUILTIN(F_ActionSetFriction) {
    if (self) self->friction = Action_Relative(GetArgFloat(args, 0), self->friction);
}

ACTION_BUILTIN(F_ActionMovePoint) {
    if (!self) return;
    // The target follows the relative rule but the speed does not.
    Command_MoveTowardsPoint(self, Action_RelativeX(*self, GetArgFloat(args, 0)),
                             Action_RelativeY(*self, GetArgFloat(args, 1)), GetArgFloat(args, 2));
}

// Two finite plain reals, the common point, are read here without a call (the readers take them as
// they are); the difference of a NaN or an infinity with itself is NaN.
ACTION_BUILTIN(F_ActionMoveTo) {
    if (!self) return;
    // Read before the kinds are known; nothing is computed from them unless the kind test on the
    // next line passes.
    const double x = args[0].real, y = args[1].real;
    // Both kinds are checked with one comparison, and || keeps the arithmetic from running when it
    // fails. For finite values each difference is exactly 0, so the sum is too.
    if ((args[0].kind | args[1].kind) != VALUE_REAL || (x - x) + (y - y) != 0.0) [[unlikely]]
        return MoveToPoint(*self, args);
    self->SetPosition(Action_RelativeX(*self, static_cast<float>(x)),
                      Action_RelativeY(*self, static_cast<float>(y)));
}

ACTION_BUILTIN(F_ActionMoveStart) {
    // Goes back to the stored start position whatever the relative flag says.
    if (self) self->SetPosition(self->xStart, self->yStart);
}

ACTION_BUILTIN(F_ActionMoveRandom) {
    if (self) Motion_MoveRandom(self, GetArgInt32(args, 0), GetArgInt32(args, 1), kMoveRandomTries, true);
}

ACTION_BUILTIN(F_ActionSnap) {
    if (self) Command_MoveSnap(self, GetArgFloat(args, 0), GetArgFloat(args, 1));
}

ACTION_BUILTIN(F_ActionWrap) {
    if (!self) return;
    const int direction = GetArgInt32(args, 0);
    // For example, 2 sets both flags and 1 only the second. A value outside 0 to 2 still makes the
    // call, with both flags false.
    Command_MoveWrap(self, direction == 0 || direction == 2, direction == 1 || direction == 2);
}

ACTION_BUILTIN(F_ActionReverseXDir) {
    // Negates one component through its setter; vspeed is not passed or changed here.
    if (self) self->SetHSpeed(-self->hspeed);
}

ACTION_BUILTIN(F_ActionReverseYDir) {
    if (self) self->SetVSpeed(-self->vspeed);
}

ACTION_BUILTIN(F_ActionMoveContact) {
    if (self) Command_MoveContact(self, GetArgFloat(args, 0), GetArgFloat(args, 1), GetArgBool(args, 2));
}

ACTION_BUILTIN(F_ActionBounce) {
    if (self) Command_MoveBounce(self, GetArgBool(args, 0), GetArgBool(args, 1));
}

ACTION_BUILTIN(F_ActionPath) {
    // The arguments are reordered: the end action, argument 2, goes last, and argument 3 goes
    // before it negated.
    if (self) self->StartPath(GetArgInt32(args, 0), GetArgFloat(args, 1), 1, 0, !GetArgBool(args, 3), GetArgInt32(args, 2));
}

ACTION_BUILTIN(F_ActionPathEnd) {
    // Ends a path by starting path -1 at speed 0, so there is no separate call for stopping.
    if (self) self->StartPath(-1, 0, 1, 0, false, 0);
}

ACTION_BUILTIN(F_ActionPathPosition) {
    // From 0.25, a relative 0.5 asks for position 0.75.
    if (self) self->SetPathPosition(Action_Relative(GetArgFloat(args, 0), self->pathPosition));
}

ACTION_BUILTIN(F_ActionPathSpeed) {
    if (self) self->SetPathSpeed(Action_Relative(GetArgFloat(args, 0), self->pathSpeed));
}

ACTION_BUILTIN(F_ActionLinearStep) {
    if (!self) return;
    // The target point is relative, but the step length in argument 2 is not. kTargetAll is fixed
    // here, so the action can't narrow the targets to one object.
    Motion_LinearStep(self, Action_RelativeX(*self, GetArgFloat(args, 0)), Action_RelativeY(*self, GetArgFloat(args, 1)),
                      GetArgFloat(args, 2), kTargetAll, GetArgBool(args, 3));
}

ACTION_BUILTIN(F_ActionPotentialStep) {
    if (!self) return;
    // The last flag is tested as above 0 here, while the linear step reads it with GetArgBool.
    Motion_PotentialStep(self, Action_RelativeX(*self, GetArgFloat(args, 0)), Action_RelativeY(*self, GetArgFloat(args, 1)),
                         GetArgFloat(args, 2), kTargetAll, GetArgReal(args, 3) > 0);
}

// The relative flag, the question actions on places, counts, dice, the mouse, the grid and values,
// and running a script.
#include <cmath>

#include "Files/Base/Random.h"
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Collision/Collision_Query.h"
#include "Files/Function/Function_ActionBuiltins.h"
#include "Files/IO/IO_Main.h"
#include "Files/Motion/Motion_Move.h"
#include "Files/Script/Script_Main.h"

namespace {
constexpr int kScriptArguments = 5;

// Whether self placed at the (relative) point of the first two arguments meets nothing: no
// instance at all with a non-zero third argument, else no solid one.
bool PlaceEmpty(CInstance& self, ScriptValue* args) {
    const float x = Action_RelativeX(self, GetArgFloat(args, 0));
    const float y = Action_RelativeY(self, GetArgFloat(args, 1));
    return GetArgReal(args, 2) != 0 ? Command_PlaceEmpty(&self, x, y) : Command_PlaceFree(&self, x, y);
}

// round(sides x 1000) when it is a count a random draw can take; 0 otherwise.
int DiceFaces(double sides) {
    const double faces = std::round(sides * 1000);
    return faces >= 1 && faces <= 2147483647.0 ? static_cast<int>(faces) : 0;
}

bool IsRealOrBool(const ScriptValue& v) {
    return v.Kind() == VALUE_REAL || v.Kind() == VALUE_BOOL;
}
// CompareValues within the math epsilon; two reals or bools (the common question) compared here,
// by its rule for them: 0 within the tolerance, else the sign of the difference (a NaN difference
// counts as greater).
int VariableOrder(const ScriptValue& a, const ScriptValue& b) {
    const double tolerance = Math_GetEpsilon();
    if (!IsRealOrBool(a) || !IsRealOrBool(b)) return CompareValues(a, b, tolerance);
    const double d = a.real - b.real;
    if (tolerance >= std::fabs(d)) return 0;
    return d < 0 ? -1 : 1;
}
} // namespace

ACTION_BUILTIN(F_ActionSetRelative) {
    Event_ArgumentRelative() = GetArgBool(args, 0);
}

ACTION_BUILTIN(F_ActionIf) {
    result = RetainValue(args[0]);
}

ACTION_BUILTIN(F_ActionIfEmpty) {
    if (self) result = Action_Answer(PlaceEmpty(*self, args));
}

ACTION_BUILTIN(F_ActionIfCollision) {
    if (self) result = Action_Answer(!PlaceEmpty(*self, args));
}

ACTION_BUILTIN(F_ActionIfObject) {
    if (!self) return;
    result = Action_Answer(Command_PlaceMeeting(self, GetArgInt32(args, 0), Action_RelativeX(*self, GetArgFloat(args, 1)),
                                                Action_RelativeY(*self, GetArgFloat(args, 2))));
}

ACTION_BUILTIN(F_ActionIfNumber) {
    result = Action_Answer(Action_Compare(Command_InstanceNumber(GetArgInt32(args, 0)), GetArgInt32(args, 1),
                                          GetArgInt32(args, 2)));
}

ACTION_BUILTIN(F_ActionIfDice) {
    const double sides = GetArgReal(args, 0);
    if (sides <= 1) {
        result = Action_Answer(true);
        return;
    }
    // NaN and sides past any count answer no, without a draw.
    const int faces = DiceFaces(sides);
    result = Action_Answer(faces > 0 && Random_Int(faces) <= 1000);
}

ACTION_BUILTIN(F_ActionIfMouse) {
    const int button = GetArgInt32(args, 0);
    if (button >= 1 && button <= 3) {
        result = Action_Answer(IO_ButtonDown(button, 0) || IO_ButtonReleased(button, 0));
        return;
    }
    result = Action_Answer(!IO_ButtonDown(1, 0) && !IO_ButtonDown(2, 0) && !IO_ButtonDown(3, 0));
}

ACTION_BUILTIN(F_ActionIfAligned) {
    if (self) result = Action_Answer(Motion_PlaceSnapped(*self, GetArgReal(args, 0), GetArgReal(args, 1)));
}

ACTION_BUILTIN(F_ActionIfVariable) {
    const int order = VariableOrder(args[0], args[1]);
    switch (GetArgInt32(args, 2)) {
    case 1: result = Action_Answer(order < 0); break;
    case 2: result = Action_Answer(order > 0); break;
    case 3: result = Action_Answer(order <= 0); break;
    case 4: result = Action_Answer(order >= 0); break;
    default: result = Action_Answer(order == 0); break;
    }
}

// A runtime error inside the script is reported where it is raised (fatal unless errors are caught);
// the script's result is the action's.
ACTION_BUILTIN(F_ActionExecuteScript) {
    ScriptValue arguments[kScriptArguments];
    for (int i = 0; i < kScriptArguments; ++i)
        arguments[i] = RetainValue(args[i + 1]);
    Script_Perform(GetArgInt32(args, 0), self, other, kScriptArguments, &result, arguments);
}

// The relative flag, the question actions on places, counts, dice, the mouse, the grid and values,
// and running a script.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <iterator>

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

// The orders (-1, 0 or 1) each operation answers: 1 smaller, 2 larger, 3 smaller or equal, 4 larger
// or equal, anything else equal. Each operation's mask holds the bit order + 1 of every order it
// answers.
constexpr uint8_t kOrderMasks[] = {0b010, 0b001, 0b100, 0b011, 0b110};
constexpr size_t kOperations = std::size(kOrderMasks);

bool MaskAnswers(uint8_t mask, int order) {
    return ((mask >> (order + 1)) & 1) != 0;
}

// The question on values of any kinds, the operation read as an int.
[[gnu::noinline]] void AnswerVariableQuestion(ScriptValue& result, const ScriptValue* args) {
    const int order = CompareValues(args[0], args[1], Math_GetEpsilon());
    const unsigned operation = static_cast<unsigned>(GetArgInt32(args, 2));
    result = Action_Answer(MaskAnswers(kOrderMasks[operation < kOperations ? operation : 0], order));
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

// Three plain reals, the common question, are answered here without a call: an operation that reads
// as 0 to 4 as an int lies strictly between -1 and 5 (NaN does not), and any other reads as equal.
ACTION_BUILTIN(F_ActionIfVariable) {
    if ((args[0].kind | args[1].kind | args[2].kind) != VALUE_REAL) [[unlikely]]
        return AnswerVariableQuestion(result, args);
    const double operation = args[2].real;
    const int order = CompareValues(args[0], args[1], Math_GetEpsilon());
    const int read = operation > -1.0 && operation < kOperations ? static_cast<int>(operation) : 0;
    result = Action_Answer(MaskAnswers(kOrderMasks[read], order));
}

// A runtime error inside the script is reported where it is raised (fatal unless errors are caught);
// the script's result is the action's.
ACTION_BUILTIN(F_ActionExecuteScript) {
    ScriptValue arguments[kScriptArguments];
    for (int i = 0; i < kScriptArguments; ++i)
        arguments[i] = RetainValue(args[i + 1]);
    Script_Perform(GetArgInt32(args, 0), self, other, kScriptArguments, &result, arguments);
}

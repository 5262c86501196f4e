// The script builtins: queries and script_execute, which runs a script (or, with script objects, a
// function value) chosen by value.
#include <algorithm>
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_ResourceBuiltins.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Script/Script_Main.h"

namespace {
constexpr int kMostScriptArguments = 15;

RESOURCE_BUILTIN(F_ScriptExists) {
    result = Resource_Truth(Script_Exists(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_ScriptGetName) {
    result = MakeString(Script_GetName(GetArgInt32(args, 0)));
}

RESOURCE_BUILTIN(F_ScriptGetText) {
    const CScript* script = Script_Get(GetArgInt32(args, 0));
    result = MakeString(script ? script->GetText() : "");
}

// A function value under script objects: called with the arguments after it. False when the value
// is no function object.
bool CallFunctionValue(ScriptValue& result, CInstance* self, int argc, ScriptValue* args) {
    if (!Runner_Game().header.scriptObjects || args[0].Kind() != VALUE_OBJECT) return false;
    ScriptValue callResult = MakeUndefined();
    if (JS_CallValue(self, callResult, args[0], argc - 1, args + 1) == 1) return false;
    FreeValue(result);
    result = callResult;
    return true;
}

// At most 15 arguments follow the script, each copy with its own reference; the script's result
// starts as the real 0. An error raised in catch mode while the script ran is shown after it.
RESOURCE_BUILTIN(F_ScriptExecute) {
    if (argc > 0 && CallFunctionValue(result, self, argc, args)) return;
    const int index = argc > 0 ? GetArgInt32(args, 0) : -1;
    if (!Script_Exists(index)) {
        ShowRuntimeError("Trying to execute non-existing script.", false);
        return;
    }
    const int count = std::min(argc - 1, kMostScriptArguments);
    ScriptValue copies[kMostScriptArguments];
    for (int i = 0; i < count; ++i)
        copies[i] = RetainValue(args[i + 1]);
    ScriptValue scriptResult = MakeReal(0);
    RuntimeErrorState& errors = Error_State();
    const bool outerPending = errors.pending;
    errors.pending = false;
    Script_Perform(index, self, other, count, &scriptResult, copies);
    if (errors.pending) { // an error the run caught: shown once, here
        errors.pending = false;
        ShowRuntimeError(errors.pendingText, false);
    } else {
        errors.pending = outerPending;
    }
    FreeValue(result);
    result = scriptResult;
}

constexpr BuiltinRow kScriptRows[] = {
    {"script_exists", F_ScriptExists, 1, false},
    {"script_name", F_ScriptGetName, 1, false},
    {"script_get_name", F_ScriptGetName, 1, false},
    {"script_get_text", F_ScriptGetText, 1, false},
    {"script_execute", F_ScriptExecute, -1, false},
};
} // namespace

void Resource_AddScriptFunctions() {
    Function_AddRows(kScriptRows);
}

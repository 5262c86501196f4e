// The script-call variables (the running script's arguments) and the constant-like values.
#include <utility>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Record.h"
#include "Files/Object/Object_Event.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_Accessors.h"

namespace {
// Both the bound for writes to argument[n] and the number of argumentN variables. Raising it also
// needs more entries in kNames, which is indexed by the same numbers.
constexpr int kArgumentSlots = 16;

bool GV_ArgumentRelative(CInstance*, int, ScriptValue* out) {
    Result_Real(out, Event_ArgumentRelative() ? 1 : 0);
    return true;
}

bool GV_Argument(CInstance*, int arrayIndex, ScriptValue* out) {
    const ScriptValue* argument = VMArgument(arrayIndex);
    if (!argument) {
        RaiseError("illegal access of argument, argument is not provided to script");
        // The result is set to undefined as well as raising the error, so out does not keep an old
        // value if RaiseError returns.
        Result_Undefined(out);
        return true;
    }
    AssignValue(*out, *argument);
    return true;
}

bool SV_Argument(CInstance*, int arrayIndex, ScriptValue* value) {
    // The index is used up in choosing the argument, so the store passes kNoIndex and not an
    // element number. A write to an argument that was not given is dropped without an error.
    if (ScriptValue* argument = VMArgument(Accessor_Slot(arrayIndex, kArgumentSlots)))
        Array_SetValue(*argument, *value, kNoIndex);
    return true;
}

// argumentN: undefined unless the script was given more than N arguments; the access's index
// reads an element of an array held in the argument.
template <int N>
bool GetArgumentN(CInstance*, int arrayIndex, ScriptValue* out) {
    // N is fixed by the template, which leaves arrayIndex free to pick an element. A missing
    // argument raises no error here, unlike in GV_Argument.
    ScriptValue* argument = VMArgument(N);
    if (!argument) {
        Result_Undefined(out);
        return true;
    }
    Array_GetValue(*out, *argument, arrayIndex);
    return true;
}

template <int N>
bool SetArgumentN(CInstance*, int arrayIndex, ScriptValue* value) {
    if (ScriptValue* argument = VMArgument(N)) Array_SetValue(*argument, *value, arrayIndex);
    return true;
}

bool GV_ArgumentCount(CInstance*, int, ScriptValue* out) {
    Result_Real(out, VMArgCount());
    return true;
}

bool GV_DebugMode(CInstance*, int, ScriptValue* out) {
    // The header's flag is the negative one, so it is turned round: debugOff set reads as 0.
    Result_Real(out, Runner_Game().header.debugOff ? 0 : 1);
    return true;
}

void ResultPointer(ScriptValue* out, void* pointer) {
    // Clearing comes first, while out still has its old kind and contents; once both fields are
    // overwritten, the old contents can no longer be found through it.
    ClearValue(*out);
    out->ptr = pointer;
    out->kind = VALUE_PTR;
}

bool GV_PointerInvalid(CInstance*, int, ScriptValue* out) {
    // Going through intptr_t gives -1 the full width of a pointer, so every address bit is set and
    // the value differs from pointer_null.
    ResultPointer(out, reinterpret_cast<void*>(intptr_t{-1}));
    return true;
}

bool GV_PointerNull(CInstance*, int, ScriptValue* out) {
    ResultPointer(out, nullptr);
    return true;
}

bool GV_Undefined(CInstance*, int, ScriptValue* out) {
    Result_Undefined(out);
    return true;
}

// The fold instantiates one getter and setter pair for each number and adds them from left to
// right; N = 3 adds "argument3" with GetArgumentN<3> and SetArgumentN<3>. The names must therefore
// stay in numeric order.
template <int... N>
void AddArgumentN(std::integer_sequence<int, N...>) {
    static constexpr const char* kNames[] = {"argument0",  "argument1",  "argument2",  "argument3",
                                             "argument4",  "argument5",  "argument6",  "argument7",
                                             "argument8",  "argument9",  "argument10", "argument11",
                                             "argument12", "argument13", "argument14", "argument15"};
    (Variable_BuiltIn_Add(kNames[N], GetArgumentN<N>, SetArgumentN<N>), ...);
}

constexpr BuiltinVarRow kValues[] = {
    {"argument_count", GV_ArgumentCount, nullptr},
    {"debug_mode", GV_DebugMode, nullptr},
    {"pointer_invalid", GV_PointerInvalid, nullptr},
    {"pointer_null", GV_PointerNull, nullptr},
    {"undefined", GV_Undefined, nullptr},
};
} // namespace

void Variable_AddScriptVariables() {
    Variable_BuiltIn_Add("argument_relative", GV_ArgumentRelative, nullptr);
    Variable_BuiltIn_Add("argument", GV_Argument, SV_Argument);
    AddArgumentN(std::make_integer_sequence<int, kArgumentSlots>{});
    Variable_BuiltIn_AddRows(kValues);
}

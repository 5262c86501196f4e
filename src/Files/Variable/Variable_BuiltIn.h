// The builtin-variable table: at most 500 entries, each a name and its accessors; a builtin
// variable's id is its position. The instance variables are registered first, so every id below
// FirstGlobalVariableId names one.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class CInstance;

// The running instance (null when the code runs on an object that is not an instance: global,
// room and operating-system accessors ignore it; instance accessors answer false), the array index
// (kNoIndex without one) and the value.
using TGetVarRoutine = bool (*)(CInstance* self, int arrayIndex, ScriptValue* out);
using TSetVarRoutine = bool (*)(CInstance* self, int arrayIndex, ScriptValue* value);

struct BuiltinVariable {
    char* name;
    TGetVarRoutine getter;
    TSetVarRoutine setter;
    bool settable; // a setter was given
};

inline constexpr int kMaxBuiltinVariables = 500;

// Makes the name map (capacity 128) and clears the table: the start of the registration.
void Variable_BuiltIn_Reset();
// A 501st variable shows "INTERNAL ERROR: Adding too many variables" and is not added.
void Variable_BuiltIn_Add(const char* name, TGetVarRoutine getter, TSetVarRoutine setter);
// The id, or -1.
int Variable_BuiltIn_Find(const char* name);
// "<unknown built-in variable>" outside the table.
const char* Variable_BuiltIn_Name(int id);
// Null outside the table.
const BuiltinVariable* Variable_BuiltIn_Get(int id);
int Variable_BuiltIn_Count();
// Frees every name, clears the entries and the name map, and frees the global flags.
void Variable_BuiltIn_Free();

// Recorded when the registration of the global variables begins.
void Variable_BuiltIn_BeginGlobals();
int FirstGlobalVariableId();

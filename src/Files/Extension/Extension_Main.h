// The extension packages of the game ("EXTN") and the extension function tables: a call with
// function id 500,000 + e reaches the function whose id is e.
#pragma once

#include "Files/Extension/Extension_Class.h"
#include "Files/Runner/Runner_Form.h"

inline constexpr int kExtensionFunctionBase = 500000;

// Makes the packages, files and functions from the chunk (their texts are copied).
void Extension_Load(const GameChunk& chunk);
// Drops every package whose folder is "Tarn" (the engine's own) and defines the constants of the
// kept packages' files as named constants; then defines every function of the kept packages
// through the external-function layer and fills the tables by function id. False when a constant
// name is not valid (its message was shown).
bool Extension_Prepare();
// The id of the first function of that name in the kept packages; -1 when none.
int Extension_FindFunction(const char* name);
struct ScriptValue;

// Calls the function with that id: false for an id without a function or a route; through the
// external-function layer (route 0) true, with the function's result, or the real 0 when it has
// no library or entry point.
bool Extension_CallFunction(int id, int argCount, const ScriptValue* args, ScriptValue& result);
// Run every file's initialisation (finalisation) function, kept packages and files in order: the
// script of that name when there is one, else the package's function of that name; each runs with
// a temporary instance (at 0, 0, id 0, object 0, in no list) as self and other. A file that names
// no function runs nothing. A failing script (its error text shown again, as fatal), or a name
// that neither a script nor the package has ("Could not locate initialization function %s",
// "Could not locate finalization function %s"), is a fatal error and the operation answers false.
bool Extension_Init();
bool Extension_Final();

// Frees the packages, the tables and the external functions.
void Extension_Free();

int Extension_PackageCount();
// Null for an index out of range or a dropped package.
CExtensionPackage* Extension_GetPackage(int index);
// The largest function id of the kept packages (-1 before preparation or without functions).
int Extension_MaxFunctionId();
// The function with that id, null when none; its external handle and call route (-1 none, 0 the
// external-function layer).
CExtensionFunction* Extension_GetFunction(int id);
int Extension_GetHandle(int id);
int Extension_GetRoute(int id);

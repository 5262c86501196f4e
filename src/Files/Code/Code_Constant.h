// The table of named constants: the script language's builtin names and the game's own constant
// names. Compiled code has every value built in, so the table only answers lookups by name (the
// asset-index builtin's fallback, key names of the virtual buttons). Names need not be unique; a
// lookup takes the newest entry, except that a game's constant never shadows a builtin one.
#pragma once

#include "Files/Code/Code_Value.h"

// Grows both arrays by one and stores a copy of the name and of the value.
void Code_Constant_Add(const char* name, const ScriptValue& value);
void Code_Constant_AddReal(const char* name, double value);
// Case-insensitive (ASCII): the builtin constants newest first, then the game's; null when none.
const ScriptValue* Code_Constant_Find(const char* name);
// The index of the first asset of that name (sprite, legacy sound, object, sound, background,
// path, font, time line, script, room, shader), else a constant of exactly that name (builtins
// first); true when either was found. result is the real -1 otherwise.
bool Code_Constant_FindAsset(const char* name, ScriptValue* result);
// Not empty, a letter or "_" first, then letters, digits and "_" (ASCII).
bool Code_Constant_IsValidName(const char* name);
// Trims bytes of signed value 32 or less from both ends and adds the name with the real 0 when it
// is valid; otherwise shows "Constant name %s  is not valid." and answers false.
bool Code_Constant_AddDefinition(const char* name, const char* value);

struct ConstantDefinition {
    const char* name;
    const char* value;
};
// The game's constant definitions in order; stops at the first that fails.
bool Code_Constant_Prepare(const ConstantDefinition* definitions, int count);

// Engine initialisation: the builtin constants (the layer-mode rows when layer mode is on, the
// external-function row unless the DLL lock is set), then the platform's own set.
void Code_Constant_Init(void (*addPlatformConstants)() = nullptr);
// Frees every name and value; the table is empty again.
void Code_Constant_Free();
int Code_Constant_Count();
int Code_Constant_BuiltinCount();
// Entry index in registration order; the outputs stay untouched outside the table.
void Code_Constant_Get(int index, const char** name, const ScriptValue** value);

// Where the asset lookup asks the tables that the runtime core cannot name; -1 when none.
struct ConstantAssetFinders {
    int (*legacySound)(const char* name) = nullptr;
    int (*sound)(const char* name) = nullptr;
    int (*timeLine)(const char* name) = nullptr;
    int (*shader)(const char* name) = nullptr;
};
ConstantAssetFinders& Code_Constant_AssetFinders();

// The builtin constant rows (defined with the table's data).
void Code_Constant_AddBuiltins(bool layerMode, bool externalFunctions);

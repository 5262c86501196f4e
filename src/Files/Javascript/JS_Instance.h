// Game instances as script objects: an enumerable accessor property for each builtin variable that
// belongs to an instance (those of the global builtin-variable table belong to the game as a whole).
#pragma once

class CInstance;

// Exact comparison against the table of the game's global builtin variables.
bool JS_IsGlobalBuiltinVariable(const char* name);
// Gives a new instance its accessors; the pairs are made once and shared by every instance.
void JS_AddInstanceAccessors(CInstance* instance);

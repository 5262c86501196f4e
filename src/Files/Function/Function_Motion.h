// The game group of builtins: motion, collision and instance queries, motion planning, activation,
// rooms and game, and the geometry tests; and the direct entries that compiled game code calls
// without the builtin calling convention.
#pragma once

class CInstance;
struct ScriptValue;

// Registers the group into the builtin registry, in its fixed order.
void InitGameFunctions();

// instance_create for compiled code: the new id, or -1 when none was made.
int Instance_Create(float x, float y, int object);
// instance_destroy for compiled code, its arguments converted as values: [target [, run destroy
// event]].
void Instance_Destroy(CInstance* self, CInstance* other, int argc, ScriptValue* args);
// True at the first live instance the target names.
bool Instance_Exists(CInstance* self, CInstance* other, int target);
// As instance_number.
int Instance_Number(CInstance* self, CInstance* other, int target);
// The game ends at the end of the frame (pending room code -100).
void Game_End();

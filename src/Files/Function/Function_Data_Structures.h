// The data-structure group of builtins ("DS.."): its registration, the builtins that concern every
// container kind, and the switch between the checked and the fast "ds_grid_set" and "ds_grid_get".
#pragma once

#include "Files/Function/Function_Builtin.h"

// Registers the group's 130 builtins, every row with flag 1: "ds_set_precision" first, "ds_exists"
// second, then the map, stack, queue, list, priority and grid builtins and the machine-bound maps.
void InitDSFunctions();

// "ds_exists"(index, kind): real 1 when the index names a live container of that kind, else 0.
void F_DsExists(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// "ds_set_precision"(x): the DS precision becomes |x|.
void F_DsSetPrecision(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// Installs the checked grid accessors (true) or the release-mode ones under the names "ds_grid_set"
// and "ds_grid_get".
void DS_SetDebugMode(bool checked);

// Calls a registered builtin by name the way compiled code calls it: the arguments as values, the
// result released first. The caller owns the result (FreeValue for a string).
#pragma once

#include <initializer_list>
#include <vector>

#include "Files/Code/Code_Value.h"

class CInstance;

namespace tarn::test {

ScriptValue CallBuiltinNamed(const char* name, std::vector<ScriptValue> arguments, CInstance* self = nullptr,
                             CInstance* other = nullptr);
// Real arguments.
ScriptValue CallBuiltinReals(const char* name, std::initializer_list<double> arguments = {},
                             CInstance* self = nullptr);

} // namespace tarn::test

// Calls a registered builtin by name the way compiled code calls it (through the registry), for
// tests that drive game-facing behaviour.
#pragma once

#include <initializer_list>
#include <vector>

#include "Files/Code/Code_Value.h"

class CInstance;

namespace tarn::test {

// The builtin's result (undefined when it set none); fails the test when no builtin has the name.
ScriptValue CallBuiltinNamed(const char* name, std::vector<ScriptValue> arguments, CInstance* self = nullptr);
// The same with real arguments; the result's real (NaN when the result is not a real).
double CallReal(const char* name, std::initializer_list<double> arguments = {});

} // namespace tarn::test

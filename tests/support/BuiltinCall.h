// Calls a registered builtin by name the way compiled code calls it: the arguments as values, the
// result released first. The caller owns the result (FreeValue for a string).
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "Files/Code/Code_Value.h"

class CInstance;

namespace tarn::test {

ScriptValue CallBuiltinNamed(const char* name, std::vector<ScriptValue> arguments, CInstance* self = nullptr,
                             CInstance* other = nullptr);
// Real arguments.
ScriptValue CallBuiltinReals(const char* name, std::initializer_list<double> arguments = {},
                             CInstance* self = nullptr);

// Arguments that are numbers, texts, or nullptr for a string without text; the result as text: a
// string's own text ("(no text)" for a string without one), a real by "%g", "undefined" for
// anything else (the value is released).
using BuiltinArgument = std::variant<double, std::string, std::nullptr_t>;
std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments = {},
                              CInstance* self = nullptr);
std::string CallBuiltinByName(const char* name, const std::vector<BuiltinArgument>& arguments,
                              CInstance* self = nullptr);

} // namespace tarn::test

// Calls a registered builtin by name the way compiled code calls one: by its id through CallBuiltin,
// with the arguments as values. Arguments are numbers, texts, or nullptr for a string without text.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <variant>

class CInstance;

namespace tarn::test {

using BuiltinArgument = std::variant<double, std::string, std::nullptr_t>;

// The result as text: a string's own text, a real by "%g", "undefined" for anything else.
std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments = {},
                              CInstance* self = nullptr);

} // namespace tarn::test

// Builtin functions and builtin variables registered under the names a test's game links against
// (functions that do nothing, variables without accessors), in registries that start empty and are
// freed at the end.
#pragma once

#include <initializer_list>

namespace tarn::test {

class BuiltinNames {
public:
    // Function ids and variable ids follow the order of the names.
    BuiltinNames(std::initializer_list<const char*> functions, std::initializer_list<const char*> variables);
    ~BuiltinNames();
    BuiltinNames(const BuiltinNames&) = delete;
    BuiltinNames& operator=(const BuiltinNames&) = delete;
};

} // namespace tarn::test

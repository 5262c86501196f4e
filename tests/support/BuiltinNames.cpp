/*
 * Fills the two builtin registries with bare names for as long as the object lives; both are
 * emptied first, so ids do not depend on earlier registrations.
 */
#include "support/BuiltinNames.h"

#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_BuiltIn.h"

namespace tarn::test {
namespace {
// Leaves the result as the caller set it.
void NoBuiltin(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}
} // namespace

BuiltinNames::BuiltinNames(std::initializer_list<const char*> functions,
                           std::initializer_list<const char*> variables) {
    Function_Free();
    for (const char* name : functions)
        Function_Add(name, NoBuiltin, -1, false);
    Variable_BuiltIn_Reset();
    for (const char* name : variables)
        Variable_BuiltIn_Add(name, nullptr, nullptr);
}

BuiltinNames::~BuiltinNames() {
    Function_Free();
    Variable_BuiltIn_Free();
}

} // namespace tarn::test

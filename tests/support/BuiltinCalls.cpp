/*
 * Calls builtins by name on values that the test keeps holding, and returns the result as a held
 * value of its own.
 */
#include "support/BuiltinCalls.h"

#include <gtest/gtest.h>

#include "Files/Function/Function_Builtin.h"

namespace tarn::test {

HeldValue& HeldValue::operator=(const HeldValue& other) {
    AssignValue(value_, other.value_);
    return *this;
}

std::string HeldValue::Text() const {
    const char* text = Value_GetStringText(value_);
    return text ? text : "";
}

HeldValue CallNamed(const char* name, const std::vector<HeldValue>& arguments, CInstance* self,
                    CInstance* other) {
    int id = -1;
    if (!Function_Find(name, &id)) {
        ADD_FAILURE() << name << " is not registered";
        return {};
    }
    std::vector<ScriptValue*> pointers;
    // The pointers lead to the caller's own values, not to copies, so what a builtin writes to an
    // argument slot stays there.
    for (const HeldValue& argument : arguments)
        pointers.push_back(const_cast<ScriptValue*>(&*argument));
    ScriptValue result = MakeUndefined();
    CallBuiltin(self, other, result, static_cast<int>(pointers.size()), id, pointers.data());
    HeldValue held(result);
    // Dropped after held has counted its own reference.
    FreeValue(result);
    return held;
}

} // namespace tarn::test

#include "support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "Files/Function/Function_Builtin.h"

namespace tarn::test {

ScriptValue CallBuiltinNamed(const char* name, std::vector<ScriptValue> arguments, CInstance* self,
                             CInstance* other) {
    int id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    ScriptValue result = MakeUndefined();
    if (id < 0) return result;
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : arguments)
        pointers.push_back(&value);
    CallBuiltin(self, other, result, static_cast<int>(arguments.size()), id, pointers.data());
    return result;
}

ScriptValue CallBuiltinReals(const char* name, std::initializer_list<double> arguments, CInstance* self) {
    std::vector<ScriptValue> values;
    for (const double a : arguments)
        values.push_back(MakeReal(a));
    return CallBuiltinNamed(name, std::move(values), self);
}

std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments, CInstance* self) {
    return CallBuiltinByName(name, std::vector<BuiltinArgument>(arguments), self);
}

std::string CallBuiltinByName(const char* name, const std::vector<BuiltinArgument>& arguments, CInstance* self) {
    std::vector<ScriptValue> values;
    for (const BuiltinArgument& a : arguments) {
        if (const double* real = std::get_if<double>(&a))
            values.push_back(MakeReal(*real));
        else if (const std::string* text = std::get_if<std::string>(&a))
            values.push_back(MakeString(text->c_str()));
        else
            values.push_back(MakeString(nullptr));
    }
    ScopedValue result(CallBuiltinNamed(name, values, self, self));
    for (ScriptValue& value : values)
        FreeValue(value);
    if ((*result).Kind() == VALUE_STRING) {
        const char* text = Value_GetStringText(*result);
        return text ? text : "(no text)";
    }
    if ((*result).Kind() != VALUE_REAL) return "undefined";
    char text[32];
    std::snprintf(text, sizeof text, "%g", (*result).real);
    return text;
}

} // namespace tarn::test

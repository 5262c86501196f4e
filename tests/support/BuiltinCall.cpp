#include "support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "Files/Code/Code_Value.h"
#include "Files/Function/Function_Builtin.h"

namespace tarn::test {

std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments, CInstance* self) {
    std::vector<ScriptValue> values;
    for (const BuiltinArgument& a : arguments) {
        if (const double* real = std::get_if<double>(&a))
            values.push_back(MakeReal(*real));
        else if (const std::string* text = std::get_if<std::string>(&a))
            values.push_back(MakeString(text->c_str()));
        else
            values.push_back(MakeString(nullptr));
    }
    std::vector<ScriptValue*> pointers;
    for (ScriptValue& value : values)
        pointers.push_back(&value);
    int id = -1;
    EXPECT_TRUE(Function_Find(name, &id)) << name;
    ScopedValue result;
    if (id >= 0) CallBuiltin(self, self, *result, static_cast<int>(values.size()), id, pointers.data());
    for (ScriptValue& value : values)
        FreeValue(value);
    if ((*result).Kind() == VALUE_STRING) return Value_GetStringText(*result);
    if ((*result).Kind() != VALUE_REAL) return "undefined";
    char text[32];
    std::snprintf(text, sizeof text, "%g", (*result).real);
    return text;
}

} // namespace tarn::test

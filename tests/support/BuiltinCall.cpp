/*
 * Looks a builtin up by name, runs it through CallBuiltin by id and hands the result back raw,
 * held or as text. CallBuiltinNamed does the lookup and the call for the other call functions
 * here, which differ in how they build the arguments and who releases them. A name that is not
 * registered fails the test without stopping it, and the call then yields undefined.
 */
#include "support/BuiltinCall.h"

#include <gtest/gtest.h>

#include <cmath>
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
    // The pointers lead into the vector, which must not grow between here and the call.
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
    std::vector<ScriptValue> values;
    for (const HeldValue& argument : arguments)
        values.push_back(*argument);
    ScriptValue result = CallBuiltinNamed(name, std::move(values), self, other);
    // The held value counts its own reference before the result gives up its one; the other way
    // round, a fresh string could be gone before it is counted.
    HeldValue held(result);
    FreeValue(result);
    return held;
}

std::string CallBuiltinByName(const char* name, std::initializer_list<BuiltinArgument> arguments,
                              CInstance* self) {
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
    // The values go in as a copy of the vector, so the same payloads can still be released here
    // once the call is over.
    ScopedValue result(CallBuiltinNamed(name, values, self, self));
    for (ScriptValue& value : values)
        FreeValue(value);
    const ScriptValue& value = *result;
    double number = 0;
    switch (value.Kind()) {
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return text ? text : "(no text)";
    }
    case VALUE_REAL:
        number = value.real;
        break;
    case VALUE_INT32:
        number = value.i32;
        break;
    case VALUE_INT64:
        number = static_cast<double>(value.i64);
        break;
    // A boolean keeps its payload as a real, true above 0.5.
    case VALUE_BOOL:
        return value.real > 0.5 ? "true" : "false";
    default:
        return "undefined";
    }
    // At most six significant digits: 3.0 gives "3" and 1234567 gives "1.23457e+06".
    char text[32];
    std::snprintf(text, sizeof text, "%g", number);
    return text;
}

double CallReal(const char* name, std::initializer_list<double> arguments) {
    const ScriptValue result = CallBuiltinReals(name, arguments);
    return result.Kind() == VALUE_REAL ? result.real : std::nan("");
}

} // namespace tarn::test

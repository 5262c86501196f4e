// Aggregates and interpolation, the math epsilon, the value-kind tests and the conversions between
// value kinds.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Files/Function/Function_MathText.h"

namespace {
// A copy of the value with the largest (or smallest) real value, the earlier one on ties; real 0 for
// no values. The reals are read in order, as the argument reader reads them.
template <typename ValueAt, typename RealAt>
void PickExtreme(ScriptValue& result, int count, bool largest, ValueAt valueAt, RealAt realAt) {
    if (count <= 0) {
        AssignValue(result, MakeReal(0.0));
        return;
    }
    int best = 0;
    double bestReal = realAt(0);
    for (int i = 1; i < count; ++i) {
        const double real = realAt(i);
        if (largest ? real > bestReal : real < bestReal) {
            best = i;
            bestReal = real;
        }
    }
    AssignValue(result, valueAt(best));
}

void PickArgument(ScriptValue& result, int argc, const ScriptValue* args, bool largest) {
    PickExtreme(
        result, argc, largest, [args](int i) -> const ScriptValue& { return args[i]; },
        [args](int i) { return GetArgReal(args, i); });
}

void PickPointed(ScriptValue& result, int count, ScriptValue** values, bool largest) {
    PickExtreme(
        result, count, largest, [values](int i) -> const ScriptValue& { return *values[i]; },
        [values](int i) { return GetArgReal(values[i], 0); });
}

// Ascending, a NaN (from a text that is no number) after every number so that the order is strict.
bool Ascending(double a, double b) {
    if (std::isnan(a)) return false;
    return std::isnan(b) || a < b;
}

// The conversions may write an array's element 0 (unsharing it first): they run on a counted copy,
// never on the caller's bitwise copy of the argument.
template <typename T>
T ConvertCopy(const ScriptValue& argument, T (*convert)(ScriptValue&)) {
    ScopedValue copy;
    CopyValue(*copy, argument);
    return convert(*copy);
}

void KindTest(ScriptValue& result, const ScriptValue* args, ValueKind kind) {
    result = MakeReal(args[0].kind == kind ? 1.0 : 0.0); // the whole kind word, flag bits included
}
} // namespace

void Math_Min(ScriptValue& result, int count, ScriptValue** values) {
    PickPointed(result, count, values, false);
}

void Math_Max(ScriptValue& result, int count, ScriptValue** values) {
    PickPointed(result, count, values, true);
}

char* Math_ValueToText(const ScriptValue& value) {
    return Value_NewText(value, 256);
}

// Aggregates and interpolation.
MATH_BUILTIN(F_Min) {
    PickArgument(result, argc, args, false);
}
MATH_BUILTIN(F_Max) {
    PickArgument(result, argc, args, true);
}
MATH_BUILTIN(F_Mean) {
    double sum = 0.0;
    for (int i = 0; i < argc; ++i)
        sum += GetArgReal(args, i);
    result = MakeReal(argc > 0 ? sum / argc : 0.0);
}
MATH_BUILTIN(F_Median) {
    if (argc <= 0) {
        result = MakeReal(0.0);
        return;
    }
    std::vector<double> values(static_cast<size_t>(argc));
    for (int i = 0; i < argc; ++i)
        values[static_cast<size_t>(i)] = GetArgReal(args, i);
    std::sort(values.begin(), values.end(), Ascending);
    result = MakeReal(values[static_cast<size_t>(argc / 2)]);
}
double Math_Clamp(double v, double low, double high) {
    const double raised = v > low ? v : low;
    return raised < high ? raised : high;
}
double Math_Lerp(double a, double b, double t) {
    return a + t * (b - a);
}
MATH_BUILTIN(F_Clamp) {
    RealBuiltin<Math_Clamp>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Lerp) {
    RealBuiltin<Math_Lerp>(result, self, other, argc, args);
}
MATH_BUILTIN(F_MathSetEpsilon) {
    Math_SetEpsilon(GetArgReal(args, 0));
}
MATH_BUILTIN(F_MathGetEpsilon) {
    result = MakeReal(Math_GetEpsilon());
}

// Kinds and conversions.
MATH_BUILTIN(F_IsReal) {
    KindTest(result, args, VALUE_REAL);
}
MATH_BUILTIN(F_IsString) {
    KindTest(result, args, VALUE_STRING);
}
MATH_BUILTIN(F_IsArray) {
    KindTest(result, args, VALUE_ARRAY);
}
MATH_BUILTIN(F_IsPtr) {
    KindTest(result, args, VALUE_PTR);
}
MATH_BUILTIN(F_IsVec3) {
    KindTest(result, args, VALUE_VEC3);
}
MATH_BUILTIN(F_IsUndefined) {
    KindTest(result, args, VALUE_UNDEFINED);
}
MATH_BUILTIN(F_IsInt32) {
    KindTest(result, args, VALUE_INT32);
}
MATH_BUILTIN(F_IsVec4) {
    KindTest(result, args, VALUE_VEC4);
}
MATH_BUILTIN(F_IsMatrix) {
    KindTest(result, args, VALUE_VEC44);
}
MATH_BUILTIN(F_IsInt64) {
    KindTest(result, args, VALUE_INT64);
}
MATH_BUILTIN(F_IsBool) {
    KindTest(result, args, VALUE_BOOL);
}
MATH_BUILTIN(F_TypeOf) {
    SetStringValue(result, ValueKindName(args[0]));
}
MATH_BUILTIN(F_Real) {
    const ScriptValue& v = args[0];
    result = MakeReal(v.Kind() == VALUE_REAL ? v.real : ConvertCopy(v, ValueToReal));
}
MATH_BUILTIN(F_Bool) {
    result = MakeBool(ConvertCopy(args[0], ValueToBool));
}
MATH_BUILTIN(F_String) {
    char* text = Math_ValueToText(args[0]);
    SetAdoptedResult(result, text, std::strlen(text));
}
MATH_BUILTIN(F_Int64) {
    result = MakeInt64(ConvertCopy(args[0], ValueToInt64));
}
MATH_BUILTIN(F_Ptr) {
    result = MakeKind(VALUE_PTR);
    result.ptr = reinterpret_cast<void*>(ConvertCopy(args[0], ValueToPtr));
}

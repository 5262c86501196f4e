/*
 * Orders two values by a rule chosen from their pair of kinds, for the pairs that the inline
 * CompareValues does not settle itself. CompareOtherKinds tests the pairs from the narrowest rule
 * to the widest and hands each to a helper; what no rule covers is decided by the left kind alone.
 * The tolerance arrives as an argument, while Math_SetEpsilon only changes the shared epsilon that
 * callers may pass in.
 */
#include "Files/Code/Code_Compare.h"

#include <cmath>
#include <cstring>

#include "Files/Code/Code_Numeric.h"

namespace {
template <typename T>
int NumericOrder(T a, T b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

using code_compare_detail::IsRealOrBool;
using code_compare_detail::SignWithin;

bool IsInteger(ValueKind k) {
    return k == VALUE_INT32 || k == VALUE_INT64;
}
int64_t WideInteger(const ScriptValue& v) {
    return v.Kind() == VALUE_INT32 ? v.i32 : v.i64;
}

// An int32 against a real: both as the nearest single-precision number, the difference rounded to
// single precision.
int CompareThroughFloats(const ScriptValue& a, const ScriptValue& b, double tolerance) {
    const auto toFloat = [](const ScriptValue& v) {
        return v.Kind() == VALUE_INT32 ? static_cast<float>(v.i32) : static_cast<float>(v.real);
    };
    // An int32 of 16777217 equals the real 16777216 here, because single precision rounds the
    // integer to 16777216 before the subtraction.
    const float d = static_cast<float>(static_cast<double>(toFloat(a)) - static_cast<double>(toFloat(b)));
    return SignWithin(d, tolerance);
}

// An integer against a real or bool: the double truncated to the integer's width, no tolerance.
int CompareIntegerTruncated(const ScriptValue& a, const ScriptValue& b) {
    const auto toInteger = [](const ScriptValue& v, bool wide) -> int64_t {
        if (IsInteger(v.Kind())) return WideInteger(v);
        // An int64 of 3 equals the real 3.9, which truncates to 3. The narrow form is reached only
        // for an int32 against a bool, since CompareOtherKinds handles int32 against real earlier.
        return wide ? TruncToInt64(v.real) : TruncToInt32(v.real);
    };
    const bool wide = a.Kind() == VALUE_INT64 || b.Kind() == VALUE_INT64;
    return NumericOrder(toInteger(a, wide), toInteger(b, wide));
}

// Byte by byte as unsigned bytes; a missing text counts as empty.
int CompareStrings(const ScriptValue& a, const ScriptValue& b) {
    // A missing string object gives 1 even when both are missing; only a null text inside an
    // existing object counts as empty.
    if (!a.str || !b.str) return 1;
    const char* ta = a.str->text;
    const char* tb = b.str->text;
    if (!ta || !tb) {
        const char* other = ta ? ta : tb;
        return (!other || !*other) ? 0 : 1;
    }
    const int order = std::strcmp(ta, tb);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}
} // namespace

int code_compare_detail::CompareOtherKinds(const ScriptValue& a, const ScriptValue& b, double tolerance) {
    const ValueKind ka = a.Kind();
    const ValueKind kb = b.Kind();
    // Must stay ahead of the truncating rule below, which also matches this pair and would make 1
    // equal to 1.5.
    if ((ka == VALUE_INT32 && kb == VALUE_REAL) || (ka == VALUE_REAL && kb == VALUE_INT32))
        return CompareThroughFloats(a, b, tolerance);
    if (IsInteger(ka) && IsInteger(kb)) return NumericOrder(WideInteger(a), WideInteger(b));
    if ((IsInteger(ka) && IsRealOrBool(kb)) || (IsRealOrBool(ka) && IsInteger(kb)))
        return CompareIntegerTruncated(a, b);
    if (ka == kb) {
        switch (ka) {
        case VALUE_STRING:
            return CompareStrings(a, b);
        case VALUE_ARRAY:
            // Arrays are compared by identity, not by contents, and two null arrays are not equal.
            return (a.arr && a.arr == b.arr) ? 0 : 1;
        case VALUE_PTR: {
            const auto pa = reinterpret_cast<uintptr_t>(a.ptr), pb = reinterpret_cast<uintptr_t>(b.ptr);
            // The lower address yields 1 and the higher one -1.
            return pa == pb ? 0 : (pa < pb ? 1 : -1);
        }
        case VALUE_UNDEFINED:
            return 0;
        default:
            break;
        }
    }
    return ka != VALUE_REAL ? 1 : -1;
}

void Math_SetEpsilon(double epsilon) {
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected as
    // well.
    if (!(epsilon >= 0.0 && epsilon < 1.0)) return;
    code_compare_detail::mathEpsilon = epsilon == 0.0 ? 1e-11 : epsilon;
}

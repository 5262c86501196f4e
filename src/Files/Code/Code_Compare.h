// The general comparison of two values, and the math epsilon that compiled comparisons pass to it.
#pragma once

#include <cmath>

#include "Files/Code/Code_Value.h"

namespace code_compare_detail {
// Every pair of kinds other than two reals or bools.
int CompareOtherKinds(const ScriptValue& a, const ScriptValue& b, double tolerance);
inline bool IsRealOrBool(ValueKind k) {
    return k == VALUE_REAL || k == VALUE_BOOL;
}
// 0 within the tolerance, else the difference's sign (a NaN difference gives 1).
inline int SignWithin(double d, double tolerance) {
    if (tolerance >= std::fabs(d)) return 0;
    return d < 0 ? -1 : 1;
}
} // namespace code_compare_detail

// -1, 0 or 1. Reals and bools within the tolerance of each other are equal (else the sign of the
// difference; a NaN difference counts as greater); the rules by pair of kinds are not symmetric
// across kinds (a real against a string is -1, the string against it 1). Two reals or bools, the
// common pair, are compared inline.
inline int CompareValues(const ScriptValue& a, const ScriptValue& b, double tolerance) {
    namespace detail = code_compare_detail;
    if (!detail::IsRealOrBool(a.Kind()) || !detail::IsRealOrBool(b.Kind())) [[unlikely]]
        return detail::CompareOtherKinds(a, b, tolerance);
    return detail::SignWithin(a.real - b.real, tolerance);
}

// The math epsilon: 1e-10 at start; a new value is taken only when 0 <= e < 1, and 0 becomes 1e-11.
// Read inline: every comparison of the interpreter's direct forms reads it.
namespace code_compare_detail {
inline constinit double mathEpsilon = 1e-10;
} // namespace code_compare_detail
inline double Math_GetEpsilon() {
    return code_compare_detail::mathEpsilon;
}
void Math_SetEpsilon(double epsilon);

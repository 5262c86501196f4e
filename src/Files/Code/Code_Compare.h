// The general comparison of two values, and the math epsilon that compiled comparisons pass to it.
#pragma once

#include "Files/Code/Code_Value.h"

// -1, 0 or 1. Reals and bools within the tolerance of each other are equal; the rules by pair of
// kinds are not symmetric across kinds (a real against a string is -1, the string against it 1).
int CompareValues(const ScriptValue& a, const ScriptValue& b, double tolerance);

// The math epsilon: 1e-10 at start; a new value is taken only when 0 <= e < 1, and 0 becomes 1e-11.
// Read inline: every comparison of the interpreter's direct forms reads it.
namespace code_compare_detail {
inline constinit double mathEpsilon = 1e-10;
} // namespace code_compare_detail
inline double Math_GetEpsilon() {
    return code_compare_detail::mathEpsilon;
}
void Math_SetEpsilon(double epsilon);

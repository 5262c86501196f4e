// The array builtins. They read and write the argument's own storage: a store goes in place through
// Array_SetElement, so every value sharing the array sees it. A single index n addresses row
// n / 32000, column n % 32000.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Platform/MemoryBudget.h"
#include "Platform/MemoryManager.h"

namespace {
// Single indices run from 0 to INT32_MAX.
constexpr double kLongestArray = 2147483648.0;

// A count as given: a real that is not finite stays so, to be refused as such.
double CountArgument(const ScriptValue* args) {
    return args[0].Kind() == VALUE_REAL ? args[0].real : GetArgReal(args, 0);
}

// The whole kind word is an array's and storage exists.
bool HasStorage(const ScriptValue& value) {
    return value.kind == VALUE_ARRAY && value.arr;
}

// The single index of [i, j]; none when it lies outside the 32-bit range, where it addresses no
// element.
bool TwoIndex(int32_t i, int32_t j, int32_t& n) {
    const int64_t index = int64_t{i} * kArrayRowStride + j;
    if (index < INT32_MIN || index > INT32_MAX) return false;
    n = static_cast<int32_t>(index);
    return true;
}

// The checks every store makes: the argument count and an array with storage; false after raising
// "<name> :: takes N arguments" (for an array) or "<name> :: argument 0 is not an array".
bool StoreAllowed(const char* name, int argc, int expected, const ScriptValue* args) {
    if (argc == expected && HasStorage(args[0])) return true;
    if (argc > 0 && args[0].kind == VALUE_ARRAY)
        RaiseError("%s :: takes %d arguments", name, expected);
    else
        RaiseError("%s :: argument 0 is not an array", name);
    return false;
}

// A copy of the element, or real 0 when it does not exist (yet).
ScriptValue ElementOrZero(const ScriptValue& array, int32_t n) {
    const ScriptValue* element = Array_GetElementForRead(array, n);
    return element ? RetainValue(*element) : MakeReal(0.0);
}

// The forms of a store: what it gives back.
enum class StoreResult { Nothing, Value, Previous };

// Stores args[valueArg] at n in the array of args[0]: a negative index, or none, stores nothing.
void Store(ScriptValue& result, ScriptValue* args, bool indexed, int32_t n, int valueArg, StoreResult form) {
    ScriptValue& array = args[0];
    const ScriptValue& value = args[valueArg];
    if (form == StoreResult::Previous) {
        ScriptValue previous = indexed ? ElementOrZero(array, n) : MakeReal(0.0);
        PlaceRetained(result, previous);
    } else if (form == StoreResult::Value) {
        CopyValue(result, value);
    }
    if (indexed) Array_SetElement(array, value, n);
}

void StoreOne(ScriptValue& result, int argc, ScriptValue* args, StoreResult form) {
    if (!StoreAllowed("array_set", argc, 3, args)) return;
    Store(result, args, true, GetArgInt32(args, 1), 2, form);
}

void StoreTwo(ScriptValue& result, int argc, ScriptValue* args, StoreResult form) {
    if (!StoreAllowed("array_set_2d", argc, 4, args)) return;
    int32_t n = 0;
    const int32_t i = GetArgInt32(args, 1);
    const bool indexed = TwoIndex(i, GetArgInt32(args, 2), n);
    Store(result, args, indexed, n, 3, form);
}

int32_t RowLengthOrNone(const RefArray& array, int32_t row) {
    return row >= 0 && row < array.rowCount ? array.rows[row].length : -1;
}

bool IsArrayKind(const ScriptValue& value) {
    return value.Kind() == VALUE_ARRAY; // the low 24 bits
}

// Which argument a two-array builtin names when a kind test fails: the second when the first is an
// array by its whole kind word.
void RaiseNotArrays(const char* name, const ScriptValue& first, int second) {
    RaiseError("%s :: argument %d is not an array", name, first.kind == VALUE_ARRAY ? second : 0);
}

int32_t RowCount(const ScriptValue& value) {
    return value.arr ? value.arr->rowCount : 0;
}
int32_t RowLength(const ScriptValue& value, int32_t row) {
    return value.arr->rows[row].length;
}

// 0 when both have the same shape and every pair of elements compares equal.
int Difference(const ScriptValue& a, const ScriptValue& b) {
    int d = RowCount(b) - RowCount(a);
    for (int32_t r = 0; d == 0 && r < RowCount(a); ++r) {
        d = RowLength(b, r) - RowLength(a, r);
        const ScriptValue* itemsA = a.arr->rows[r].items;
        const ScriptValue* itemsB = b.arr->rows[r].items;
        for (int32_t c = 0; d == 0 && c < RowLength(a, r); ++c)
            d = CompareValues(itemsB[c], itemsA[c], Math_GetEpsilon());
    }
    return d;
}

// Copies count elements, source index from on, to destination index to on. Within one array to a
// lower index the copy runs forwards so that no element is read after it was overwritten, as
// memmove does; otherwise backwards. Missing source elements leave their slots as they were. Only
// offsets whose source index can name an element are visited.
void CopyElements(ScriptValue& dest, int32_t to, const ScriptValue& src, int32_t from, int32_t count) {
    const int64_t sourceEnd = std::min(int64_t{RowCount(src)} * kArrayRowStride, int64_t{INT32_MAX} + 1);
    const int64_t first = std::max<int64_t>(0, -int64_t{from});
    const int64_t last = std::min<int64_t>(count, sourceEnd - from) - 1;
    const bool forwards = dest.arr == src.arr && to < from;
    for (int64_t i = 0; i <= last - first; ++i) {
        const int64_t k = forwards ? first + i : last - i;
        const int64_t target = to + k;
        const ScriptValue* element = Array_GetElementForRead(src, static_cast<int32_t>(from + k));
        if (element && target <= INT32_MAX) Array_SetElement(dest, *element, static_cast<int32_t>(target));
    }
}
} // namespace

MATH_BUILTIN(F_ArrayLength1D) {
    const ScriptValue& a = args[0];
    result = MakeReal(HasStorage(a) && a.arr->rowCount > 0 ? a.arr->rows[0].length : 0);
}

MATH_BUILTIN(F_ArrayLength2D) {
    const ScriptValue& a = args[0];
    const int32_t row = GetArgInt32(args, 1);
    result = MakeReal(HasStorage(a) && row >= 0 && row < a.arr->rowCount ? a.arr->rows[row].length : 0);
}

MATH_BUILTIN(F_ArrayHeight2D) {
    result = MakeReal(HasStorage(args[0]) ? args[0].arr->rowCount : 0);
}

MATH_BUILTIN(F_ArrayGet) {
    const ScriptValue& a = args[0];
    if (!HasStorage(a)) return;
    const int32_t n = GetArgInt32(args, 1);
    if (n == kNoIndex) {
        CopyValue(result, a);
        return;
    }
    if (const ScriptValue* element = Array_GetElementForRead(a, n)) {
        CopyValue(result, *element);
        return;
    }
    const int32_t row = n / kArrayRowStride;
    RaiseError("array_get :: Index [%d,%d] out of range [%d,%d]", row, n % kArrayRowStride, a.arr->rowCount,
               RowLengthOrNone(*a.arr, row));
}

MATH_BUILTIN(F_ArraySet) {
    StoreOne(result, argc, args, StoreResult::Nothing);
}
MATH_BUILTIN(F_ArraySetPre) {
    StoreOne(result, argc, args, StoreResult::Value);
}
MATH_BUILTIN(F_ArraySetPost) {
    StoreOne(result, argc, args, StoreResult::Previous);
}

MATH_BUILTIN(F_ArrayGet2D) {
    int32_t n = 0;
    if (argc != 3 || !HasStorage(args[0])) return;
    const int32_t i = GetArgInt32(args, 1);
    const bool indexed = TwoIndex(i, GetArgInt32(args, 2), n);
    PlaceRetained(result, indexed ? ElementOrZero(args[0], n) : MakeReal(0.0));
}

MATH_BUILTIN(F_ArraySet2D) {
    StoreTwo(result, argc, args, StoreResult::Nothing);
}
MATH_BUILTIN(F_ArraySet2DPre) {
    StoreTwo(result, argc, args, StoreResult::Value);
}
MATH_BUILTIN(F_ArraySet2DPost) {
    StoreTwo(result, argc, args, StoreResult::Previous);
}

// Arrays without storage count as having no rows.
MATH_BUILTIN(F_ArrayEquals) {
    if (argc != 2) {
        RaiseError("array_equals :: takes 2 arguments");
        return;
    }
    if (!IsArrayKind(args[0]) || !IsArrayKind(args[1])) {
        RaiseNotArrays("array_equals", args[0], 1);
        return;
    }
    result = MakeBool(Difference(args[0], args[1]) == 0);
}

// Elements stored from the last down, so that the row is made at its full length by the first store.
// A count that is negative, not finite or past the last single index is refused (the result stays
// empty); one whose elements the machine cannot hold is the out-of-memory error before any is made.
MATH_BUILTIN(F_ArrayCreate) {
    const double count = argc > 0 ? std::trunc(CountArgument(args)) : 0;
    const ScriptValue value = argc > 1 ? args[1] : MakeReal(0.0);
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    if (!(count >= 0 && count <= kLongestArray)) {
        RaiseError("array_create :: size %.0f out of range: an array holds 0 to %.0f elements", count,
                   kLongestArray);
        return;
    }
    const auto elements = static_cast<int64_t>(count);
    const uint64_t bytes = static_cast<uint64_t>(elements) * sizeof(ScriptValue) +
                           static_cast<uint64_t>(elements / kArrayRowStride + 1) * sizeof(ArrayRow);
    if (!MemoryBudget_CanHold(bytes)) MemoryManager_OutOfMemory(bytes);
    for (int64_t n = elements - 1; n >= 0; --n)
        Array_SetElement(result, value, static_cast<int32_t>(n));
}

// A destination or source without storage copies nothing.
MATH_BUILTIN(F_ArrayCopy) {
    if (argc != 5) {
        RaiseError("array_copy :: takes 5 arguments");
        return;
    }
    if (!IsArrayKind(args[0]) || !IsArrayKind(args[2])) {
        RaiseNotArrays("array_copy", args[0], 2);
        return;
    }
    const int32_t to = GetArgInt32(args, 1);
    const int32_t from = GetArgInt32(args, 3);
    const int32_t count = GetArgInt32(args, 4);
    if (args[0].arr && args[2].arr) CopyElements(args[0], to, args[2], from, count);
}

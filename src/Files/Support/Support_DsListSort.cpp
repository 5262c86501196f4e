// The list's sort: a straight insertion sort under CompareValues, and a stable merge that gives the
// very same order when the comparison is a consistent order over the values.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Files/Code/Code_Compare.h"
#include "Files/Support/Support_DsList.h"
#include "Files/Support/Support_DsValues.h"

void DsList_InsertionSort(ScriptValue* values, int32_t count, bool ascending) {
    const double precision = DS_GetPrecision();
    for (int32_t i = 1; i < count; ++i)
        for (int32_t j = i; j >= 1; --j) {
            if ((CompareValues(values[j - 1], values[j], precision) > 0) != ascending) break;
            Ds_SwapSlots(values[j - 1], values[j]);
        }
}

namespace {
// A real against a string is lower; reals by number, strings by their bytes: what CompareValues
// answers for such values while no two different reals lie within the precision.
bool Lower(const ScriptValue& a, const ScriptValue& b) {
    const bool aText = a.Kind() == VALUE_STRING;
    const bool bText = b.Kind() == VALUE_STRING;
    if (aText != bText) return bText;
    if (!aText) return a.real < b.real;
    return std::strcmp(a.str->text, b.str->text) < 0;
}

// Every value a finite real (infinity minus itself is NaN, which never compares equal) or a string
// with a text, and the precision a number.
bool MergeCanServe(const ScriptValue* values, int32_t count) {
    if (std::isnan(DS_GetPrecision())) return false;
    for (int32_t i = 0; i < count; ++i) {
        const ScriptValue& v = values[i];
        if (v.Kind() == VALUE_STRING) {
            if (!v.str || !v.str->text) return false;
        } else if (v.Kind() != VALUE_REAL || !std::isfinite(v.real)) {
            return false;
        }
    }
    return true;
}

// In the merged order the reals come first, ascending: different ones must lie further apart than
// the precision (equal reals, 0 and -0 among them, compare equal and are fine).
bool RealsApart(const ScriptValue* sorted, int32_t count) {
    const double precision = DS_GetPrecision();
    for (int32_t i = 1; i < count && sorted[i].Kind() == VALUE_REAL; ++i) {
        const double gap = sorted[i].real - sorted[i - 1].real;
        if (gap != 0 && !(gap > precision)) return false;
    }
    return true;
}
} // namespace

// Ascending is the stable order; descending is its reverse, which puts each run of equal values in
// reverse as the insertion sort does. Strings and reals hold no array, so no owner moves with them.
// The merge runs first and the reals are checked in its result; when they lie too close the
// original order comes back and the caller sorts by insertion.
bool DsList_MergeSort(ScriptValue* values, int32_t count, bool ascending) {
    if (count < 2 || !MergeCanServe(values, count)) return false;
    const std::vector<ScriptValue> original(values, values + count);
    std::stable_sort(values, values + count, Lower);
    if (!RealsApart(values, count)) {
        std::copy(original.begin(), original.end(), values);
        return false;
    }
    if (!ascending) std::reverse(values, values + count);
    return true;
}

#include "Files/Code/Code_Compare.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kDsPrecision = 1e-8;

ScriptValue Bool(double payload) {
    ScriptValue v = MakeReal(payload);
    v.kind = VALUE_BOOL;
    return v;
}

TEST(CompareValues, NumbersByPairOfKinds) {
    const struct {
        const char* what;
        ScriptValue a, b;
        double tolerance;
        int result;
    } cases[] = {
        {"1 vs 1.000000005", MakeReal(1), MakeReal(1.000000005), kDsPrecision, 0},
        {"1 vs 1.0001", MakeReal(1), MakeReal(1.0001), kDsPrecision, -1},
        {"1.0001 vs 1", MakeReal(1.0001), MakeReal(1), kDsPrecision, 1},
        {"NaN vs NaN", MakeReal(std::numeric_limits<double>::quiet_NaN()),
         MakeReal(std::numeric_limits<double>::quiet_NaN()), kDsPrecision, 1},
        {"int 2^24+1 vs real 2^24", MakeInt32(16777217), MakeReal(16777216), 0, 0},
        {"real 2^24 vs int 2^24+1", MakeReal(16777216), MakeInt32(16777217), 0, 0},
        {"int 3 vs real 2.5", MakeInt32(3), MakeReal(2.5), 0, 1},
        {"bool 0.7 vs int 0", Bool(0.7), MakeInt32(0), 0.5, 0},
        {"bool 0.7 vs real 0", Bool(0.7), MakeReal(0), kDsPrecision, 1},
        {"int -1 vs int64 -1", MakeInt32(-1), MakeInt64(-1), 0, 0},
        {"int64 big vs int", MakeInt64(1LL << 40), MakeInt32(5), 0, 1},
        {"int64 5 vs real 5.9", MakeInt64(5), MakeReal(5.9), 1, 0},
        {"real -5.9 vs int64 -5", MakeReal(-5.9), MakeInt64(-5), 0, 0},
        {"int64 vs NaN", MakeInt64(0), MakeReal(std::numeric_limits<double>::quiet_NaN()), 0, 1},
        {"real 0 vs undefined", MakeReal(0), MakeUndefined(), kDsPrecision, -1},
        {"undefined vs real 0", MakeUndefined(), MakeReal(0), kDsPrecision, 1},
        {"undefined vs undefined", MakeUndefined(), MakeUndefined(), 0, 0},
        {"null vs null", MakeKind(VALUE_NULL), MakeKind(VALUE_NULL), 0, 1},
        {"bool vs undefined", Bool(1), MakeUndefined(), 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompareValues(c.a, c.b, c.tolerance), c.result) << c.what;
    ScriptValue marked = MakeReal(1);
    marked.kind |= kValueMarkMap;
    EXPECT_EQ(CompareValues(marked, MakeReal(1), 0), 0); // only the low 24 bits count
}

TEST(CompareValues, StringsArraysPointersAndObjects) {
    ScopedValue ab(MakeString("ab")), abc(MakeString("abc")), upperB(MakeString("B")), a(MakeString("a")),
        five(MakeString("5")), none(MakeString(nullptr)), empty(MakeString("")), high(MakeString("\xC3\xA9"));
    ScriptValue noRecord = MakeKind(VALUE_STRING);
    EXPECT_EQ(CompareValues(*ab, *abc, 0), -1);
    EXPECT_EQ(CompareValues(*abc, *ab, 0), 1);
    EXPECT_EQ(CompareValues(*upperB, *a, 0), -1);
    EXPECT_EQ(CompareValues(*abc, *abc, 0), 0);
    EXPECT_EQ(CompareValues(*high, *a, 0), 1); // bytes compare unsigned
    EXPECT_EQ(CompareValues(MakeReal(5), *five, 0), -1);
    EXPECT_EQ(CompareValues(*five, MakeReal(5), 0), 1);
    EXPECT_EQ(CompareValues(*none, *empty, 0), 0);
    EXPECT_EQ(CompareValues(*none, *none, 0), 0);
    EXPECT_EQ(CompareValues(*none, *a, 0), 1);
    EXPECT_EQ(CompareValues(*a, *none, 0), 1);
    EXPECT_EQ(CompareValues(noRecord, noRecord, 0), 1);

    ScopedValue first, second, same;
    Array_SetValue(*first, MakeReal(1), 0);
    Array_SetValue(*second, MakeReal(1), 0);
    Array_SetValue(*same, *first, kNoIndex);
    EXPECT_EQ(CompareValues(*first, *same, 0), 0);
    EXPECT_EQ(CompareValues(*first, *second, 0), 1);
    EXPECT_EQ(CompareValues(*ab, *first, 0), 1);
    EXPECT_EQ(CompareValues(*first, *ab, 0), 1);

    int cells[2];
    ScriptValue low = MakeKind(VALUE_PTR), higher = MakeKind(VALUE_PTR);
    low.ptr = &cells[0];
    higher.ptr = &cells[1];
    EXPECT_EQ(CompareValues(low, low, 0), 0);
    EXPECT_EQ(CompareValues(low, higher, 0), 1);
    EXPECT_EQ(CompareValues(higher, low, 0), -1);
    ScriptValue object = MakeKind(VALUE_OBJECT);
    EXPECT_EQ(CompareValues(object, object, 0), 1); // objects never compare equal
}

TEST(MathEpsilon, StartsAt1eMinus10AndTakesOnlyValuesInZeroToOne) {
    EXPECT_EQ(Math_GetEpsilon(), 1e-10);
    Math_SetEpsilon(2);
    EXPECT_EQ(Math_GetEpsilon(), 1e-10);
    Math_SetEpsilon(-0.1);
    Math_SetEpsilon(1);
    Math_SetEpsilon(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(Math_GetEpsilon(), 1e-10);
    Math_SetEpsilon(0);
    EXPECT_EQ(Math_GetEpsilon(), 0.00000000001);
    Math_SetEpsilon(0.25);
    EXPECT_EQ(Math_GetEpsilon(), 0.25);
    EXPECT_EQ(CompareValues(MakeReal(1), MakeReal(1.2), Math_GetEpsilon()), 0);
    Math_SetEpsilon(1e-10);
}

} // namespace

/*
 * Checks the arithmetic of script values: compound assignments, forms that write to a separate
 * destination, string joining, and the errors raised for operands that do not fit. The table tests
 * run each operation on fresh values and hand the result to ExpectValue. In the tables, adding and
 * subtracting keep the kind of a left script value, while multiplying and dividing may widen it to
 * int64 or real. Tests that look at errors create an ErrorCapture before the first operation, then
 * compare its last message and its count.
 */
#include "Files/Code/Code_Operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/ErrorCapture.h"

namespace {

using tarn::test::ErrorCapture;

// A result as kind and number (or text), for tables.
struct Expected {
    uint32_t kind;
    double number = 0; // real, bool, int32 and int64 results
    const char* text = nullptr;
};

// After the kind, only the field that kind uses is compared; a kind without a case here, such as
// undefined, is judged by its kind alone.
void ExpectValue(const ScriptValue& v, const Expected& e, const std::string& what) {
    // This is the raw field, so a result with an unexpected mark bit fails even where the masked
    // Kind() would agree.
    EXPECT_EQ(v.kind, e.kind) << what;
    switch (v.Kind()) {
    case VALUE_INT32:
        EXPECT_EQ(v.i32, e.number) << what;
        break;
    case VALUE_INT64:
        // A double holds whole numbers exactly only up to 2^53, beyond which neighbours may
        // compare equal. The one huge result in the tables, -2^63, is a power of two and so exact.
        EXPECT_EQ(static_cast<double>(v.i64), e.number) << what;
        break;
    case VALUE_REAL:
    case VALUE_BOOL:
        // A bool keeps its number in the real field, which is how true plus 1 can be a bool of 2.
        EXPECT_EQ(v.real, e.number) << what;
        break;
    case VALUE_STRING:
        EXPECT_STREQ(Value_GetStringText(v), e.text) << what;
        break;
    default:
        break;
    }
}

using Compound = void (*)(ScriptValue&, ScriptValue&);

TEST(ValueOperators, CompoundAssignmentsByKind) {
    // With an integer on the left, adding and subtracting cut the right side to a whole number
    // first: 7 - 2.9 is 7 - 2 = 5, where cutting the exact 4.1 would give 4. Multiplying and
    // dividing by a real instead give a real, as in 7 * 2.5 = 17.5, and int32 with int64 gives
    // int64 in either order.
    const struct {
        const char* what;
        ScriptValue left;
        Compound op;
        ScriptValue right;
        // Integer results wrap to their width: 65536 * 65536 is 2^32, whose low 32 bits are 0.
        // Integer division cuts toward zero, so -7 / 2 is -3. The lowest value divided by -1 must
        // come back unchanged, a case that overflows in plain C++ division and is undefined there.
        Expected result;
    } cases[] = {
        {"7i += 2.9", MakeInt32(7), Value_AddAssign, MakeReal(2.9), {VALUE_INT32, 9}},
        {"7i -= 2.9", MakeInt32(7), Value_SubAssign, MakeReal(2.9), {VALUE_INT32, 5}},
        {"2147483647i += 1", MakeInt32(INT32_MAX), Value_AddAssign, MakeReal(1), {VALUE_INT32, INT32_MIN}},
        {"-2147483648i -= 1", MakeInt32(INT32_MIN), Value_SubAssign, MakeInt32(1), {VALUE_INT32, INT32_MAX}},
        {"7i *= 2.5", MakeInt32(7), Value_MulAssign, MakeReal(2.5), {VALUE_REAL, 17.5}},
        {"7i *= 3i", MakeInt32(7), Value_MulAssign, MakeInt32(3), {VALUE_INT32, 21}},
        {"65536i *= 65536i wraps", MakeInt32(65536), Value_MulAssign, MakeInt32(65536), {VALUE_INT32, 0}},
        {"5i *= 3L", MakeInt32(5), Value_MulAssign, MakeInt64(3), {VALUE_INT64, 15}},
        {"5L *= -3i", MakeInt64(5), Value_MulAssign, MakeInt32(-3), {VALUE_INT64, -15}},
        {"5L *= 0.5", MakeInt64(5), Value_MulAssign, MakeReal(0.5), {VALUE_REAL, 2.5}},
        {"7i /= 2i", MakeInt32(7), Value_DivAssign, MakeInt32(2), {VALUE_INT32, 3}},
        {"-7i /= 2i", MakeInt32(-7), Value_DivAssign, MakeInt32(2), {VALUE_INT32, -3}},
        {"7i /= 2.0", MakeInt32(7), Value_DivAssign, MakeReal(2), {VALUE_REAL, 3.5}},
        {"7i /= 2L", MakeInt32(7), Value_DivAssign, MakeInt64(2), {VALUE_INT64, 3}},
        {"7L /= 2i", MakeInt64(7), Value_DivAssign, MakeInt32(2), {VALUE_INT64, 3}},
        {"MIN32 /= -1 wraps", MakeInt32(INT32_MIN), Value_DivAssign, MakeInt32(-1), {VALUE_INT32, INT32_MIN}},
        {"MIN64 /= -1 wraps",
         MakeInt64(INT64_MIN),
         Value_DivAssign,
         MakeInt64(-1),
         {VALUE_INT64, -9223372036854775808.0}},
        {"7L += 2.9", MakeInt64(7), Value_AddAssign, MakeReal(2.9), {VALUE_INT64, 9}},
        {"1.5 += 2i", MakeReal(1.5), Value_AddAssign, MakeInt32(2), {VALUE_REAL, 3.5}},
        {"bool 1 += 1", MakeBool(true), Value_AddAssign, MakeReal(1), {VALUE_BOOL, 2}},
        {"1.0 /= 0.0", MakeReal(1), Value_DivAssign, MakeReal(0), {VALUE_REAL, INFINITY}},
    };
    for (const auto& c : cases) {
        // The table is const and the operators take both sides by plain reference, so each case
        // works on copies.
        ScriptValue left = c.left, right = c.right;
        c.op(left, right);
        ExpectValue(left, c.result, c.what);
    }
    ScriptValue marked = MakeReal(1), one = MakeReal(1);
    // The mark shares the field with the kind, so the operator must look past it when choosing
    // what to do and keep it when storing the sum.
    marked.kind |= kValueMarkList;
    Value_AddAssign(marked, one);
    EXPECT_EQ(marked.kind, kValueMarkList | VALUE_REAL);
    EXPECT_EQ(marked.real, 2);
}

TEST(ValueOperators, IntegerDivisionByZeroRaisesAndKeepsTheLeft) {
    ErrorCapture errors;
    // The pairs cover both integer widths on each side. A real divided by 0.0 is no error and
    // gives infinity, as the table above has it.
    const struct {
        ScriptValue left, right;
    } cases[] = {{MakeInt32(7), MakeInt32(0)},
                 {MakeInt32(7), MakeInt64(0)},
                 {MakeInt64(7), MakeInt64(0)},
                 {MakeInt64(7), MakeInt32(0)}};
    for (const auto& c : cases) {
        ScriptValue left = c.left, right = c.right;
        Value_DivAssign(left, right);
        EXPECT_EQ(errors.LastMessage(), "/= :: Divide by zero");
        EXPECT_EQ(left.kind, c.left.kind);
        EXPECT_EQ(left.i64, c.left.i64);
    }
    // Each round expects the same text, so a round that raised nothing would still match the
    // message before it; the count catches that.
    EXPECT_EQ(errors.Count(), 4);
}

TEST(ValueOperators, StringConcatenation) {
    ErrorCapture errors;
    // The value none is a string without text. Joined with text it acts as an empty string, and
    // two of them give another string without text.
    ScopedValue ab(MakeString("ab")), cd(MakeString("cd")), none(MakeString(nullptr)), result;
    Value_Add(*result, *ab, *cd);
    EXPECT_STREQ(Value_GetStringText(*result), "abcd");
    EXPECT_STREQ(Value_GetStringText(*ab), "ab");

    Value_Add(*result, *none, *none);
    EXPECT_EQ(result->Kind(), VALUE_STRING);
    EXPECT_EQ(Value_GetStringText(*result), nullptr);
    Value_Add(*result, *none, *cd);
    EXPECT_STREQ(Value_GetStringText(*result), "cd");

    // The right side is also the value being replaced, so the joined text must be complete before
    // the old string is released. The next addition sets the same trap with its destination.
    Value_AddAssign(*ab, *ab); // both sides the same value
    EXPECT_STREQ(Value_GetStringText(*ab), "abab");
    EXPECT_EQ(ab->str->length, 4);
    Value_Add(*ab, *ab, *cd); // the destination is an operand
    EXPECT_STREQ(Value_GetStringText(*ab), "ababcd");
    EXPECT_EQ(errors.Count(), 0);
}

TEST(ValueOperators, AddingANumberToAStringRaises) {
    ErrorCapture errors;
    ScopedValue ab(MakeString("ab")), result;
    ScriptValue one = MakeReal(1);
    Value_AddAssign(*ab, one);
    EXPECT_EQ(errors.LastMessage(), "unable to add a number to string");
    EXPECT_STREQ(Value_GetStringText(*ab), "ab");
    // The forms with a destination still fill it when they raise: it receives the left operand
    // unchanged.
    Value_AddInt(*result, *ab, 1);
    EXPECT_STREQ(Value_GetStringText(*result), "ab");
    Value_Add(*result, *ab, one);
    EXPECT_STREQ(Value_GetStringText(*result), "ab");
    // Only the first message is compared, so the count is what shows that the other two forms
    // raised as well.
    EXPECT_EQ(errors.Count(), 3);
}

TEST(ValueOperators, BadOperandsNameTheOperatorAndBothOperands) {
    ErrorCapture errors;
    ScopedValue ab(MakeString("ab")), c(MakeString("c"));
    ScriptValue undefined = MakeUndefined(), one = MakeReal(1);
    Value_AddAssign(undefined, one);
    // The message gives each operand's text and the number of its kind, here 5 for undefined and 0
    // for real. Renumbering the kinds would change these texts.
    EXPECT_EQ(errors.LastMessage(), "invalid type for += lhs=undefined (type=5), rhs=1 (type=0)");
    EXPECT_EQ(undefined.kind, VALUE_UNDEFINED);
    // Two strings can be added but not subtracted, so this reaches the same error as a mismatched
    // pair.
    Value_SubAssign(*ab, *c);
    EXPECT_EQ(errors.LastMessage(), "invalid type for -= lhs=ab (type=1), rhs=c (type=1)");
    ScriptValue vec = MakeKind(VALUE_VEC3), seven = MakeInt32(7);
    Value_MulAssign(vec, seven);
    // A vector has no text form in the message, which leaves nothing after "lhs=".
    EXPECT_EQ(errors.LastMessage(), "invalid type for *= lhs= (type=4), rhs=7 (type=7)");
    ScopedValue array;
    Array_SetValue(*array, MakeReal(2), 0);
    Value_DivAssign(*array, one);
    EXPECT_EQ(errors.LastMessage(), "invalid type for /= lhs={ { 2 },  } (type=2), rhs=1 (type=0)");
}

TEST(ValueOperators, UnsetRightOperandsRaiseTheirConversionMessage) {
    ErrorCapture errors;
    ScriptValue unset = MakeKind(VALUE_UNSET), real = MakeReal(1), i32 = MakeInt32(1), i64 = MakeInt64(1);
    // The right side is converted to the left's kind before the sum, so the message names the kind
    // on the left and not the operator.
    Value_AddAssign(real, unset);
    EXPECT_EQ(errors.LastMessage(), "REAL argument is unset");
    Value_AddAssign(i32, unset);
    EXPECT_EQ(errors.LastMessage(), "I32 argument is unset");
    Value_SubAssign(i64, unset);
    EXPECT_EQ(errors.LastMessage(), "I64 argument is unset");
    ScopedValue five(MakeString("5"));
    Value_AddAssign(i32, *five); // a string right operand is read as a number
    // The sum of 1 and 5 also shows that the failed addition above left the value at 1.
    EXPECT_EQ(i32.i32, 6);
}

TEST(ValueOperators, TwoOperandFormsWithPlainNumbers) {
    ErrorCapture errors;
    using Form = std::function<void(ScriptValue&)>;
    const ScriptValue seven = MakeInt32(7), sevenL = MakeInt64(7), half = MakeReal(0.5), yes = MakeBool(true);
    ScriptValue four = MakeInt32(4);
    // A plain number counts as a real when multiplying, dividing or standing on the left, so 7i *
    // 2 gives the real 14 where 7i *= 3i stays an int32. Added to an int64, -2.9 is cut to -2,
    // which gives 5. NaN becomes the lowest int32, so 7 plus it is -2147483641.
    const struct {
        const char* what;
        Form form;
        Expected result;
    } cases[] = {
        {"7i - 2.5 (SubReal)", [&](ScriptValue& d) { Value_SubReal(d, seven, 2.5); }, {VALUE_INT32, 5}},
        {"7i - 2 (SubInt)", [&](ScriptValue& d) { Value_SubInt(d, seven, 2); }, {VALUE_INT32, 5}},
        {"7i * 2 (MulInt)", [&](ScriptValue& d) { Value_MulInt(d, seven, 2); }, {VALUE_REAL, 14}},
        {"7L * 0.5 (MulReal)", [&](ScriptValue& d) { Value_MulReal(d, sevenL, 0.5); }, {VALUE_REAL, 3.5}},
        {"7i / 2.0 (DivReal)", [&](ScriptValue& d) { Value_DivReal(d, seven, 2); }, {VALUE_REAL, 3.5}},
        {"1 + 4i (IntAdd)", [&](ScriptValue& d) { Value_IntAdd(d, 1, four); }, {VALUE_REAL, 5}},
        {"1 - 4i (IntSub)", [&](ScriptValue& d) { Value_IntSub(d, 1, four); }, {VALUE_REAL, -3}},
        {"3 * 4i (IntMul)", [&](ScriptValue& d) { Value_IntMul(d, 3, four); }, {VALUE_REAL, 12}},
        {"1.0 / 4i (RealDiv)", [&](ScriptValue& d) { Value_RealDiv(d, 1, four); }, {VALUE_REAL, 0.25}},
        {"7i + 2.9 (AddReal)", [&](ScriptValue& d) { Value_AddReal(d, seven, 2.9); }, {VALUE_INT32, 9}},
        {"7L + -2.9 (AddReal)", [&](ScriptValue& d) { Value_AddReal(d, sevenL, -2.9); }, {VALUE_INT64, 5}},
        {"0.5 + 1 (AddInt)", [&](ScriptValue& d) { Value_AddInt(d, half, 1); }, {VALUE_REAL, 1.5}},
        {"bool true + 1 (AddInt)", [&](ScriptValue& d) { Value_AddInt(d, yes, 1); }, {VALUE_BOOL, 2}},
        {"0.5 + 0.25f (AddFloat)",
         [&](ScriptValue& d) { Value_AddFloat(d, half, 0.25f); },
         {VALUE_REAL, 0.75}},
        {"undefined + 1 (AddInt)",
         [&](ScriptValue& d) { Value_AddInt(d, MakeUndefined(), 1); },
         {VALUE_UNDEFINED}},
        {"7i + NaN (AddReal)",
         [&](ScriptValue& d) { Value_AddReal(d, seven, std::nan("")); },
         {VALUE_INT32, 7 + static_cast<double>(INT32_MIN)}},
    };
    for (const auto& c : cases) {
        // The destination starts as a string, so each form has to replace a value of another kind
        // and not merely write a number into it.
        ScopedValue dest(MakeString("previous"));
        c.form(*dest);
        ExpectValue(*dest, c.result, c.what);
    }
    // Nothing in the table raises, not even undefined + 1, which stays undefined here although the
    // compound assignment reports it.
    EXPECT_EQ(errors.Count(), 0);
}

} // namespace

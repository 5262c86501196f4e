/*
 * Applies an operator to tagged values by switching first on the left operand's kind and then,
 * where it matters, on the right's. The compound assignments call Apply directly on the caller's
 * value. The two-operand forms go through ApplyToCopy, which runs the same Apply on a temporary
 * and then moves it into dest. AddNumber is a separate path for adding a plain number, with its
 * own switch. Integer results go through the Wrap helpers, real ones through ApplyReal.
 */
#include "Files/Code/Code_Operators.h"

#include <cstring>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"

namespace {
enum class Op { Add, Sub, Mul, Div };

// The two-operand forms share these texts, so a failed Value_Sub is also reported as "-=".
const char* OperatorText(Op op) {
    switch (op) {
    case Op::Add:
        return "+=";
    case Op::Sub:
        return "-=";
    case Op::Mul:
        return "*=";
    default:
        return "/=";
    }
}

double RightAsReal(ScriptValue& right) {
    return right.Kind() == VALUE_REAL ? right.real : ValueToReal(right);
}

// Changes the kind and keeps the marks in the kind word's top byte.
void SetKind(ScriptValue& value, ValueKind kind) {
    // Only the bits under kValueKindMask are replaced; the payload is untouched, so the caller
    // must store the matching field itself.
    value.kind = (value.kind & ~kValueKindMask) | kind;
}

// A zero divisor is not tested here: 1.0 / 0 gives infinity under IEEE arithmetic and raises
// nothing. Only the integer paths raise.
void ApplyReal(double& left, Op op, double right) {
    switch (op) {
    case Op::Add:
        left += right;
        break;
    case Op::Sub:
        left -= right;
        break;
    case Op::Mul:
        left *= right;
        break;
    case Op::Div:
        left /= right;
        break;
    }
}

void RaiseDivideByZero(Op op) {
    RaiseError("%s :: Divide by zero", OperatorText(op));
}

// Integer product or quotient at 64 bits; false after a division by zero (left unchanged).
bool ApplyInt64(int64_t& left, Op op, int64_t right) {
    if (op == Op::Mul) {
        left = WrapMul64(left, right);
        return true;
    }
    // The test has to come before the division, since dividing an integer by zero is undefined in
    // C++.
    if (right == 0) {
        RaiseDivideByZero(op);
        return false;
    }
    left = WrapDiv64(left, right);
    return true;
}

// "*=" and "/=" on an integer left: an integer right keeps integer arithmetic (an int64 on either
// side makes it 64-bit), any other right turns the left into a real.
void ScaleInteger(ScriptValue& left, Op op, ScriptValue& right) {
    // Read before anything is written, because the left's kind may change further down.
    const bool leftWide = left.Kind() == VALUE_INT64;
    const ValueKind rk = right.Kind();
    // Both sides are int32, so the result stays int32: 7 /= 2 gives 3, not 3.5.
    if (rk == VALUE_INT32 && !leftWide) {
        if (op == Op::Mul) {
            left.i32 = WrapMul32(left.i32, right.i32);
        } else if (right.i32 == 0) {
            RaiseDivideByZero(op);
        } else {
            left.i32 = WrapDiv32(left.i32, right.i32);
        }
        return;
    }
    if (rk == VALUE_INT32 || rk == VALUE_INT64) {
        // Works on a local, so that a division by zero returns with both the left's number and its
        // int32 kind intact.
        int64_t wide = leftWide ? left.i64 : left.i32;
        if (!ApplyInt64(wide, op, rk == VALUE_INT64 ? right.i64 : right.i32)) return;
        left.i64 = wide;
        SetKind(left, VALUE_INT64);
        return;
    }
    // An int64 beyond 2^53 can lose its low digits here: 9007199254740993 *= 1.0 becomes
    // 9007199254740992.
    double real = leftWide ? static_cast<double>(left.i64) : left.i32;
    ApplyReal(real, op, RightAsReal(right));
    left.real = real;
    SetKind(left, VALUE_REAL);
}

// "+=" and "-=" on an integer left: the right converted to the left's width.
void OffsetInteger(ScriptValue& left, Op op, ScriptValue& right) {
    if (left.Kind() == VALUE_INT32) {
        // The right is narrowed to the left's width, unlike in ScaleInteger: an int32 left stays
        // int32 even when the right is an int64 or a real.
        const int32_t n = ValueToInt32(right);
        left.i32 = op == Op::Add ? WrapAdd32(left.i32, n) : WrapSub32(left.i32, n);
    } else {
        const int64_t n = ValueToInt64(right);
        left.i64 = op == Op::Add ? WrapAdd64(left.i64, n) : WrapSub64(left.i64, n);
    }
}

// The left text followed by the right; a null text counts as empty, two null texts give a null text.
void Concatenate(ScriptValue& left, const ScriptValue& right) {
    const char* lt = Value_GetStringText(left);
    const char* rt = Value_GetStringText(right);
    if (!lt && !rt) {
        SetStringValue(left, nullptr);
        return;
    }
    // The length comes from the string record, which is read only when there is a text. For "ab"
    // and "cde" ll is 2 and rl is 3, so five characters are allocated and the right text starts at
    // offset 2.
    const size_t ll = lt ? static_cast<size_t>(left.str->length) : 0;
    const size_t rl = rt ? static_cast<size_t>(right.str->length) : 0;
    RefString* record = RefString_Allocate(ll + rl);
    // Skipping empty parts also keeps a null pointer away from memcpy, which does not allow one
    // even for zero bytes.
    if (ll) std::memcpy(record->text, lt, ll);
    if (rl) std::memcpy(record->text + ll, rt, rl);
    // The left gives up its old string only after both texts are copied, so left and right may be
    // the same value: "ab" += itself gives "abab".
    SetNewStringValue(left, record);
}

// The left's kind decides the arithmetic. A real or bool left keeps its kind, an integer may
// become wider or real under "*=" and "/=", and a string accepts only "+=" with another string.
void Apply(ScriptValue& left, Op op, ScriptValue& right) {
    switch (left.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // A bool keeps its number in the real field, so it shares the real arithmetic and stays a
        // bool.
        ApplyReal(left.real, op, RightAsReal(right));
        return;
    case VALUE_INT32:
    case VALUE_INT64:
        if (op == Op::Add || op == Op::Sub)
            OffsetInteger(left, op, right);
        else
            ScaleInteger(left, op, right);
        return;
    case VALUE_STRING:
        // Leaves the switch for the bad-operands report below.
        if (op != Op::Add) break;
        if (right.Kind() == VALUE_STRING)
            Concatenate(left, right);
        else
            RaiseError("unable to add a number to string");
        return;
    default:
        break;
    }
    Value_ReportBadOperands(OperatorText(op), left, right);
}

// The two-operand forms: the compound assignment on a copy of the left operand.
void ApplyToCopy(ScriptValue& dest, const ScriptValue& left, Op op, ScriptValue& right) {
    ScopedValue temp;
    CopyValue(*temp, left);
    Apply(*temp, op, right);
    // dest is written last, after both operands have been read; this is what lets it be one of
    // them. After a failed operation that returns here, it receives the unchanged copy of left.
    MoveValue(dest, *temp);
}

void ApplyToCopy(ScriptValue& dest, const ScriptValue& left, Op op, double right) {
    // The number is wrapped as a real whatever the caller had, which steers an integer left into
    // the real branch of ScaleInteger.
    ScriptValue number = MakeReal(right);
    ApplyToCopy(dest, left, op, number);
}

// Adding a plain number, by the kind of the left operand.
void AddNumber(ScriptValue& dest, const ScriptValue& left, double real, int32_t narrow, int64_t wide) {
    // The caller passes the number in three forms and the left's kind picks one. Adding 2.9 to a
    // real 5 gives 7.9, but to an int32 5 it gives 7.
    ScopedValue temp;
    CopyValue(*temp, left);
    switch (temp->Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        temp->real += real;
        break;
    case VALUE_INT32:
        temp->i32 = WrapAdd32(temp->i32, narrow);
        break;
    case VALUE_INT64:
        temp->i64 = WrapAdd64(temp->i64, wide);
        break;
    case VALUE_STRING:
        RaiseError("unable to add a number to string");
        break;
    // Other kinds raise nothing here, whereas Apply reports them.
    default:
        break;
    }
    MoveValue(dest, *temp);
}
} // namespace

void Value_AddAssign(ScriptValue& left, ScriptValue& right) {
    Apply(left, Op::Add, right);
}
void Value_SubAssign(ScriptValue& left, ScriptValue& right) {
    Apply(left, Op::Sub, right);
}
void Value_MulAssign(ScriptValue& left, ScriptValue& right) {
    Apply(left, Op::Mul, right);
}
void Value_DivAssign(ScriptValue& left, ScriptValue& right) {
    Apply(left, Op::Div, right);
}

void Value_ReportBadOperands(const char* operatorText, const ScriptValue& left, const ScriptValue& right) {
    // The builders must outlive the RaiseError call, which is given pointers to their text.
    StringBuilder lhs, rhs;
    lhs.AppendValue(left);
    rhs.AppendValue(right);
    RaiseError("invalid type for %s lhs=%s (type=%d), rhs=%s (type=%d)", operatorText, lhs.Text(),
               static_cast<int>(left.Kind()), rhs.Text(), static_cast<int>(right.Kind()));
}

void Value_Add(ScriptValue& dest, const ScriptValue& left, ScriptValue& right) {
    ApplyToCopy(dest, left, Op::Add, right);
}
void Value_Sub(ScriptValue& dest, const ScriptValue& left, ScriptValue& right) {
    ApplyToCopy(dest, left, Op::Sub, right);
}
void Value_Mul(ScriptValue& dest, const ScriptValue& left, ScriptValue& right) {
    ApplyToCopy(dest, left, Op::Mul, right);
}
void Value_Div(ScriptValue& dest, const ScriptValue& left, ScriptValue& right) {
    ApplyToCopy(dest, left, Op::Div, right);
}

// The int32 converts to double and picks that ApplyToCopy overload. An int32 left still stays
// int32, as OffsetInteger converts the right back: 5 - 2 gives int32 3.
void Value_SubInt(ScriptValue& dest, const ScriptValue& left, int32_t right) {
    ApplyToCopy(dest, left, Op::Sub, right);
}
void Value_SubReal(ScriptValue& dest, const ScriptValue& left, double right) {
    ApplyToCopy(dest, left, Op::Sub, right);
}
// An int32 left turns real here, because the right arrives as a real: 5 * 2 gives real 10, while
// Value_Mul with an int32 right gives int32 10.
void Value_MulInt(ScriptValue& dest, const ScriptValue& left, int32_t right) {
    ApplyToCopy(dest, left, Op::Mul, right);
}
void Value_MulReal(ScriptValue& dest, const ScriptValue& left, double right) {
    ApplyToCopy(dest, left, Op::Mul, right);
}
// The divisor is a real, so zero does not raise, even with an integer left.
void Value_DivReal(ScriptValue& dest, const ScriptValue& left, double right) {
    ApplyToCopy(dest, left, Op::Div, right);
}

// The order of operands is kept by making the number the left one, so its real kind decides the
// path: 2 + int32 3 gives real 5.
void Value_IntAdd(ScriptValue& dest, int32_t left, ScriptValue& right) {
    ApplyToCopy(dest, MakeReal(left), Op::Add, right);
}
void Value_IntSub(ScriptValue& dest, int32_t left, ScriptValue& right) {
    ApplyToCopy(dest, MakeReal(left), Op::Sub, right);
}
void Value_IntMul(ScriptValue& dest, int32_t left, ScriptValue& right) {
    ApplyToCopy(dest, MakeReal(left), Op::Mul, right);
}
void Value_RealDiv(ScriptValue& dest, double left, ScriptValue& right) {
    ApplyToCopy(dest, MakeReal(left), Op::Div, right);
}

void Value_AddInt(ScriptValue& dest, const ScriptValue& left, int32_t right) {
    AddNumber(dest, left, right, right, right);
}
// Both truncated forms are computed up front, though at most one is used.
void Value_AddReal(ScriptValue& dest, const ScriptValue& left, double right) {
    AddNumber(dest, left, right, TruncToInt32(right), TruncToInt64(right));
}
void Value_AddFloat(ScriptValue& dest, const ScriptValue& left, float right) {
    Value_AddReal(dest, left, static_cast<double>(right));
}

/*
 * Carries out the operators on script values: each entry point pops its operands, converts them by
 * the script rules, and pushes either a real, a joined string or a 4-byte bool. Two-operand work
 * goes through Operands, which owns both values and remembers the stack position below them. When
 * an operand is unset or a conversion fails, an exception is thrown through the VM and the entry
 * returns the stack with the operands gone and no result pushed. Callers therefore cannot assume
 * that a result is on top until they know no exception is pending.
 */
#include "Files/Code/VM_ScriptObjectOps.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// The bit of the instruction word that makes ShiftRight read its left operand as unsigned.
constexpr uint32_t kUnsignedShift = 0x8000;

// The two operands, popped right first, released at the end of the scope.
struct Operands {
    ScopedValue left;
    ScopedValue right;
    // The stack with both operands removed. Failing paths return it as it is, and successful ones
    // push their result from it.
    uint8_t* sp;
    Operands(uint32_t word, uint8_t* at) {
        // The right operand lies on top, so it must come off first, with its size given by the
        // first type in the word; the second type belongs to the left one.
        at = Stack_PopValue(at, VM_Type1(word), *right);
        sp = Stack_PopValue(at, VM_Type2(word), *left);
    }
    // False after the ReferenceError for an unset operand.
    bool Set(const char* leftMessage, const char* rightMessage) {
        // The left side is tested first, so when both are unset the message names the left.
        if (left->Kind() == VALUE_UNSET) {
            VM_ThrowReferenceError(leftMessage);
            return false;
        }
        if (right->Kind() == VALUE_UNSET) {
            VM_ThrowReferenceError(rightMessage);
            return false;
        }
        return true;
    }
};

// False after the TypeError (or with an exception already pending).
bool Number(const ScriptValue& value, double& out, const char* message) {
    // Result 0 is success and 1 a failure nobody has reported yet. Any other result means an
    // exception is already pending, and throwing again would replace it. The output may be used
    // only when this returns true.
    const int result = VM_ToNumber(out, value);
    if (result == 1) VM_ThrowTypeError(message);
    return result == 0;
}

// Follows the same result codes as Number, as does Uint32 below.
bool Int32(const ScriptValue& value, int32_t& out, const char* message) {
    const int result = VM_ToInt32(out, value);
    if (result == 1) VM_ThrowTypeError(message);
    return result == 0;
}

bool Uint32(const ScriptValue& value, uint32_t& out, const char* message) {
    const int result = VM_ToUint32(out, value);
    if (result == 1) VM_ThrowTypeError(message);
    return result == 0;
}

uint8_t* PushReal(uint8_t* sp, double d) {
    return Stack_PushValue(sp, MakeReal(d));
}

// A bool takes 4 bytes on the stack, the size DoPush uses for one, and not the 16 of a full value.
uint8_t* PushBool(uint8_t* sp, bool b) {
    sp -= 4;
    VM_Store(sp, int32_t{b ? 1 : 0});
    return sp;
}

// The standard's remainder.
double Remainder(double left, double right) {
    // The order matters: a zero right side is caught before a zero left side, so 0 % 0 is NaN and
    // not 0.
    if (std::isnan(left) || std::isnan(right) || std::isinf(left) || right == 0)
        return std::numeric_limits<double>::quiet_NaN();
    // Returning left unchanged keeps the sign of a negative zero, and makes 5 % infinity equal 5.
    if (std::isinf(right) || left == 0) return left;
    // The result takes the sign of the left operand: -5 % 3 is -2.
    return std::fmod(left, right);
}

// Sub-operation 2 only adds numbers and never joins text. Any other form first reduces both sides
// to primitives and then either joins or adds.
uint8_t* Add(uint32_t word, Operands& o) {
    if (VM_SubOp(word) == 2) {
        double a;
        double b;
        if (!o.Set("could not find variable before '+'", "could not find variable after '+'") ||
            !Number(*o.left, a, "Could not convert left-hand-side of add operator to a number # 2") ||
            !Number(*o.right, b, "Could not convert right-hand-side of add operator to a number # 2"))
            return o.sp;
        return PushReal(o.sp, a + b);
    }
    if (!o.Set("could not find variable before '+' operator", "could not find variable after '+' operator"))
        return o.sp;
    // Both sides become primitives before the string test, because an object may turn into a
    // string and so change which kind of addition this is.
    ScopedValue a;
    ScopedValue b;
    if (VM_ToPrimitive(*a, *o.left) != 0) {
        VM_ThrowTypeError("Could not convert left-hand-side of add operator to a primitive");
        return o.sp;
    }
    if (VM_ToPrimitive(*b, *o.right) != 0) {
        VM_ThrowTypeError("Could not convert right-hand-side of add operator to a primitive");
        return o.sp;
    }
    // One string is enough to make this a join; the other side is converted to text. Joining "ab"
    // and "cde" gives m = 2, n = 3 and a record of 5.
    if (a->Kind() == VALUE_STRING || b->Kind() == VALUE_STRING) {
        ScopedValue x;
        ScopedValue y;
        if (VM_ToString(*x, *a) != 0 || VM_ToString(*y, *b) != 0) {
            VM_ThrowTypeError("Could not convert operand of add operator to a string");
            return o.sp;
        }
        const RefString* s = x->str;
        const RefString* t = y->str;
        // A null record or null text counts as empty, and the copies below are then skipped, so
        // memcpy never gets a null source.
        const size_t m = s && s->text ? static_cast<size_t>(s->length) : 0;
        const size_t n = t && t->text ? static_cast<size_t>(t->length) : 0;
        // Checked before allocating, so that the joined length still fits a signed 32-bit number.
        if (m + n > INT32_MAX) {
            VM_ThrowTypeError("the joined text is longer than a string can hold");
            return o.sp;
        }
        RefString* joined = RefString_Allocate(m + n);
        if (m) std::memcpy(joined->text, s->text, m);
        if (n) std::memcpy(joined->text + m, t->text, n);
        ScriptValue value = MakeKind(VALUE_STRING);
        // The new record's reference passes straight to the stack, so it is neither retained nor
        // released here.
        value.str = joined;
        return Stack_PushValue(o.sp, value);
    }
    double x;
    double y;
    // Works on the primitives and not on the operands, so an object's conversion does not run a
    // second time.
    if (!Number(*a, x, "Could not convert left-hand-side of add operator to a number") ||
        !Number(*b, y, "Could not convert right-hand-side of add operator to a number"))
        return o.sp;
    return PushReal(o.sp, x + y);
}

// sub, mul, div and mod: ToNumber of both, then the operation.
template <typename Compute>
uint8_t* Arithmetic(Operands& o, const char* unsetLeft, const char* unsetRight, const char* leftFails,
                    const char* rightFails, Compute compute) {
    double a;
    double b;
    // The chain stops at the first failure: the right side is not converted if the left one fails,
    // so no more than one exception comes from here.
    if (!o.Set(unsetLeft, unsetRight) || !Number(*o.left, a, leftFails) || !Number(*o.right, b, rightFails))
        return o.sp;
    return PushReal(o.sp, compute(a, b));
}

// and, or, xor and shl: ToInt32 of both.
template <typename Compute>
uint8_t* Integer(Operands& o, const char* symbol, const char* leftFails, const char* rightFails,
                 Compute compute) {
    char before[64];
    char after[64];
    std::snprintf(before, sizeof before, "could not find variable before '%s'", symbol);
    std::snprintf(after, sizeof after, "could not find variable after '%s'", symbol);
    int32_t a;
    int32_t b;
    if (!o.Set(before, after) || !Int32(*o.left, a, leftFails) || !Int32(*o.right, b, rightFails))
        return o.sp;
    // The operation is done on 32-bit integers, but the result is pushed as a real, like every
    // number these operators give.
    return PushReal(o.sp, compute(a, b));
}

// Shifts by the low five bits of the count only, so a count of 33 shifts by 1. That also keeps the
// C++ shift within its defined range.
uint8_t* ShiftRight(uint32_t word, Operands& o) {
    if (!o.Set("could not find variable before '>>'", "could not find variable after '>>'")) return o.sp;
    uint32_t count;
    // The choice shows on negative numbers: -8 shifted right by 1 is -4 when signed, but
    // 4294967288 shifted by 1 is 2147483644 when unsigned.
    if (word & kUnsignedShift) {
        uint32_t value;
        if (!Uint32(*o.left, value, "Could not convert left-hand-side of '>>' operator to a number") ||
            !Uint32(*o.right, count, "Could not convert right-hand-side of '>>' operator to a number"))
            return o.sp;
        return PushReal(o.sp, static_cast<double>(value >> (count & 31)));
    }
    int32_t value;
    if (!Int32(*o.left, value, "Could not convert left-hand-side of '>>' operator to a number") ||
        !Uint32(*o.right, count, "Could not convert right-hand-side of '>>' operator to a number"))
        return o.sp;
    return PushReal(o.sp, static_cast<double>(value >> (count & 31)));
}

// Does the object or its prototype chain have a property of that name?
bool HasProperty(TNObjectBase* object, const char* name) {
    // When the runtime supplies a hook, it answers alone and the walk below is not used.
    if (const auto hook = VM_ScriptObjectServices().hasProperty) return hook(object, name);
    // The step limit ends the walk even if the prototypes form a loop; a name not found within
    // 4096 objects counts as absent.
    for (int steps = 0; object && steps < 4096; ++steps, object = object->prototype)
        if (object->HasProperty(name)) return true;
    return false;
}

bool In(Operands& o, bool& result) {
    if (!o.Set("could not find variable before 'in'", "could not find variable after 'in'")) return false;
    // Tested before the name is converted, so a wrong right side is reported without running any
    // conversion of the left.
    if (o.right->Kind() != VALUE_OBJECT || !o.right->obj) {
        VM_ThrowTypeError("right-hand side of in operator must be an object");
        return false;
    }
    ScopedValue name;
    if (VM_ToString(*name, *o.left) != 0) {
        VM_ThrowTypeError("could not convert left-hand side of in operator to a string");
        return false;
    }
    const char* text = Value_GetStringText(*name);
    // A name without text is looked up as the empty string.
    result = HasProperty(o.right->obj, text ? text : "");
    return true;
}

// <, >, <= and >= of two numbers: each is its own primitive and number, and a NaN makes all four
// false, as the comparison's undefined outcome does.
bool NumbersOrdered(int kind, double left, double right) {
    switch (kind) {
    case 7:
        return left < right;
    case 8:
        return left > right;
    case 9:
        return left <= right;
    // Stands for kind 10; the caller admits only 7 to 10.
    default:
        return left >= right;
    }
}

// Kinds 7 to 10: the abstract relational comparison; undefined (a NaN) makes every kind false.
bool Relational(int kind, Operands& o, bool& result) {
    if (!o.Set("could not find lhs variable on assignment", "could not find lhs variable on assignment"))
        return false;
    // Two reals need no conversion, so the general comparison and its temporary outcome are
    // skipped with the same answer.
    if (kind >= 7 && kind <= 10 && o.left->Kind() == VALUE_REAL && o.right->Kind() == VALUE_REAL) {
        result = NumbersOrdered(kind, o.left->real, o.right->real);
        return true;
    }
    // Everything is asked as "is x less than y". Kinds 7 and 10 put the left operand in x, kinds 8
    // and 9 the right one. For 3 <= 5 (kind 9) the question is 5 < 3, which is false, and negating
    // it gives true. The flag tells the comparison which side x came from.
    const bool leftFirst = kind == 7 || kind == 10;
    const ScriptValue& x = leftFirst ? *o.left : *o.right;
    const ScriptValue& y = leftFirst ? *o.right : *o.left;
    ScopedValue outcome;
    if (VM_RelationalCompare(*outcome, x, y, leftFirst) != 0) return false;
    // Must come before the negation below, or a NaN would make <= and >= true.
    if (outcome->Kind() == VALUE_UNDEFINED) {
        result = false;
        return true;
    }
    const bool truth = outcome->real != 0;
    // Kinds 9 and 10 are the opposites of > and <, hence the negation.
    result = kind == 7 || kind == 8 ? truth : !truth;
    return true;
}
} // namespace

// The operands live until this function returns, so they are released after the result has been
// pushed. An operator without a case of its own is treated as a right shift, so a new one needs
// its case added here.
uint8_t* VM_ScriptObjectBinary(uint32_t word, uint8_t* sp, VMExecContext*) {
    Operands o(word, sp);
    switch (VM_HandlerIndex(word)) {
    case kOpAdd:
        return Add(word, o);
    case kOpSub:
        return Arithmetic(o, "could not find variable before '-'", "could not find variable after '-'",
                          "Could not convert left-hand-side of subtraction operator to a number",
                          "Could not convert right-hand-side of subtraction operator to a number",
                          [](double a, double b) { return a - b; });
    case kOpMul:
        return Arithmetic(o, "could not find lhs variable on multiply",
                          "could not find lhs variable on multiply",
                          "Could not convert left-hand-side of '*' operator to a number",
                          "Could not convert right-hand-side of '*' operator to a number",
                          [](double a, double b) { return a * b; });
    // Division by zero is no error: 1 / 0 gives infinity and 0 / 0 gives NaN, following
    // floating-point rules.
    case kOpDiv:
        return Arithmetic(o, "could not find lhs variable on div", "could not find lhs variable on div",
                          "Could not convert left-hand-side of '/' operator to a number",
                          "Could not convert right-hand-side of '/' operator to a number",
                          [](double a, double b) { return a / b; });
    case kOpMod:
        return Arithmetic(o, "could not find lhs variable on mod", "could not find lhs variable on mod",
                          "Could not convert left-hand-side of '%' operator to a number",
                          "Could not convert right-hand-side of '%' operator to a number", Remainder);
    case kOpAnd:
        return Integer(o, "&", "Could not convert left-hand-side of '&' operator to a number",
                       "Could not convert right-hand-side of '&' operator to a number",
                       [](int32_t a, int32_t b) { return static_cast<double>(a & b); });
    case kOpOr:
        return Integer(o, "|", "DoOr - could not convert lhs expr to a number",
                       "DoOr - could not convert rhs expr to a number",
                       [](int32_t a, int32_t b) { return static_cast<double>(a | b); });
    case kOpXor:
        return Integer(o, "^", "DoXor - could not convert lhs expr to a number",
                       "DoXor - could not convert rhs expr to a number",
                       [](int32_t a, int32_t b) { return static_cast<double>(a ^ b); });
    case kOpShl:
        return Integer(
            o, "<<", "Could not convert left-hand-side of '<<' operator to a number",
            "Could not convert right-hand-side of '<<' operator to a number", [](int32_t a, int32_t b) {
                // Shifting as unsigned avoids overflow on signed values, and the cast back
                // restores the sign: 1 << 31 gives -2147483648. The mask turns a count of -1 into
                // 31.
                return static_cast<double>(static_cast<int32_t>(static_cast<uint32_t>(a) << (b & 31)));
            });
    default:
        return ShiftRight(word, o);
    }
}

// Sub-operation 1 is the logical not and pushes a bool; the others flip the bits and push a real,
// so the result's stack size depends on the sub-operation. For 5 they give false and -6.
uint8_t* VM_ScriptObjectNot(uint32_t word, uint8_t* sp, VMExecContext*) {
    ScopedValue value;
    sp = Stack_PopValue(sp, VM_Type1(word), *value);
    const bool logical = VM_SubOp(word) == 1;
    if (value->Kind() == VALUE_UNSET) {
        VM_ThrowReferenceError(logical ? "could not find lhs variable in logical not"
                                       : "could not find lhs variable in binary not");
        return sp;
    }
    if (logical) return PushBool(sp, !VM_ToBoolean(*value));
    int32_t n;
    if (!Int32(*value, n, "Unary ~ could not convert expr to a number")) return sp;
    return PushReal(sp, static_cast<double>(~n));
}

// Sub-operation 1 negates; any other just converts the operand to a number and pushes that, as a
// unary plus does.
uint8_t* VM_ScriptObjectNeg(uint32_t word, uint8_t* sp, VMExecContext*) {
    ScopedValue value;
    sp = Stack_PopValue(sp, VM_Type1(word), *value);
    const bool minus = VM_SubOp(word) == 1;
    if (value->Kind() == VALUE_UNSET) {
        VM_ThrowReferenceError(minus ? "could not find lhs variable in unary-"
                                     : "could not find lhs variable in unary - #2");
        return sp;
    }
    double number;
    if (!Number(*value, number, "Unary - could not convert expr to a number")) return sp;
    if (!minus) return PushReal(sp, number);
    uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    // Flipping the sign bit turns 0 into -0, which subtracting from zero would not do. A NaN gets
    // one fixed bit pattern instead of a flipped sign.
    bits = std::isnan(number) ? 0x7FFFFFFFFFFFFFFFull : bits ^ 0x8000000000000000ull;
    std::memcpy(&number, &bits, sizeof bits);
    return PushReal(sp, number);
}

uint8_t* VM_ScriptObjectConv(uint32_t word, uint8_t* sp, VMExecContext*) {
    ScopedValue value;
    sp = Stack_PopValue(sp, VM_Type1(word), *value);
    // An odd sub-operation converts to a bool and rejects an unset value first. The number branch
    // has no such test and leaves the value to Number.
    if (VM_SubOp(word) & 1) {
        if (value->Kind() == VALUE_UNSET) {
            VM_ThrowReferenceError("could not find lhs variable on conv");
            return sp;
        }
        return PushBool(sp, VM_ToBoolean(*value));
    }
    double number;
    if (!Number(*value, number, "DoConv - could not convert expr to a number")) return sp;
    return PushReal(sp, number);
}

// The sub-operation picks the comparison: 11 is the in test, 12 and 13 loose equality and its
// opposite, 14 and 15 the strict pair, and the rest go to Relational.
uint8_t* VM_ScriptObjectSet(uint32_t word, uint8_t* sp, VMExecContext*) {
    const int kind = VM_SubOp(word);
    Operands o(word, sp);
    bool result = false;
    bool done = false;
    switch (kind) {
    case 11:
        done = In(o, result);
        break;
    case 12:
    case 13:
        if (o.Set("could not find variable before comparison", "could not find variable after comparison")) {
            done = VM_AbstractEquals(result, *o.left, *o.right) == 0;
            // Also runs when the comparison failed, which has no effect because the result is
            // pushed only if done is true.
            if (kind == 13) result = !result;
        }
        break;
    case 14:
    case 15:
        if (o.Set("could not find variable before '==='/'!=='",
                  "could not find variable after '==='/'!=='")) {
            // Comparing with the kind gives both operators in one step: for equal operands, kind
            // 14 yields true and kind 15 yields false.
            result = VM_StrictEquals(*o.left, *o.right) == (kind == 14);
            done = true;
        }
        break;
    default:
        done = Relational(kind, o, result);
        break;
    }
    // After an exception nothing is pushed, so false is never mistaken for a real answer.
    return done ? PushBool(o.sp, result) : o.sp;
}

// The binary operators add, sub, mul, div, rem, mod, and, or, xor, shl and shr. The typed form
// reads the right operand (the top) and then the left by their encoded types and computes by the
// pair of working types; the script-object forms (chosen by the sub-operation bits) are in
// VM_ScriptObjectOps.cpp.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_TextLimit.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Operand.h"
#include "Files/Code/VM_ScriptObjectOps.h"

namespace {
using W = VMWork;

// A real divisor of mod below this magnitude counts as zero.
constexpr double kModEpsilon = 1e-10;
// Bit of the instruction word, read only for shr, that clears the sign bit of the result.
constexpr uint32_t kUnsignedShift = 0x8000;

// The side tags of the failure messages: ":1:" the right operand, ":2:" the left, "::" neither.
enum class Tag : uint8_t { kRight, kLeft, kNone };
const char* TagText(Tag tag) {
    return tag == Tag::kRight ? ":1:" : tag == Tag::kLeft ? ":2:" : "::";
}

// What a string operand does: works as a string, or fails with the tag.
struct StringRule {
    // True only lets the operand past CheckOperand; the operator may still find no computation for
    // the pair, as add does for a string with a number.
    bool works;
    Tag tag;
};
constexpr StringRule kWorks{true, Tag::kNone};
constexpr StringRule kFailsRight{false, Tag::kRight};
constexpr StringRule kFailsLeft{false, Tag::kLeft};
constexpr StringRule kFailsNone{false, Tag::kNone};

// What differs between operators when an operand is refused. Compute does not read it.
struct OperatorInfo {
    const char* name;
    Tag rightKinds; // the tag of a right variable that is an array, pointer, undefined or no number
    Tag leftKinds;
    // Picked by side and by whether the operand came from a variable. For div, a right string from
    // a variable fails with ":1:", one typed as a string with "::".
    StringRule rightVariable, rightString, leftVariable, leftString;
    // Raised when both operands pass their checks but the pair of types has no computation. Stored
    // whole because the spacing differs between operators.
    const char* executionError;
    bool bareMessages; // mul: the kind messages carry no name and no tag
};

// clang-format off
const OperatorInfo kAdd{"DoAdd", Tag::kRight, Tag::kLeft, kWorks, kWorks, kWorks, kWorks,
                        "DoAdd :: Execution Error", false};
const OperatorInfo kSub{"DoSub", Tag::kRight, Tag::kLeft, kFailsNone, kFailsNone, kFailsNone, kFailsNone,
                        "DoSub:: Execution Error", false};
const OperatorInfo kMul{"DoMul", Tag::kRight, Tag::kLeft, kWorks, kWorks, kWorks, kWorks,
                        "DoMul :: Execution Error", true};
const OperatorInfo kDiv{"DoDiv", Tag::kRight, Tag::kLeft, kFailsRight, kFailsNone, kFailsNone, kFailsNone,
                        "DoDiv :: Execution Error", false};
const OperatorInfo kRem{"DoRem", Tag::kRight, Tag::kLeft, kFailsRight, kFailsNone, kFailsNone, kFailsNone,
                        "DoRem :: Execution Error", false};
const OperatorInfo kMod{"DoMod", Tag::kRight, Tag::kLeft, kFailsRight, kFailsNone, kFailsNone, kFailsNone,
                        "DoMod :: Execution Error", false};
const OperatorInfo kAnd{"DoAnd", Tag::kRight, Tag::kLeft, kFailsRight, kFailsNone, kFailsLeft, kFailsNone,
                        "DoAnd :: Execution Error", false};
const OperatorInfo kOr{"DoOr", Tag::kRight, Tag::kLeft, kFailsRight, kFailsNone, kFailsLeft, kFailsLeft,
                       "DoOr :: Execution Error", false};
const OperatorInfo kXor{"DoXor", Tag::kRight, Tag::kLeft, kFailsRight, kFailsRight, kFailsLeft, kFailsLeft,
                        "DoXor :: Execution Error", false};
// The right kinds carry no side here: an array on the right reads "DoShl :: illegal array use",
// where shr has "DoShr :1: illegal array use".
const OperatorInfo kShl{"DoShl", Tag::kNone, Tag::kLeft, kFailsNone, kFailsNone, kFailsLeft, kFailsLeft,
                        "DoShl :: Execution Error", false};
const OperatorInfo kShr{"DoShr", Tag::kRight, Tag::kLeft, kFailsRight, kFailsRight, kFailsLeft, kFailsLeft,
                        "DoShr :: Execution Error", false};
// clang-format on

// False after raising the operand's failure.
bool CheckOperand(const OperatorInfo& info, const VMOperand& op, bool right, VMExecContext* ctx) {
    // Raises at most one message and releases nothing; the operand stays with the caller in both
    // cases.
    const VMKindFault fault = VM_KindFault(op);
    if (fault == VMKindFault::kNone) return true;
    if (fault == VMKindFault::kString) {
        const StringRule rule = right ? (op.variable ? info.rightVariable : info.rightString)
                                      : (op.variable ? info.leftVariable : info.leftString);
        if (rule.works) return true;
        VM_RaiseError(ctx, "%s %s Execution Engine - Cannot operate on string type", info.name,
                      TagText(rule.tag));
        return false;
    }
    if (info.bareMessages) {
        // An array is named only on the right; on the left it falls through to the malformed text.
        const char* phrase = fault == VMKindFault::kPointer          ? "illegal pointer use"
                             : fault == VMKindFault::kUndefined      ? "undefined value"
                             : fault == VMKindFault::kArray && right ? "illegal array use"
                                                                     : "Variable is malformed";
        VM_RaiseError(ctx, "%s", phrase);
        return false;
    }
    const char* phrase = fault == VMKindFault::kArray       ? "illegal array use"
                         : fault == VMKindFault::kPointer   ? "illegal pointer use"
                         : fault == VMKindFault::kUndefined ? "undefined value"
                                                            : "Malformed variable";
    VM_RaiseError(ctx, "%s %s %s", info.name, TagText(right ? info.rightKinds : info.leftKinds), phrase);
    return false;
}

// How a computation ended. On kDone the operation has already released the strings it consumed; on
// the others both operands still belong to Typed, which releases them and raises the message.
enum class Outcome { kDone, kError, kDivideByZero, kTextTooLong };

// Booleans are left out, so arithmetic on them ends in the execution error; only and, or and xor
// treat them separately.
bool IsNumber(W w) {
    return w == W::kDouble || w == W::kInt || w == W::kLong;
}

// The wider of two numeric working types (double over long over int).
W Wider(W a, W b) {
    // Meaningful for numbers only, since other types would come out as int. Callers test IsNumber
    // first.
    if (a == W::kDouble || b == W::kDouble) return W::kDouble;
    return a == W::kLong || b == W::kLong ? W::kLong : W::kInt;
}

VMResult Real(double d) {
    VMResult r{W::kDouble};
    r.d = d;
    return r;
}
VMResult Int(int32_t i) {
    VMResult r{W::kInt};
    r.i = i;
    return r;
}
VMResult Long(int64_t l) {
    VMResult r{W::kLong};
    r.l = l;
    return r;
}
VMResult Bool(bool b) {
    VMResult r{W::kBool};
    r.i = b ? 1 : 0;
    return r;
}

// Computes at the wider type and reads that type's field from both operands, so the reader must
// have filled d for an int or long and l for an int. Int 2 with real 0.5 adds to real 2.5. Int
// with int stays at 32 bits even when the result does not fit; only a long operand widens it.
template <typename OnReal, typename OnInt, typename OnLong>
Outcome Numeric(const VMOperand& a, const VMOperand& b, VMResult& r, OnReal real, OnInt integer,
                OnLong wide) {
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    switch (Wider(a.work, b.work)) {
    case W::kDouble:
        r = Real(real(a.d, b.d));
        return Outcome::kDone;
    case W::kInt:
        r = Int(integer(a.i, b.i));
        return Outcome::kDone;
    default:
        r = Long(wide(a.l, b.l));
        return Outcome::kDone;
    }
}

// A text longer than a string record can count is no result (null: the operator's error that says so).
RefString* Concatenate(const RefString* a, const RefString* b) {
    // A null record or a record without text counts as empty, and the length tests below keep
    // memcpy away from a null source.
    const size_t left = a && a->text ? static_cast<size_t>(a->length) : 0;
    const size_t right = b && b->text ? static_cast<size_t>(b->length) : 0;
    if (left + right > kLongestText) return nullptr;
    // A new record even when one side is empty, so the result never shares a record with an
    // operand that is released afterwards.
    RefString* record = RefString_Allocate(left + right);
    if (left) std::memcpy(record->text, a->text, left);
    if (right) std::memcpy(record->text + left, b->text, right);
    return record;
}

// The count is the real as given (truncated), so that a huge one is refused, never wrapped.
RefString* Repeat(const RefString* text, double count) {
    const size_t length = text && text->text ? static_cast<size_t>(text->length) : 0;
    const double times = std::trunc(count);
    // Written as a negation so that NaN is caught along with zero, negatives and fractions below
    // 1. The length test also protects the division in the next check.
    if (!(times > 0) || length == 0) return RefString_Allocate(0);
    // Compared as reals and by division, so neither the cast nor length * copies can overflow.
    // Infinity is refused here as well.
    if (times > static_cast<double>(kLongestText / length)) return nullptr;
    const auto copies = static_cast<size_t>(times);
    RefString* record = RefString_Allocate(length * copies);
    for (size_t i = 0; i < copies; ++i)
        std::memcpy(record->text + length * i, text->text, length);
    return record;
}

Outcome Add(VMOperand& a, VMOperand& b, VMResult& r) {
    // Both sides must be strings. A string with a number falls to Numeric and ends in the
    // execution error.
    if (a.work == W::kString && b.work == W::kString) {
        r = VMResult{W::kString};
        r.s = Concatenate(a.s, b.s);
        // Returns before the releases below, because Typed releases both operands on failure and
        // they must not be released twice.
        if (!r.s) return Outcome::kTextTooLong;
        VM_ReleaseOperand(a);
        VM_ReleaseOperand(b);
        return Outcome::kDone;
    }
    return Numeric(
        a, b, r, [](double x, double y) { return x + y; }, WrapAdd32, WrapAdd64);
}

Outcome Sub(VMOperand& a, VMOperand& b, VMResult& r) {
    return Numeric(
        a, b, r, [](double x, double y) { return x - y; }, WrapSub32, WrapSub64);
}

Outcome Mul(VMOperand& a, VMOperand& b, VMResult& r) {
    // Only a real or int on the left repeats a string on the right: 3 * "ab" gives "ababab". A
    // string on the left, or a long count, reaches Numeric and fails.
    if (b.work == W::kString && (a.work == W::kDouble || a.work == W::kInt)) {
        r = VMResult{W::kString};
        r.s = Repeat(b.s, a.work == W::kInt ? a.i : a.d);
        if (!r.s) return Outcome::kTextTooLong;
        // Only the string needs releasing, as the left operand is a number.
        VM_ReleaseOperand(b);
        return Outcome::kDone;
    }
    return Numeric(
        a, b, r, [](double x, double y) { return x * y; }, WrapMul32, WrapMul64);
}

Outcome Div(VMOperand& a, VMOperand& b, VMResult& r) {
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    const W wide = Wider(a.work, b.work);
    // Real division has no zero check: 1.0 / 0 gives infinity and 0.0 / 0 gives NaN. Only the
    // integer forms report a divide by zero.
    if (wide == W::kDouble) {
        r = Real(a.d / b.d);
        return Outcome::kDone;
    }
    // The long field serves an int divisor too.
    if (b.l == 0) return Outcome::kDivideByZero;
    r = wide == W::kInt ? Int(WrapDiv32(a.i, b.i)) : Long(WrapDiv64(a.l, b.l));
    return Outcome::kDone;
}

// A real divisor counts as zero when its magnitude truncates to 0 at 32 bits.
bool RealDivisorIsZero(double d) {
    // 0.75 and -0.75 both count as zero, 1.5 does not.
    return TruncToInt32(std::fabs(d)) == 0;
}

// Gives the whole quotient, not the remainder: 7 by 2 yields 3. The result is real when the right
// side is real, or when a real is divided by an int; a real divided by a long yields a long.
Outcome Rem(VMOperand& a, VMOperand& b, VMResult& r) {
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    const W x = a.work;
    const W y = b.work;
    if (y == W::kDouble) {
        if (RealDivisorIsZero(b.d)) return Outcome::kDivideByZero;
        // An int left works at 32 bits: int 7 by real 2.9 divides by 2 and gives real 3.
        if (x == W::kInt) {
            r = Real(WrapDiv32(a.i, TruncToInt32(b.d)));
            return Outcome::kDone;
        }
        const int64_t divisor = TruncToInt64(b.d);
        // Tested again at the width actually divided by, since the first test looked only at the
        // 32-bit truncation.
        if (divisor == 0) return Outcome::kDivideByZero;
        r = Real(static_cast<double>(WrapDiv64(x == W::kLong ? a.l : TruncToInt64(a.d), divisor)));
        return Outcome::kDone;
    }
    if (b.l == 0) return Outcome::kDivideByZero;
    // Real 7.9 by 2 truncates to 7 and gives 3, as a real for an int divisor and as a long for a
    // long one.
    if (x == W::kDouble) {
        const int64_t quotient = WrapDiv64(TruncToInt64(a.d), b.l);
        r = y == W::kInt ? Real(static_cast<double>(quotient)) : Long(quotient);
        return Outcome::kDone;
    }
    r = x == W::kInt && y == W::kInt ? Int(WrapDiv32(a.i, b.i)) : Long(WrapDiv64(a.l, b.l));
    return Outcome::kDone;
}

Outcome Mod(VMOperand& a, VMOperand& b, VMResult& r) {
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    if (b.work == W::kDouble) {
        // Unlike rem, fractional divisors are accepted: 7.25 mod 0.5 is 0.25.
        if (std::fabs(b.d) < kModEpsilon) return Outcome::kDivideByZero;
        // The result takes the sign of the left operand, as % does below: -7.5 mod 2.0 is -1.5 and
        // int -7 mod 3 is -1.
        r = Real(std::fmod(a.d, b.d));
        return Outcome::kDone;
    }
    if (b.l == 0) return Outcome::kDivideByZero;
    if (a.work == W::kDouble) {
        r = Real(std::fmod(a.d, b.d));
        return Outcome::kDone;
    }
    if (a.work == W::kInt && b.work == W::kInt) {
        // Every number mod -1 is 0, but the smallest int % -1 overflows, which C++ leaves
        // undefined, so the division is skipped.
        r = Int(b.i == -1 ? 0 : a.i % b.i);
        return Outcome::kDone;
    }
    // The same exception for the smallest 64-bit value.
    r = Long(b.l == -1 ? 0 : a.l % b.l);
    return Outcome::kDone;
}

// and, or and xor: reals work as 64-bit integers and the result goes back to a real.
template <typename Bits>
Outcome Bitwise(int op, VMOperand& a, VMOperand& b, VMResult& r, Bits bits) {
    // Reals are truncated here rather than read from l: real 7.9 and int 3 works on 7 and 3 and
    // gives real 3.
    const auto wide = [](const VMOperand& o) { return o.work == W::kDouble ? TruncToInt64(o.d) : o.l; };
    // Two booleans combine logically and stay boolean; xor is inequality.
    if (a.work == W::kBool && b.work == W::kBool) {
        const bool x = a.i != 0;
        const bool y = b.i != 0;
        r = Bool(op == kOpAnd ? x && y : op == kOpOr ? x || y : x != y);
        return Outcome::kDone;
    }
    // A boolean mixes only with a real, and only for and and or. With an int or long, or under
    // xor, it fails the number test below.
    if (op != kOpXor &&
        ((a.work == W::kDouble && b.work == W::kBool) || (a.work == W::kBool && b.work == W::kDouble))) {
        const VMOperand& number = a.work == W::kDouble ? a : b;
        const VMOperand& flag = a.work == W::kBool ? a : b;
        // The boolean becomes the word 1 or 0, so the operation is still bitwise: real 6 and true
        // is 6 & 1 = 0, real 6 or true is 6 | 1 = 7.
        const int64_t word = op == kOpAnd ? flag.i : flag.i == 1 ? 1 : 0;
        r = Real(static_cast<double>(bits(TruncToInt64(number.d), word)));
        return Outcome::kDone;
    }
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    switch (Wider(a.work, b.work)) {
    case W::kDouble:
        r = Real(static_cast<double>(bits(wide(a), wide(b))));
        return Outcome::kDone;
    case W::kInt:
        // The ints were sign-extended to 64 bits for the lambda, so the low 32 bits are the 32-bit
        // result and the cast loses nothing.
        r = Int(static_cast<int32_t>(bits(a.i, b.i)));
        return Outcome::kDone;
    default:
        r = Long(bits(a.l, b.l));
        return Outcome::kDone;
    }
}

// A shift count: reals truncate to 64 bits.
int64_t Count(const VMOperand& o) {
    return o.work == W::kDouble ? TruncToInt64(o.d) : o.l;
}

int64_t ShiftLeft64(int64_t value, int64_t count) {
    // Only the low 8 bits of the count matter: 256 shifts by 0, and -1 becomes 255, which shifts
    // everything out.
    const unsigned n = static_cast<unsigned>(count & 0xFF);
    // Shifting by 64 or more is undefined in C++, hence the explicit 0. The unsigned cast keeps
    // bits moving through the sign well defined.
    return n >= 64 ? 0 : static_cast<int64_t>(static_cast<uint64_t>(value) << n);
}
int64_t ShiftRight64(int64_t value, int64_t count, bool unsignedShift) {
    const unsigned n = static_cast<unsigned>(count & 0xFF);
    // Past the width only copies of the sign remain: -5 gives -1, 5 gives 0.
    const int64_t shifted = n >= 64 ? (value < 0 ? -1 : 0) : value >> n;
    // Clears just the top bit of the arithmetic shift: -8 by 1 is -4, then 9223372036854775804.
    return unsignedShift ? shifted & INT64_MAX : shifted;
}
int32_t ShiftLeft32(int32_t value, int64_t count) {
    // The count wraps at 32 here, unlike the 64-bit form: 1 shifted by 33 gives 2, and a count of
    // 32 changes nothing.
    return static_cast<int32_t>(static_cast<uint32_t>(value) << (count & 31));
}
int32_t ShiftRight32(int32_t value, int64_t count, bool unsignedShift) {
    const int32_t shifted = value >> (count & 31);
    return unsignedShift ? shifted & INT32_MAX : shifted;
}

// The pair of types picks the width as well as the result type. Int 1 shl int 40 uses 40 & 31 = 8
// and gives 256; int 1 shl long 40 runs at 64 bits and gives 1099511627776.
Outcome Shift(bool left, VMOperand& a, VMOperand& b, bool unsignedShift, VMResult& r) {
    if (!IsNumber(a.work) || !IsNumber(b.work)) return Outcome::kError;
    const int64_t count = Count(b);
    if (a.work == W::kInt && b.work == W::kDouble) { // the 32-bit left, as a real
        r = left ? Real(ShiftLeft32(a.i, count))
                 : Real(static_cast<uint32_t>(ShiftRight32(a.i, count, unsignedShift)));
        return Outcome::kDone;
    }
    // A real on either side, other than the int case above, works at 64 bits. Right shifts are
    // again read as unsigned, so a negative value comes out as a large positive real.
    if (a.work == W::kDouble || b.work == W::kDouble) {
        const int64_t value = a.work == W::kDouble ? TruncToInt64(a.d) : a.l;
        r = left
                ? Real(static_cast<double>(ShiftLeft64(value, count)))
                : Real(static_cast<double>(static_cast<uint64_t>(ShiftRight64(value, count, unsignedShift))));
        return Outcome::kDone;
    }
    if (a.work == W::kInt && b.work == W::kInt) {
        r = Int(left ? ShiftLeft32(a.i, count) : ShiftRight32(a.i, count, unsignedShift));
        return Outcome::kDone;
    }
    r = Long(left ? ShiftLeft64(a.l, count) : ShiftRight64(a.l, count, unsignedShift));
    return Outcome::kDone;
}

// Takes the left operand as a and the right as b, and raises nothing itself. r is usable only when
// the outcome is kDone.
Outcome Compute(int op, uint32_t word, VMOperand& a, VMOperand& b, VMResult& r) {
    switch (op) {
    case kOpAdd:
        return Add(a, b, r);
    case kOpSub:
        return Sub(a, b, r);
    case kOpMul:
        return Mul(a, b, r);
    case kOpDiv:
        return Div(a, b, r);
    case kOpRem:
        return Rem(a, b, r);
    case kOpMod:
        return Mod(a, b, r);
    case kOpAnd:
        return Bitwise(op, a, b, r, [](int64_t x, int64_t y) { return x & y; });
    case kOpOr:
        return Bitwise(op, a, b, r, [](int64_t x, int64_t y) { return x | y; });
    case kOpXor:
        return Bitwise(op, a, b, r, [](int64_t x, int64_t y) { return x ^ y; });
    case kOpShl:
        return Shift(true, a, b, false, r);
    default:
        return Shift(false, a, b, (word & kUnsignedShift) != 0, r);
    }
}

uint8_t* Typed(const OperatorInfo& info, uint32_t word, uint8_t* sp, VMExecContext* ctx) {
    VMOperand right;
    VMOperand left;
    // The right operand is on top, so it is popped and checked first; when both are bad, only its
    // fault is reported.
    sp = VM_ReadOperand(sp, VM_Type1(word), right);
    if (!CheckOperand(info, right, true, ctx)) {
        VM_ReleaseOperand(right);
        // The left operand has not been read yet and stays on the stack.
        return sp;
    }
    sp = VM_ReadOperand(sp, VM_Type2(word), left);
    if (!CheckOperand(info, left, false, ctx)) {
        VM_ReleaseOperand(right);
        VM_ReleaseOperand(left);
        return sp;
    }
    VMResult result{W::kNone};
    // The operands were read right then left but are passed left first, which matters for sub, the
    // divisions and the shifts.
    const Outcome outcome = Compute(VM_HandlerIndex(word), word, left, right, result);
    if (outcome != Outcome::kDone) {
        VM_ReleaseOperand(left);
        VM_ReleaseOperand(right);
        if (outcome == Outcome::kDivideByZero)
            VM_RaiseError(ctx, "%s :: Divide by zero", info.name);
        else if (outcome == Outcome::kTextTooLong)
            VM_RaiseError(ctx, "%s :: %s", info.name, kTextTooLong);
        else
            VM_RaiseError(ctx, "%s", info.executionError);
        return sp;
    }
    // No release on success: Add and Mul have already released their strings, and the other
    // results use only numbers and booleans.
    return VM_WriteResult(sp, result, left.variable || right.variable);
}

// The operator of a handler index (8 to 16, 19 and 20).
const OperatorInfo& Operator(int op) {
    // Both this switch and the one in Compute treat an unlisted index as shr, so a new operator
    // needs a case in each.
    switch (op) {
    case kOpMul:
        return kMul;
    case kOpDiv:
        return kDiv;
    case kOpRem:
        return kRem;
    case kOpMod:
        return kMod;
    case kOpAdd:
        return kAdd;
    case kOpSub:
        return kSub;
    case kOpAnd:
        return kAnd;
    case kOpOr:
        return kOr;
    case kOpXor:
        return kXor;
    case kOpShl:
        return kShl;
    default:
        return kShr;
    }
}
} // namespace

uint8_t* DoBinary(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int op = VM_HandlerIndex(word);
    const int sub = VM_SubOp(word);
    // Sub-operations 1 and 2 select the script-object form of add, 1 alone that of sub, mul, div
    // and mod, and any nonzero value that of the bitwise and shift operators. Rem has none, and
    // the remaining values run the typed form.
    const bool scriptObject = op == kOpAdd   ? sub == 1 || sub == 2
                              : op == kOpRem ? false
                              : op == kOpSub || op == kOpMul || op == kOpDiv || op == kOpMod ? sub == 1
                                                                                             : sub != 0;
    if (scriptObject) return VM_ScriptObjectBinary(word, sp, ctx);
    return Typed(Operator(op), word, sp, ctx);
}

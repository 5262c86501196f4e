// set: the comparisons. Kinds 1 to 6 (less, less or equal, equal, not equal, greater or equal,
// greater) compare by the pair of working types through a difference and the math epsilon; kinds 7
// to 15 are the script-object comparisons.
#include <cmath>
#include <cstring>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Operand.h"
#include "Files/Code/VM_ScriptObjectOps.h"

namespace {
using W = VMWork;

// The comparison's view of an operand: variables by kind (arrays, pointers, objects and int32
// values by their first 32-bit word).
struct Side {
    W work = W::kNone;
    double d = 0;
    int64_t l = 0;
    int32_t i = 0;
    const RefString* s = nullptr;
    bool malformed = false;
};

uint8_t* ReadSide(uint8_t* sp, int type, Side& side, ScriptValue& held) {
    held = MakeUndefined();
    if (type != kVMVariable) {
        VMOperand op;
        sp = VM_ReadOperand(sp, type, op);
        side.work = op.work;
        side.d = op.d;
        side.l = op.l;
        side.i = op.i;
        side.s = op.s;
        if (op.work == W::kString) {
            held = MakeKind(VALUE_STRING);
            held.str = op.s;
        }
        return sp;
    }
    held = VM_Load<ScriptValue>(sp);
    switch (held.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        side.work = W::kDouble;
        side.d = held.real;
        break;
    case VALUE_STRING:
        side.work = W::kString;
        side.s = held.str;
        break;
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_INT32:
        side.work = W::kInt;
        side.i = held.i32;
        side.l = side.i;
        side.d = side.i;
        break;
    case VALUE_INT64:
        side.work = W::kLong;
        side.l = held.i64;
        side.d = static_cast<double>(side.l);
        break;
    case VALUE_UNDEFINED:
        side.work = W::kUndefined;
        side.i = held.i32;
        break;
    default:
        side.malformed = true;
        break;
    }
    return sp + 16;
}

bool IsNumber(W w) {
    return w == W::kDouble || w == W::kInt || w == W::kLong;
}

// The byte order of two texts; a null text equals an empty one, and a null against a non-empty
// text counts as the left being greater whichever side is null.
int CompareTexts(const RefString* a, const RefString* b) {
    const bool aNull = !a || !a->text;
    const bool bNull = !b || !b->text;
    if (aNull || bNull) {
        const bool aEmpty = aNull || a->length == 0;
        const bool bEmpty = bNull || b->length == 0;
        return aEmpty && bEmpty ? 0 : 1;
    }
    return std::strcmp(a->text, b->text);
}

bool TestSign(int kind, int sign) {
    switch (kind) {
    case 1:
        return sign < 0;
    case 2:
        return sign <= 0;
    case 3:
        return sign == 0;
    case 4:
        return sign != 0;
    case 5:
        return sign >= 0;
    case 6:
        return sign > 0;
    default:
        return false;
    }
}

bool TestDifference(int kind, double d) {
    const double e = Math_GetEpsilon();
    switch (kind) {
    case 1:
        return d < -e;
    case 2:
        return d <= e;
    case 3:
        return -e <= d && d <= e;
    case 4:
        return !(-e <= d && d <= e);
    case 5:
        return d >= -e;
    case 6:
        return d > e;
    default:
        return false;
    }
}

bool Compare(int kind, const Side& left, const Side& right) {
    const W a = left.work;
    const W b = right.work;
    if (a == W::kString && b == W::kString) return TestSign(kind, CompareTexts(left.s, right.s));
    if (IsNumber(a) && IsNumber(b)) {
        if (a == W::kDouble || b == W::kDouble) return TestDifference(kind, left.d - right.d);
        if (a == W::kInt && b == W::kInt)
            return TestDifference(kind, static_cast<int32_t>(static_cast<uint32_t>(left.i) - static_cast<uint32_t>(right.i)));
        return TestDifference(kind, static_cast<double>(static_cast<int64_t>(static_cast<uint64_t>(left.l) -
                                                                             static_cast<uint64_t>(right.l))));
    }
    const auto pair = [a, b](W x, W y) { return a == x && b == y; };
    if (pair(W::kInt, W::kBool) || pair(W::kBool, W::kInt) || pair(W::kBool, W::kBool))
        return TestDifference(kind, static_cast<int32_t>(static_cast<uint32_t>(left.i) - static_cast<uint32_t>(right.i)));
    if (pair(W::kDouble, W::kBool) || pair(W::kBool, W::kDouble))
        return TestDifference(kind, TruncToInt32(left.d - right.d));
    if (pair(W::kBool, W::kString)) return TestDifference(kind, left.i - (right.s ? 1 : 0));
    if (pair(W::kString, W::kBool)) return TestDifference(kind, (left.s ? 1 : 0) - right.i);
    if (pair(W::kUndefined, W::kUndefined)) return TestDifference(kind, static_cast<double>(left.i) - right.i);
    return kind == 4;
}
} // namespace

uint8_t* DoSet(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int kind = VM_SubOp(word);
    if (kind >= 7) return VM_ScriptObjectSet(word, sp, ctx);
    Side right;
    Side left;
    ScriptValue rightHeld;
    ScriptValue leftHeld;
    sp = ReadSide(sp, VM_Type1(word), right, rightHeld);
    sp = ReadSide(sp, VM_Type2(word), left, leftHeld);
    if (right.malformed || left.malformed) {
        FreeValue(rightHeld);
        FreeValue(leftHeld);
        VM_RaiseError(ctx, right.malformed ? "DoSet :1: Malformed variable" : "DoSet :2: Malformed variable");
        return sp;
    }
    const bool result = Compare(kind, left, right);
    FreeValue(rightHeld);
    FreeValue(leftHeld);
    sp -= 4;
    VM_Store(sp, int32_t{result ? 1 : 0});
    return sp;
}

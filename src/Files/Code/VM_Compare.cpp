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

// The comparison's view of an operand: a variable by its kind, where arrays, pointers, objects and
// int32 values compare by their first 32-bit word and undefined by its own; false for the other
// kinds (a malformed variable).
bool ComparisonView(VMOperand& op) {
    if (!op.variable) return true;
    switch (op.kind) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_STRING:
    case VALUE_INT64:
    case VALUE_UNDEFINED:
        return true;
    case VALUE_ARRAY:
    case VALUE_PTR:
    case VALUE_OBJECT:
    case VALUE_INT32:
        op.work = W::kInt;
        op.l = op.i;
        op.d = op.i;
        return true;
    default:
        return false;
    }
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

bool Compare(int kind, const VMOperand& left, const VMOperand& right) {
    const W a = left.work;
    const W b = right.work;
    if (a == W::kString && b == W::kString) return TestSign(kind, CompareTexts(left.s, right.s));
    if (IsNumber(a) && IsNumber(b)) {
        if (a == W::kDouble || b == W::kDouble) return VM_ComparisonHolds(kind, left.d - right.d);
        if (a == W::kInt && b == W::kInt)
            return VM_ComparisonHolds(
                kind, static_cast<int32_t>(static_cast<uint32_t>(left.i) - static_cast<uint32_t>(right.i)));
        return VM_ComparisonHolds(kind, static_cast<double>(static_cast<int64_t>(
                                            static_cast<uint64_t>(left.l) - static_cast<uint64_t>(right.l))));
    }
    const auto pair = [a, b](W x, W y) { return a == x && b == y; };
    if (pair(W::kInt, W::kBool) || pair(W::kBool, W::kInt) || pair(W::kBool, W::kBool))
        return VM_ComparisonHolds(
            kind, static_cast<int32_t>(static_cast<uint32_t>(left.i) - static_cast<uint32_t>(right.i)));
    if (pair(W::kDouble, W::kBool) || pair(W::kBool, W::kDouble))
        return VM_ComparisonHolds(kind, TruncToInt32(left.d - right.d));
    if (pair(W::kBool, W::kString)) return VM_ComparisonHolds(kind, left.i - (right.s ? 1 : 0));
    if (pair(W::kString, W::kBool)) return VM_ComparisonHolds(kind, (left.s ? 1 : 0) - right.i);
    if (pair(W::kUndefined, W::kUndefined))
        return VM_ComparisonHolds(kind, static_cast<double>(left.i) - right.i);
    return kind == 4;
}
} // namespace

bool VM_ComparisonHolds(int kind, double d) {
    return VM_ComparisonHoldsWithin(kind, d, Math_GetEpsilon());
}

uint8_t* DoSet(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int kind = VM_SubOp(word);
    if (kind >= 7) return VM_ScriptObjectSet(word, sp, ctx);
    VMOperand right;
    VMOperand left;
    sp = VM_ReadOperand(sp, VM_Type1(word), right);
    sp = VM_ReadOperand(sp, VM_Type2(word), left);
    const bool rightFits = ComparisonView(right);
    if (!rightFits || !ComparisonView(left)) {
        VM_ReleaseOperand(right);
        VM_ReleaseOperand(left);
        VM_RaiseError(ctx, rightFits ? "DoSet :2: Malformed variable" : "DoSet :1: Malformed variable");
        return sp;
    }
    const bool result = Compare(kind, left, right);
    VM_ReleaseOperand(right);
    VM_ReleaseOperand(left);
    sp -= 4;
    VM_Store(sp, int32_t{result ? 1 : 0});
    return sp;
}

// The fused forms' handlers, one for each pair of operand sources and each sink. A form reads both
// operands first and checks that its sink can take the result in place; only then does it change
// anything, so that when it cannot, the first instruction's own handler runs as though nothing had
// been fused.
#include <array>
#include <utility>

#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Operand.h"

namespace {
using Source = VMFusedSource;
using Sink = VMFusedSink;
constexpr int kSources = static_cast<int>(Source::kCount);
constexpr int kSinks = static_cast<int>(Sink::kCount);
constexpr uint32_t kKindWordOffset = 12;

constexpr bool IsStack(Source source) {
    return source == Source::kStackDouble || source == Source::kStackInt || source == Source::kStackVariable;
}
// The room an operand takes on the stack when the run starts (none unless it is there already).
constexpr int32_t StackRoom(Source source) {
    return source == Source::kStackDouble ? 8 : source == Source::kStackInt ? 4 : source == Source::kStackVariable ? 16 : 0;
}

// A number held by a value, as the arithmetic's direct forms take one: a real or a bool.
bool NumberOf(const ScriptValue* cell, double& out) {
    if (!cell) return false;
    const ValueKind kind = cell->Kind();
    if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
    out = cell->real;
    return true;
}

ScriptValue* LocalCell(const VMExecContext* ctx, int32_t slot) {
    TNObjectBase* locals = ctx->locals;
    return locals && locals->slots && slot < locals->slotCapacity ? &locals->slots[slot] : nullptr;
}

// Operand k (0 left, 1 right) from its source; `at` is where a stack operand lies.
template <Source From, int K>
bool Read(const VMFusedSite& site, const uint8_t* at, const VMExecContext* ctx, double& out) {
    if constexpr (From == Source::kStackDouble) {
        out = VM_Load<double>(at);
        return true;
    } else if constexpr (From == Source::kStackInt) {
        out = VM_Load<int32_t>(at);
        return true;
    } else if constexpr (From == Source::kStackVariable) {
        const uint32_t kind = VM_Load<uint32_t>(at + kKindWordOffset) & kValueKindMask;
        if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
        out = VM_Load<double>(at);
        return true;
    } else if constexpr (From == Source::kLocal) {
        return NumberOf(LocalCell(ctx, site.slot[K]), out);
    } else if constexpr (From == Source::kConstant) {
        out = site.constant[K];
        return true;
    } else {
        const BuiltinVariable* variable = Variable_BuiltIn_Get(site.builtin[K]);
        if (!variable || variable->getter != site.getter[K]) return false;
        return NumberOf(VMArgument(site.slot[K]), out);
    }
}

double Apply(int op, double left, double right) {
    switch (op) {
    case kOpAdd:
        return left + right;
    case kOpSub:
        return left - right;
    case kOpMul:
        return left * right;
    default:
        return left / right;
    }
}

template <Source Left, Source Right, Sink To>
uint8_t* Fused(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const auto& site = *reinterpret_cast<const VMFusedSite*>(operand);
    double right;
    double left;
    if (!Read<Right, 1>(site, sp, ctx, right) || !Read<Left, 0>(site, sp + StackRoom(Right), ctx, left))
        [[unlikely]]
        return site.fallback(word, sp, site.operand, ctx);
    uint8_t* const top = sp + StackRoom(Right) + StackRoom(Left);
    if constexpr (To == Sink::kBranch) {
        const bool holds = VM_ComparisonHoldsWithin(site.kind, left - right, Math_GetEpsilon());
        ctx->current = site.branch;
        VM_CountBranch();
        ctx->next = holds == site.onTrue ? site.target : site.next;
        return top;
    } else if constexpr (To == Sink::kPush) {
        ctx->next = site.next;
        return Stack_PushValue(top, MakeReal(Apply(site.op, left, right)));
    } else {
        ScriptValue* cell = LocalCell(ctx, site.storeSlot);
        if (!cell || cell->Kind() == VALUE_ARRAY) [[unlikely]]
            return site.fallback(word, sp, site.operand, ctx);
        const double result = Apply(site.op, left, right);
        FreeValue(*cell);
        *cell = MakeReal(result);
        ctx->next = site.next;
        return top;
    }
}

// A right operand on the stack lies above the left one, so a stack right needs a stack left.
constexpr bool Exists(Source left, Source right) {
    return IsStack(left) || !IsStack(right);
}

template <int Index>
constexpr VMHandler HandlerAt() {
    constexpr auto left = static_cast<Source>(Index / (kSources * kSinks));
    constexpr auto right = static_cast<Source>(Index / kSinks % kSources);
    constexpr auto sink = static_cast<Sink>(Index % kSinks);
    if constexpr (Exists(left, right)) return Fused<left, right, sink>;
    return nullptr;
}

template <int... Index>
constexpr std::array<VMHandler, sizeof...(Index)> MakeTable(std::integer_sequence<int, Index...>) {
    return {HandlerAt<Index>()...};
}

constexpr auto kHandlers = MakeTable(std::make_integer_sequence<int, kSources * kSources * kSinks>{});
} // namespace

VMHandler VM_FusedHandler(VMFusedSource left, VMFusedSource right, VMFusedSink sink) {
    const int index = (static_cast<int>(left) * kSources + static_cast<int>(right)) * kSinks + static_cast<int>(sink);
    return kHandlers[static_cast<size_t>(index)];
}

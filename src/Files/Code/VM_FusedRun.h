// The body of a fused form (VM_Fused.h), shared by the forms' handlers and the fast loop, which
// runs the commonest forms in place. A run reads both operands first and checks that its sink can
// take the result in place; only then does it change anything, so that when it cannot (false), the
// first instruction's own handler runs as though nothing had been fused.
#pragma once

#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_Compare.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Fused.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_Operand.h"

namespace vm_fused {
using Source = VMFusedSource;
using Sink = VMFusedSink;

constexpr bool IsStack(Source source) {
    return source == Source::kStackDouble || source == Source::kStackInt || source == Source::kStackVariable;
}
// The room an operand takes on the stack when the run starts (none unless it is there already).
constexpr int32_t StackRoom(Source source) {
    return source == Source::kStackDouble     ? 8
           : source == Source::kStackInt      ? 4
           : source == Source::kStackVariable ? 16
                                              : 0;
}

// A number held by a value, as the arithmetic's direct forms take one: a real or a bool.
[[gnu::always_inline]] inline bool NumberOf(const ScriptValue* cell, double& out) {
    if (!cell) return false;
    const ValueKind kind = cell->Kind();
    if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
    out = cell->real;
    return true;
}

[[gnu::always_inline]] inline ScriptValue* LocalCell(const VMExecContext* ctx, int32_t slot) {
    TNObjectBase* locals = ctx->locals;
    return locals && locals->slots && slot < locals->slotCapacity ? &locals->slots[slot] : nullptr;
}

// The locals' slot array as a run finds it: read through the context (a slot it lacks has no
// cell), or held by the fast loop, which reads it again after anything that could have moved it
// and runs its in-place forms only while the slots reach every slot they name (Load), so that a
// cell needs no check.
struct ContextLocals {
    const VMExecContext* ctx;
    ScriptValue* Cell(int32_t slot) const { return LocalCell(ctx, slot); }
};
struct HeldLocals {
    ScriptValue* slots = nullptr;
    // True when the context's locals hold the local span of its buffer.
    bool Load(const VMExecContext* ctx) {
        const TNObjectBase* locals = ctx->locals;
        slots = locals ? locals->slots : nullptr;
        const int32_t capacity = slots ? locals->slotCapacity : 0;
        return capacity >= ctx->buffer->localSpan;
    }
    [[gnu::always_inline]] ScriptValue* Cell(int32_t slot) const {
        ScriptValue* cell = &slots[slot];
        if (!cell) __builtin_unreachable(); // the span holds the slot
        return cell;
    }
    // The cell at a byte offset into the slots (an instruction's localCell).
    [[gnu::always_inline]] ScriptValue* CellAt(int32_t offset) const {
        auto* cell = reinterpret_cast<ScriptValue*>(reinterpret_cast<uint8_t*>(slots) + offset);
        if (!cell) __builtin_unreachable();
        return cell;
    }
};

// A cell that a store may overwrite in place: its old value holds nothing to release (releasing
// one is left to the handlers, after which the fast loop reads the locals again).
[[gnu::always_inline]] inline bool HoldsNothing(const ScriptValue& cell) {
    return ((cell.kind - 1) & 0xFFFFFC) != 0; // FreeValue releases kinds 1 to 4
}

// Self's existing cell of a declared variable (none is made), when self reads its declared
// variables (Variable_GetValue).
[[gnu::always_inline]] inline ScriptValue* SelfCell(const VMExecContext* ctx, int32_t slot) {
    TNObjectBase* self = ctx->self;
    if (!self || self->slotCount == 0) return nullptr;
    if (self->slots) return slot < self->slotCapacity ? &self->slots[slot] : nullptr;
    self->OwnMap(); // the cell may be written
    ScriptValue* const* cell = self->map ? self->map->FindValue(slot) : nullptr;
    return cell ? *cell : nullptr;
}

// The number held by an existing element of the local's array, the index the local's number: as
// push.v reads it, when the array has an owner (the read would make the local the owner of one
// without: that is left to the instructions' own handlers).
template <typename Locals>
[[gnu::always_inline]] inline bool ElementNumberOf(const Locals& locals, int32_t arraySlot, int32_t indexSlot,
                                                   double& out) {
    double index = 0;
    const ScriptValue* array = locals.Cell(arraySlot);
    if (!array || !NumberOf(locals.Cell(indexSlot), index)) return false;
    const ScriptValue* element = Array_ExistingElement(*array, TruncToInt32(index));
    return element && array->arr->owner && NumberOf(element, out);
}

// Operand k (0 left, 1 right) from its source; `at` is where a stack operand lies.
template <Source From, int K, typename Locals>
[[gnu::always_inline]] inline bool Read(const VMFusedSite& site, const uint8_t* at, const VMExecContext* ctx,
                                        const Locals& locals, double& out) {
    if constexpr (From == Source::kStackDouble) {
        out = VM_Load<double>(at);
        return true;
    } else if constexpr (From == Source::kStackInt) {
        out = VM_Load<int32_t>(at);
        return true;
    } else if constexpr (From == Source::kStackVariable) {
        const uint32_t kind = VM_Load<uint32_t>(at + 12) & kValueKindMask;
        if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
        out = VM_Load<double>(at);
        return true;
    } else if constexpr (From == Source::kLocal) {
        return NumberOf(locals.Cell(site.slot[K]), out);
    } else if constexpr (From == Source::kSelf) {
        return NumberOf(SelfCell(ctx, site.slot[K]), out);
    } else if constexpr (From == Source::kConstant) {
        out = site.constant[K];
        return true;
    } else if constexpr (From == Source::kLocalElement) {
        return ElementNumberOf(locals, site.arraySlot[K], site.slot[K], out);
    } else {
        if (site.variable[K]->getter != site.getter[K]) return false;
        return NumberOf(VM_RunArgument(site.slot[K]), out);
    }
}

[[gnu::always_inline]] inline double Apply(int op, double left, double right) {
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

// What a run's operator does: the operator's handler index and, for a comparison, its kind and
// whether its branch jumps on true. The handlers read it from the site; the fast loop's own forms
// of one operator know it when they are compiled.
struct Operation {
    int op;
    int kind;
    bool onTrue;
};
[[gnu::always_inline]] inline Operation OperationOf(const VMFusedSite& site) {
    return {site.op, site.kind, site.onTrue};
}

// Runs the fused run of `site` at sp, applying `operation` (the site's own); `taken` tells whether
// its branch jumps (to site.target) rather than going on after the run (at site.next). The
// branch's step (VM_CountBranchAt) is the caller's, after the run.
template <Source Left, Source Right, Sink To, typename Locals>
[[gnu::always_inline]] inline bool Run(const VMFusedSite& site, const Operation& operation, uint8_t*& sp,
                                       VMExecContext* ctx, const Locals& locals, bool& taken) {
    double right;
    double left;
    if (!Read<Right, 1>(site, sp, ctx, locals, right) || !Read<Left, 0>(site, sp + StackRoom(Right), ctx, locals, left))
        [[unlikely]]
        return false;
    uint8_t* const top = sp + StackRoom(Right) + StackRoom(Left);
    if constexpr (To == Sink::kBranch) {
        const bool holds = VM_ComparisonHoldsWithin(operation.kind, left - right, Math_GetEpsilon());
        taken = holds == operation.onTrue;
        sp = top;
    } else if constexpr (To == Sink::kPush) {
        taken = false;
        sp = Stack_PushValue(top, MakeReal(Apply(operation.op, left, right)));
    } else if constexpr (To == Sink::kStoreLocal) {
        ScriptValue* cell = locals.Cell(site.storeSlot);
        if (!cell || !HoldsNothing(*cell)) [[unlikely]]
            return false;
        *cell = MakeReal(Apply(operation.op, left, right));
        taken = false;
        sp = top;
    } else {
        // Variable_SetValue's write of a declared variable, which keeps the cell's attributes.
        ScriptValue* cell = SelfCell(ctx, site.storeSlot);
        if (!cell || !HoldsNothing(*cell)) [[unlikely]]
            return false;
        const uint32_t attributes = Value_SlotAttributes(*cell);
        *cell = MakeReal(Apply(operation.op, left, right));
        Value_KeepAttributes(*cell, attributes);
        taken = false;
        sp = top;
    }
    return true;
}
// A lone push of argumentN, as its getter pushes it (an array, which the getter gives an owner,
// is left to the handler).
[[gnu::always_inline]] inline bool PushArgument(const VMFusedSite& site, uint8_t*& sp) {
    if (site.variable[1]->getter != site.getter[1]) return false;
    const ScriptValue* argument = VM_RunArgument(site.slot[1]);
    if (!argument) {
        sp = Stack_PushValue(sp, MakeUndefined());
        return true;
    }
    if (argument->Kind() == VALUE_ARRAY) return false;
    sp = Stack_PushValue(sp, RetainValue(*argument));
    return true;
}
} // namespace vm_fused

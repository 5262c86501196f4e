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
#include "Files/Code/VM_SelfCell.h"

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

// A cell as a run finds it: a reference where it is known to be there (the fast loop's held
// locals), else a pointer, null when there is none.
[[gnu::always_inline]] inline bool Present(const ScriptValue&) { return true; }
[[gnu::always_inline]] inline bool Present(const ScriptValue* cell) { return cell != nullptr; }
[[gnu::always_inline]] inline ScriptValue& ValueOf(ScriptValue& cell) { return cell; }
[[gnu::always_inline]] inline ScriptValue& ValueOf(ScriptValue* cell) { return *cell; }
[[gnu::always_inline]] inline const ScriptValue& ValueOf(const ScriptValue& cell) { return cell; }
[[gnu::always_inline]] inline const ScriptValue& ValueOf(const ScriptValue* cell) { return *cell; }

// A number held by a value, as the arithmetic's direct forms take one: a real or a bool.
[[gnu::always_inline]] inline bool NumberOf(const ScriptValue& cell, double& out) {
    const ValueKind kind = cell.Kind();
    if (kind != VALUE_REAL && kind != VALUE_BOOL) return false;
    out = cell.real;
    return true;
}
[[gnu::always_inline]] inline bool NumberOf(const ScriptValue* cell, double& out) {
    return cell && NumberOf(*cell, out);
}

[[gnu::always_inline]] inline ScriptValue* LocalCell(const VMExecContext* ctx, int32_t slot) {
    TNObjectBase* locals = ctx->locals;
    return locals && locals->slots && slot < locals->slotCapacity ? &locals->slots[slot] : nullptr;
}

// The instructions an operand takes at the start of a run: none for one already on the stack, one
// for a local, self's variable or an argument, three for a local's element; a constant takes one
// or two (its conversion), so that its length is not fixed (-1).
constexpr int32_t OperandLength(Source source) {
    switch (source) {
    case Source::kStackDouble:
    case Source::kStackInt:
    case Source::kStackVariable:
        return 0;
    case Source::kLocalElement:
        return 3;
    case Source::kConstant:
        return -1;
    default:
        return 1;
    }
}
// The instructions of a run with these sources and sink, its constants converted or not.
constexpr int32_t RunLength(Source left, Source right, Sink sink, bool converted) {
    const auto length = [converted](Source source) {
        return source == Source::kConstant ? (converted ? 2 : 1) : OperandLength(source);
    };
    return length(left) + length(right) + 1 + (sink == Sink::kPush ? 0 : 1);
}
// Where operand k's instructions begin in a run whose left operand comes from `left`, or -1 when
// that is not fixed.
constexpr int32_t OperandAt(Source left, int k) {
    return k == 0 ? 0 : OperandLength(left);
}

// The locals' cells of a run, read through the context by the site's slots (a slot the locals
// lack has no cell).
struct ContextLocals {
    const VMExecContext* ctx;
    // Operand k's local (an element's index local), an element's array local, the stored local.
    template <int K>
    ScriptValue* Operand(const VMFusedSite& site) const { return LocalCell(ctx, site.slot[K]); }
    template <int K>
    ScriptValue* Array(const VMFusedSite& site) const { return LocalCell(ctx, site.arraySlot[K]); }
    ScriptValue* Store(const VMFusedSite& site) const { return LocalCell(ctx, site.storeSlot); }
};
// The locals' slot array as the fast loop holds it: it reads it again after anything that could
// have moved it and runs its in-place forms only while the slots reach every slot they name
// (Load), so that a cell needs no check.
struct HeldLocals {
    ScriptValue* slots = nullptr;
    // True when the context's locals hold the local span of its buffer.
    bool Load(const VMExecContext* ctx) {
        const TNObjectBase* locals = ctx->locals;
        slots = locals ? locals->slots : nullptr;
        const int32_t capacity = slots ? locals->slotCapacity : 0;
        return capacity >= ctx->buffer->localSpan;
    }
    [[gnu::always_inline]] ScriptValue& Cell(int32_t slot) const { return slots[slot]; }
    // The cell at a byte offset into the slots (an instruction's localCell).
    [[gnu::always_inline]] ScriptValue& CellAt(int32_t offset) const {
        return *reinterpret_cast<ScriptValue*>(reinterpret_cast<uint8_t*>(slots) + offset);
    }
};
// A run's cells in the fast loop's held locals, each one load from the slots at the offset that
// the preparation laid in the run's instructions (LayRunCells): an operand's local in the
// localCell of the instruction that pushes it (an element's array local in that of its push), the
// stored local in the first instruction's storeCell. Where an operand's instructions do not begin
// at a fixed place, its cell is found by the site's slot.
template <Source Left>
struct HeldRunCells {
    const HeldLocals& locals;
    const VMInstruction* run;
    template <int K>
    [[gnu::always_inline]] ScriptValue& Operand(const VMFusedSite& site) const {
        constexpr int32_t at = OperandAt(Left, K);
        if constexpr (at < 0) return locals.Cell(site.slot[K]);
        else return locals.CellAt(run[at].localCell);
    }
    template <int K>
    [[gnu::always_inline]] ScriptValue& Array(const VMFusedSite& site) const {
        constexpr int32_t at = OperandAt(Left, K);
        if constexpr (at < 0) return locals.Cell(site.arraySlot[K]);
        else return locals.CellAt(run[at + 2].localCell);
    }
    [[gnu::always_inline]] ScriptValue& Store(const VMFusedSite&) const { return locals.CellAt(run->storeCell); }
};
// Lays the cell offsets that HeldRunCells reads into the instructions of the run that `site`
// describes, `run` its first instruction.
inline void LayRunCells(VMInstruction* run, const VMFusedSite& site) {
    constexpr auto offset = [](int32_t slot) { return slot * static_cast<int32_t>(sizeof(ScriptValue)); };
    const Source sources[] = {site.left, site.right};
    for (int k = 0; k < 2; ++k) {
        const int32_t at = OperandAt(site.left, k);
        if (at < 0 || (sources[k] != Source::kLocal && sources[k] != Source::kLocalElement)) continue;
        run[at].localCell = offset(site.slot[k]);
        if (sources[k] == Source::kLocalElement) run[at + 2].localCell = offset(site.arraySlot[k]);
    }
    if (site.sink == Sink::kStoreLocal) run->storeCell = offset(site.storeSlot);
}

// A cell that a store may overwrite in place: its old value holds nothing to release (releasing
// one is left to the handlers, after which the fast loop reads the locals again).
[[gnu::always_inline]] inline bool HoldsNothing(const ScriptValue& cell) {
    return ((cell.kind - 1) & 0xFFFFFC) != 0; // FreeValue releases kinds 1 to 4
}

// Self's existing cell of a declared variable (none is made), when self reads its declared
// variables (Variable_GetValue).
[[gnu::always_inline]] inline ScriptValue* SelfCell(const VMExecContext* ctx, int32_t slot) {
    TNObjectBase* self = ctx->self;
    if (self && self->slotCount != 0 && !self->slots) self->OwnMap(); // the cell may be written
    return const_cast<ScriptValue*>(VM_SelfCellToRead(self, slot));
}

// The number held by an existing element of the local's array, the index the local's number: as
// push.v reads it, when the array has an owner (the read would make the local the owner of one
// without: that is left to the instructions' own handlers).
template <int K, typename Locals>
[[gnu::always_inline]] inline bool ElementNumberOf(const VMFusedSite& site, const Locals& locals, double& out) {
    double index = 0;
    const auto& array = locals.template Array<K>(site);
    if (!Present(array) || !NumberOf(locals.template Operand<K>(site), index)) return false;
    const ScriptValue* element = Array_ExistingElement(ValueOf(array), TruncToInt32(index));
    return element && ValueOf(array).arr->owner && NumberOf(element, out);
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
        return NumberOf(locals.template Operand<K>(site), out);
    } else if constexpr (From == Source::kSelf) {
        return NumberOf(SelfCell(ctx, site.slot[K]), out);
    } else if constexpr (From == Source::kConstant) {
        out = site.constant[K];
        return true;
    } else if constexpr (From == Source::kLocalElement) {
        return ElementNumberOf<K>(site, locals, out);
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
        auto&& cell = locals.Store(site);
        if (!Present(cell) || !HoldsNothing(ValueOf(cell))) [[unlikely]]
            return false;
        ValueOf(cell) = MakeReal(Apply(operation.op, left, right));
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

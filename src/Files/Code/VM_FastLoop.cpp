#include "Files/Code/VM_FastLoop.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "Files/Code/Code_ArrayStore.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/VM_FastForms.h"
#include "Files/Code/VM_Frame.h"
#include "Files/Code/VM_FusedRun.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Variables.h"

namespace {
using vm_fused::Sink;
using vm_fused::Source;
using Locals = vm_fused::HeldLocals;
constexpr uint32_t kNoIndexOnStack = 0x80000000;

// The fused forms that run in place: the commonest shapes of loop counters, tests and updates,
// for any operator, and then the commonest of them again for each operator (a branch for each
// comparison kind and jump sense), where the switch on the site's operator folds away.
struct InlineFused {
    Source left;
    Source right;
    Sink sink;
    int8_t op = -1;     // the operator, or for a branch the comparison's kind; -1 any (the site's)
    int8_t onTrue = -1; // for a branch of one kind: 1 bt, 0 bf
};
constexpr InlineFused kAnyOperator[] = {
    {Source::kLocal, Source::kConstant, Sink::kBranch},
    {Source::kLocal, Source::kLocal, Sink::kBranch},
    {Source::kArgument, Source::kConstant, Sink::kBranch},
    {Source::kLocal, Source::kConstant, Sink::kStoreLocal},
    {Source::kLocal, Source::kLocal, Sink::kStoreLocal},
    {Source::kStackVariable, Source::kStackVariable, Sink::kStoreLocal},
    {Source::kStackVariable, Source::kConstant, Sink::kStoreLocal},
    {Source::kLocal, Source::kConstant, Sink::kPush},
    {Source::kLocal, Source::kLocal, Sink::kPush},
    {Source::kStackVariable, Source::kConstant, Sink::kPush},
    {Source::kArgument, Source::kConstant, Sink::kPush},
    {Source::kSelf, Source::kConstant, Sink::kStoreSelf},
    {Source::kSelf, Source::kLocal, Sink::kStoreSelf},
    {Source::kLocal, Source::kLocalElement, Sink::kStoreLocal},
};
// The shapes with a form for each operator: for a branch, each of the six comparison kinds with
// the jump sense given here.
constexpr InlineFused kEachOperator[] = {
    {Source::kLocal, Source::kConstant, Sink::kBranch, -1, 0},
    {Source::kLocal, Source::kConstant, Sink::kBranch, -1, 1},
    {Source::kLocal, Source::kLocal, Sink::kBranch, -1, 0},
    {Source::kArgument, Source::kConstant, Sink::kBranch, -1, 0},
    {Source::kLocal, Source::kConstant, Sink::kStoreLocal},
    {Source::kLocal, Source::kLocal, Sink::kStoreLocal},
    {Source::kLocal, Source::kConstant, Sink::kPush},
    {Source::kLocal, Source::kLocal, Sink::kPush},
    {Source::kArgument, Source::kConstant, Sink::kPush},
    {Source::kSelf, Source::kConstant, Sink::kStoreSelf},
    {Source::kLocal, Source::kLocalElement, Sink::kStoreLocal},
    {Source::kStackVariable, Source::kStackVariable, Sink::kStoreLocal},
};
constexpr int8_t kArithmeticOperators[] = {kOpAdd, kOpSub, kOpMul, kOpDiv};
constexpr int kComparisonKinds = 6;
constexpr int OperatorsOf(const InlineFused& shape) {
    return shape.sink == Sink::kBranch ? kComparisonKinds : static_cast<int>(std::size(kArithmeticOperators));
}
constexpr int EachOperatorCount() {
    int count = 0;
    for (const InlineFused& shape : kEachOperator)
        count += OperatorsOf(shape);
    return count;
}
constexpr auto kInlineFused = [] {
    std::array<InlineFused, std::size(kAnyOperator) + EachOperatorCount()> forms{};
    size_t n = 0;
    for (const InlineFused& shape : kAnyOperator)
        forms[n++] = shape;
    for (InlineFused shape : kEachOperator)
        for (int k = 0; k < OperatorsOf(shape); ++k) {
            shape.op = shape.sink == Sink::kBranch ? static_cast<int8_t>(k + 1) : kArithmeticOperators[k];
            forms[n++] = shape;
        }
    return forms;
}();
constexpr int kInlineFusedCount = static_cast<int>(kInlineFused.size());


// Whether the in-place form runs the site, a run of `length` instructions: of its operator
// (`own`), or of any.
bool Runs(const InlineFused& form, const VMFusedSite& site, int32_t length, bool own) {
    if (form.left != site.left || form.right != site.right || form.sink != site.sink) return false;
    if (length < vm_fused::RunLength(form.left, form.right, form.sink, false) ||
        length > vm_fused::RunLength(form.left, form.right, form.sink, true))
        return false;
    if (!own) return form.op < 0;
    const bool branch = site.sink == Sink::kBranch;
    return form.op == (branch ? site.kind : site.op) && form.onTrue == (branch ? int{site.onTrue} : -1);
}

uint8_t FusedForm(const VMFusedSite& site, int32_t length) {
    if (site.sink == Sink::kPushArgument) return kFormPushArgument;
    for (const bool own : {true, false})
        for (int k = 0; k < kInlineFusedCount; ++k)
            if (Runs(kInlineFused[k], site, length, own)) return static_cast<uint8_t>(kFormFused + k);
    return kFormHandler;
}

uint8_t FormOf(const VMInstruction& in) {
    const VMHandler handler = in.handler;
    const int type = VM_Type1(in.word);
    if (handler == DoPushLocal) return VM_SlotOfOperand(in.operand) >= 0 ? kFormPushLocal : kFormHandler;
    if (handler == DoPushLocalValue)
        return VM_SlotOfOperand(in.operand) >= 0 ? kFormPushLocalValue : kFormHandler;
    if (handler == DoPush && VM_HasOperand(in.word) && type == kVMInt) return kFormPushInt;
    if (handler == DoPush && VM_HasOperand(in.word) && type == kVMDouble) return kFormPushDouble;
    if (handler == DoConvIntToReal) return kFormConvIntToReal;
    if (handler == DoPushStringDirect) return kFormPushString;
    if (handler == DoCallScriptDirect) return kFormCallScript;
    if (handler == DoPopLocalDirect && VM_SlotOfOperand(in.operand) >= 0)
        return VM_Load<uint32_t>(in.operand) & kNoIndexOnStack ? kFormPopLocal : kFormPopLocalElement;
    if (handler == DoBranch) return kFormJump;
    if (handler == DoBranchFalse) return kFormBranchFalse;
    if (handler == DoBranchTrue) return kFormBranchTrue;
    if (handler == DoRet && VM_RetType(in.word) == kVMVariable) return kFormReturnValue;
    if (handler == DoConv && VM_SubOp(in.word) == 0 && type == kVMVariable && VM_Type2(in.word) == kVMInt)
        return kFormConvToInt;
    if (handler == DoConv && VM_SubOp(in.word) == 0 && VM_Type2(in.word) == kVMVariable) {
        if (type == kVMDouble) return kFormConvDoubleToValue;
        if (type == kVMString) return kFormConvStringToValue;
    }
    if (handler == DoPush && VM_HasOperand(in.word) && type == kVMVariable) {
        const VMReference ref = VM_DecodeReference(VM_Load<uint32_t>(in.operand), VM_SignedImmediate(in.word));
        if (ref.indexOnStack && !ref.scopeOnStack && ref.scope == kTargetLocal &&
            VM_SlotOfOperand(in.operand) >= 0)
            return kFormPushLocalElement;
    }
    const int op = VM_HandlerIndex(in.word);
    const bool arithmetic = op == kOpAdd || op == kOpSub || op == kOpMul || op == kOpDiv;
    const bool variables = type == kVMVariable && VM_Type2(in.word) == kVMVariable;
    if (arithmetic && handler == VM_FastForm(in.word) && variables) return kFormArithmetic;
    // The script-object forms (add #1 and #2, sub, mul and div #1) of two reals compute as ToNumber
    // of both would.
    const int sub = VM_SubOp(in.word);
    if (arithmetic && handler == DoBinary && variables && (sub == 1 || (op == kOpAdd && sub == 2)))
        return kFormScriptArithmetic;
    return kFormHandler;
}

// The loop's instruction index, held at the width of an address (no widening on every dispatch).
using Index = intptr_t;

// What an in-place form came to.
enum class Ran {
    kInPlace,  // done; the index moved on (a branch's step only counted it)
    kBranched, // done, and the branch step's slow part ran (it may have stopped the run or thrown)
    kHandler,  // the instruction's handler must run it
    kReturned, // done, and the context went back to its caller's code
    kEntered,  // done, and the context went on to a callee's code
};

// The local's value pushed as DoPushLocal pushes it, when the local is set.
[[gnu::always_inline]] inline Ran PushLocal(const VMInstruction& in, uint8_t*& sp, const Locals& locals) {
    const ScriptValue* cell = &locals.CellAt(in.localCell);
    if (cell->Kind() == VALUE_UNSET) return Ran::kHandler;
    sp = Stack_PushValue(sp, RetainValue(*cell));
    return Ran::kInPlace;
}

// DoPushLocalValue's common read: a set local that holds no array.
[[gnu::always_inline]] inline Ran PushLocalValue(const VMInstruction& in, uint8_t*& sp,
                                                 const Locals& locals) {
    const ScriptValue* cell = &locals.CellAt(in.localCell);
    if (cell->Kind() == VALUE_UNSET || cell->Kind() == VALUE_ARRAY) return Ran::kHandler;
    sp = Stack_PushValue(sp, RetainValue(*cell));
    return Ran::kInPlace;
}

// DoPopLocalDirect's common store: a value that is no array into a slot that holds none.
[[gnu::always_inline]] inline Ran PopLocal(const VMInstruction& in, uint8_t*& sp, const Locals& locals) {
    ScriptValue* cell = &locals.CellAt(in.localCell);
    const ScriptValue value = VM_Load<ScriptValue>(sp);
    if (!vm_fused::HoldsNothing(*cell) || value.Kind() == VALUE_ARRAY || value.Kind() == VALUE_UNSET)
        return Ran::kHandler;
    *cell = value; // the stack's references move into the slot
    sp += 16;
    return Ran::kInPlace;
}

// A value whose move into a cell is what the handlers' copy and release of it come to: one with
// nothing to release, or a text (its reference moves).
bool MovesAsCopied(const ScriptValue& value) {
    return value.Kind() == VALUE_STRING || (vm_fused::HoldsNothing(value) && value.Kind() != VALUE_UNSET);
}

// For DoPopLocalDirect's store of a value that moves as its copy would (MovesAsCopied) into element
// n of the array a local holds (the store's operand names it): the element, its old content
// released, when the store can be made in place (Array_ElementInPlace, and an old content that
// releases as the handler's copy would release it); else null, and nothing released.
[[gnu::always_inline]] inline ScriptValue* ElementToStore(const VMInstruction& store, int32_t n,
                                                          const Locals& locals) {
    ScriptValue* element = Array_ElementInPlace(locals.CellAt(store.localCell), n);
    if (!element || (!vm_fused::HoldsNothing(*element) && element->Kind() != VALUE_STRING)) return nullptr;
    FreeValue(*element);
    return element;
}

// The store of the value on the stack, by an index on the stack below it (indexBytes 4) or by a
// local's number pushed and converted by the instructions before it (0).
template <int IndexBytes>
[[gnu::always_inline]] inline Ran PopLocalElement(const VMInstruction& store, int32_t n, uint8_t*& sp,
                                                  const Locals& locals) {
    const ScriptValue value = VM_Load<ScriptValue>(sp + IndexBytes);
    ScriptValue* element = MovesAsCopied(value) ? ElementToStore(store, n, locals) : nullptr;
    if (!element) return Ran::kHandler;
    *element = value; // the stack's reference moves into the element
    sp += IndexBytes + 16;
    return Ran::kInPlace;
}

// The number of the local that `push` pushes, truncated as conv.v.i truncates it.
[[gnu::always_inline]] inline bool IndexOf(const VMInstruction& push, const Locals& locals, int32_t& n) {
    double number = 0;
    if (!vm_fused::NumberOf(locals.CellAt(push.localCell), number)) return false;
    n = TruncToInt32(number);
    return true;
}

// push.l.v of a local's number and its conv.v.i, then the store by that index.
[[gnu::always_inline]] inline Ran PopElementAtLocal(const VMInstruction& in, uint8_t*& sp,
                                                    const Locals& locals) {
    int32_t n = 0;
    return IndexOf(in, locals, n) ? PopLocalElement<0>(*(&in + 2), n, sp, locals) : Ran::kHandler;
}

// push.l.v of the value, then the three instructions above: the value copied from its local, as
// push.l.v copies it.
[[gnu::always_inline]] inline Ran StoreLocalAtLocal(const VMInstruction& in, const Locals& locals) {
    const ScriptValue* value = &locals.CellAt(in.localCell);
    int32_t n = 0;
    if (!MovesAsCopied(*value) || !IndexOf(*(&in + 1), locals, n)) return Ran::kHandler;
    ScriptValue* element = ElementToStore(*(&in + 3), n, locals);
    if (!element) return Ran::kHandler;
    *element = RetainValue(*value);
    return Ran::kInPlace;
}

// The branch step of the branch at `at`, as the form's outcome.
[[gnu::always_inline]] inline Ran BranchStep(VMExecContext* ctx, int32_t at) {
    return VM_CountBranchAt(ctx, at) ? Ran::kInPlace : Ran::kBranched;
}

// bf and bt: the condition, the branch step, then the jump.
[[gnu::always_inline]] inline Ran Branch(const VMInstruction& in, uint8_t*& sp, VMExecContext* ctx,
                                         Index& i, bool onTrue) {
    const bool condition = VM_Load<int32_t>(sp) != 0;
    const Ran ran = BranchStep(ctx, i);
    sp += 4;
    i = condition == onTrue ? in.target : i + 1;
    return ran;
}

// The direct form of variable arithmetic on two numbers.
[[gnu::always_inline]] inline Ran Arithmetic(const VMInstruction& in, uint8_t*& sp) {
    const uint32_t rightKind = VM_Load<uint32_t>(sp + 12) & kValueKindMask;
    const uint32_t leftKind = VM_Load<uint32_t>(sp + 28) & kValueKindMask;
    const auto number = [](uint32_t kind) { return kind == VALUE_REAL || kind == VALUE_BOOL; };
    if (!number(rightKind) || !number(leftKind)) return Ran::kHandler;
    const double result = vm_fused::Apply(VM_HandlerIndex(in.word), VM_Load<double>(sp + 16), VM_Load<double>(sp));
    sp = Stack_PushValue(sp + 32, MakeReal(result));
    return Ran::kInPlace;
}

// The script-object forms on two reals (a bool converts as its own rule says: the handler's).
[[gnu::always_inline]] inline Ran ScriptArithmetic(const VMInstruction& in, uint8_t*& sp) {
    const uint32_t rightKind = VM_Load<uint32_t>(sp + 12) & kValueKindMask;
    const uint32_t leftKind = VM_Load<uint32_t>(sp + 28) & kValueKindMask;
    if (rightKind != VALUE_REAL || leftKind != VALUE_REAL) return Ran::kHandler;
    const double result = vm_fused::Apply(VM_HandlerIndex(in.word), VM_Load<double>(sp + 16), VM_Load<double>(sp));
    sp = Stack_PushValue(sp + 32, MakeReal(result));
    return Ran::kInPlace;
}

// A call's return of the value on top (within a call): the frame goes; returns where the value
// goes, in the arguments' place (ReturnedValue). `released` as VM_LeaveCode sets it.
[[gnu::always_inline]] inline uint8_t* ReturnValue(VMExecContext* ctx, int32_t i, bool& released) {
    ctx->current = i;
    return VM_LeaveCode(ctx, released);
}
// The value on top of the callee's stack at `top` pushed above the frame just left: nothing the
// return does reaches below the frame, and pushed after the caller's code is taken, the push
// leaves what was just written to the context known.
[[gnu::always_inline]] inline uint8_t* ReturnedValue(uint8_t* above, const uint8_t* top) {
    return Stack_PushValue(above, VM_Load<ScriptValue>(top));
}

// A script call whose frame is all there is to do (VM_EnterScriptInPlace).
[[gnu::always_inline]] inline Ran CallScript(const VMInstruction& in, uint8_t*& sp, VMExecContext* ctx,
                                             int32_t i) {
    ctx->current = i;
    ctx->next = i + 1;
    uint8_t* entered = VM_EnterScriptInPlace(in.word, in.operand, sp, ctx);
    if (!entered) return Ran::kHandler;
    sp = entered;
    return Ran::kEntered;
}

// conv.v.i of a number: the real truncated as DoConv truncates it.
[[gnu::always_inline]] inline Ran ConvToInt(uint8_t*& sp) {
    const uint32_t kind = VM_Load<uint32_t>(sp + 12) & kValueKindMask;
    if (kind != VALUE_REAL && kind != VALUE_BOOL) return Ran::kHandler;
    const int32_t n = TruncToInt32(VM_Load<double>(sp));
    sp += 12;
    VM_Store(sp, n);
    return Ran::kInPlace;
}

// push.l.v and conv.v.i of a local that holds a number: its truncation, pushed as an int.
[[gnu::always_inline]] inline Ran PushLocalInt(const VMInstruction& in, uint8_t*& sp, const Locals& locals) {
    double number = 0;
    if (!vm_fused::NumberOf(locals.CellAt(in.localCell), number)) return Ran::kHandler;
    sp -= 4;
    VM_Store(sp, TruncToInt32(number));
    return Ran::kInPlace;
}

// An element of the array a local holds, read as Array_GetValue reads it (the array takes the
// local as its owner when it has none); a missing or unset element, or one that holds an array, is
// left to the handler.
[[gnu::always_inline]] inline Ran PushLocalElement(const VMInstruction& in, uint8_t*& sp,
                                                   const Locals& locals) {
    ScriptValue* cell = &locals.CellAt(in.localCell);
    const ScriptValue* element = Array_ExistingElement(*cell, VM_Load<int32_t>(sp));
    if (!element || element->Kind() == VALUE_ARRAY || element->Kind() == VALUE_UNSET) return Ran::kHandler;
    if (!cell->arr->owner) cell->arr->owner = cell;
    sp = Stack_PushValue(sp + 4, RetainValue(*element));
    return Ran::kInPlace;
}

// What a form of `length` instructions came to, the index moved past them when it ran in place.
[[gnu::always_inline]] inline Ran Stepped(Ran ran, Index& i, int32_t length) {
    if (ran == Ran::kInPlace) i += length;
    return ran;
}

// The index past a fused run of `length` instructions, `Shortest` to `Longest` for the form's shape
// (a constant's conversion adds one): added as a constant on each path, so that the next form's
// loads need not wait for the run's length to load.
template <int32_t Shortest, int32_t Longest>
[[gnu::always_inline]] inline Index Past(Index i, uint8_t length) {
    if constexpr (Shortest == Longest) {
        return i + Shortest;
    } else {
        if (length == Shortest) [[likely]]
            return i + Shortest;
        return Past<Shortest + 1, Longest>(i, length);
    }
}

template <int K>
[[gnu::always_inline]] inline Ran RunFused(const VMInstruction& in, uint8_t*& sp, VMExecContext* ctx,
                                           const Locals& locals, Index& i) {
    constexpr InlineFused shape = kInlineFused[K];
    constexpr bool branch = shape.sink == Sink::kBranch;
    bool taken = false;
    const auto& site = *reinterpret_cast<const VMFusedSite*>(in.operand);
    const vm_fused::Operation operation =
        shape.op < 0 ? vm_fused::OperationOf(site)
                     : vm_fused::Operation{branch ? int{kOpSet} : shape.op, branch ? shape.op : 0,
                                           shape.onTrue == 1};
    const vm_fused::HeldRunCells<shape.left> cells{locals, &in};
    if (!vm_fused::Run<shape.left, shape.right, shape.sink>(site, operation, sp, ctx, cells, taken))
        return Ran::kHandler;
    const Ran ran = shape.sink == Sink::kBranch ? BranchStep(ctx, site.branch) : Ran::kInPlace;
    constexpr int32_t shortest = vm_fused::RunLength(shape.left, shape.right, shape.sink, false);
    constexpr int32_t longest = vm_fused::RunLength(shape.left, shape.right, shape.sink, true);
    i = taken ? in.target : Past<shortest, longest>(i, in.length);
    return ran;
}

// One in-place form, chosen at compile time: the dispatch below gives each form a jump of its own.
template <uint8_t Form>
[[gnu::always_inline]] inline Ran RunForm(const VMInstruction& in, uint8_t*& sp, VMExecContext* ctx,
                                          const Locals& locals, Index& i) {
    if constexpr (Form >= kFormFused && Form < kFormFused + kInlineFusedCount)
        return RunFused<Form - kFormFused>(in, sp, ctx, locals, i);
    switch (Form) {
    case kFormPushLocal:
        if (PushLocal(in, sp, locals) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormPushInt:
        sp -= 4;
        std::memcpy(sp, in.operand, 4);
        ++i;
        return Ran::kInPlace;
    case kFormPushDouble:
        sp -= 8;
        std::memcpy(sp, in.operand, 8);
        ++i;
        return Ran::kInPlace;
    case kFormConvIntToReal:
        sp = Stack_PushValue(sp + 4, MakeReal(VM_Load<int32_t>(sp)));
        ++i;
        return Ran::kInPlace;
    case kFormPopLocal:
        if (PopLocal(in, sp, locals) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormJump: {
        const Ran ran = BranchStep(ctx, i);
        i = in.target;
        return ran;
    }
    case kFormBranchFalse:
        return Branch(in, sp, ctx, i, false);
    case kFormBranchTrue:
        return Branch(in, sp, ctx, i, true);
    case kFormArithmetic:
        if (Arithmetic(in, sp) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormScriptArithmetic:
        if (ScriptArithmetic(in, sp) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormConvToInt:
        if (ConvToInt(sp) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormConvDoubleToValue:
        sp = Stack_PushValue(sp + 8, MakeReal(VM_Load<double>(sp)));
        ++i;
        return Ran::kInPlace;
    case kFormConvStringToValue: {
        ScriptValue text = MakeKind(VALUE_STRING);
        text.str = VM_Load<RefString*>(sp); // the reference moves
        sp = Stack_PushValue(sp + sizeof(RefString*), text);
        ++i;
        return Ran::kInPlace;
    }
    case kFormPushLocalInt:
        if (PushLocalInt(in, sp, locals) == Ran::kHandler) return Ran::kHandler;
        i += 2;
        return Ran::kInPlace;
    case kFormPushString:
        sp = DoPushStringDirect(in.word, sp, in.operand, ctx);
        ++i;
        return Ran::kInPlace;
    case kFormCallScript:
        return CallScript(in, sp, ctx, i);
    case kFormPushLocalValue:
        if (PushLocalValue(in, sp, locals) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormPushLocalElement:
        if (PushLocalElement(in, sp, locals) == Ran::kHandler) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    case kFormPopLocalElement:
        return Stepped(PopLocalElement<4>(in, VM_Load<int32_t>(sp), sp, locals), i, 1);
    case kFormPopElementAtLocal:
        return Stepped(PopElementAtLocal(in, sp, locals), i, 3);
    case kFormStoreLocalAtLocal:
        return Stepped(StoreLocalAtLocal(in, locals), i, 4);
    case kFormPushArgument:
        if (!vm_fused::PushArgument(*reinterpret_cast<const VMFusedSite*>(in.operand), sp)) return Ran::kHandler;
        ++i;
        return Ran::kInPlace;
    default:
        return Ran::kHandler;
    }
}

} // namespace

namespace {
// The form of the push of a local at n joined with the instructions after it: with a conv.v.i, the
// number pushed as an index (and the element store by it, when that follows); before another such
// index and store, the store of the local pushed first.
uint8_t JoinedForm(const VMCodeBuffer& buffer, int32_t n, uint8_t form) {
    const auto after = [&](int32_t k) {
        return n + k < buffer.count ? FormOf(buffer.instructions[n + k]) : uint8_t{kFormHandler};
    };
    const auto pushesLocal = [](uint8_t f) { return f == kFormPushLocal || f == kFormPushLocalValue; };
    if (!pushesLocal(form)) return form;
    if (after(1) == kFormConvToInt)
        return after(2) == kFormPopLocalElement ? kFormPopElementAtLocal : kFormPushLocalInt;
    if (pushesLocal(after(1)) && after(2) == kFormConvToInt && after(3) == kFormPopLocalElement)
        return kFormStoreLocalAtLocal;
    return form;
}
} // namespace

namespace {
// The forms whose instruction names a local (its operand's slot).
bool NamesLocal(uint8_t form) {
    return form == kFormPushLocal || form == kFormPushLocalValue || form == kFormPopLocal ||
           form == kFormPopLocalElement || form == kFormPushLocalElement;
}

// The local slots that the site's in-place form reaches, up to the last: its local operands (an
// element's index and array locals) and the local it stores to.
int32_t SiteSpan(const VMFusedSite& site) {
    int32_t span = 0;
    const auto reach = [&span](int32_t slot) { span = std::max(span, slot + 1); };
    const Source sources[] = {site.left, site.right};
    for (int k = 0; k < 2; ++k) {
        if (sources[k] == Source::kLocal || sources[k] == Source::kLocalElement) reach(site.slot[k]);
        if (sources[k] == Source::kLocalElement) reach(site.arraySlot[k]);
    }
    if (site.sink == Sink::kStoreLocal) reach(site.storeSlot);
    return span;
}
} // namespace

void VM_ChooseInlineForms(VMCodeBuffer* buffer) {
    int32_t span = 0;
    for (int32_t n = 0; n < buffer->count; ++n) {
        VMInstruction& in = buffer->instructions[n];
        const auto* site = reinterpret_cast<const VMFusedSite*>(in.operand);
        if (buffer->fusedSites && site >= buffer->fusedSites && site < buffer->fusedSites + buffer->fusedCount) {
            in.form = FusedForm(*site, site->next - n);
            in.length = static_cast<uint8_t>(site->next - n);
            in.target = site->sink == Sink::kBranch ? site->target : -1;
            if (in.form >= kFormFused) {
                span = std::max(span, SiteSpan(*site));
                vm_fused::LayRunCells(&in, *site);
            }
            continue;
        }
        const uint8_t own = FormOf(in);
        if (NamesLocal(own)) {
            in.localCell = VM_SlotOfOperand(in.operand) * static_cast<int32_t>(sizeof(ScriptValue));
            span = std::max(span, VM_SlotOfOperand(in.operand) + 1);
        }
        in.form = JoinedForm(*buffer, n, own);
        if (in.form == kFormJump || in.form == kFormBranchFalse || in.form == kFormBranchTrue)
            in.target = buffer->offsetMap[(static_cast<int64_t>(in.offset) + VM_BranchBytes(in.word)) >> 2];
    }
    buffer->instructions[buffer->count].form = kFormEnd;
    buffer->localSpan = span;
}

// Every in-place form, in the order of VMInlineForm, and room for more: the numbers past the last
// form run the handler.
// X(N, K) names form N * 8 + K.
#define TARN_FAST_FORMS_8(X, N) X(N, 0) X(N, 1) X(N, 2) X(N, 3) X(N, 4) X(N, 5) X(N, 6) X(N, 7)
#define TARN_FAST_FORMS(X)                                                                                \
    TARN_FAST_FORMS_8(X, 0) TARN_FAST_FORMS_8(X, 1) TARN_FAST_FORMS_8(X, 2) TARN_FAST_FORMS_8(X, 3)      \
    TARN_FAST_FORMS_8(X, 4) TARN_FAST_FORMS_8(X, 5) TARN_FAST_FORMS_8(X, 6) TARN_FAST_FORMS_8(X, 7)      \
    TARN_FAST_FORMS_8(X, 8) TARN_FAST_FORMS_8(X, 9) TARN_FAST_FORMS_8(X, 10) TARN_FAST_FORMS_8(X, 11)    \
    TARN_FAST_FORMS_8(X, 12) TARN_FAST_FORMS_8(X, 13) TARN_FAST_FORMS_8(X, 14) TARN_FAST_FORMS_8(X, 15)
constexpr int kFastFormRoom = 128;

// The locals as the loop holds them, with the forms' targets that fit them: the in-place forms
// while the locals reach the buffer's local span, else the handlers.
struct HeldFrame : Locals {
    void* const* targets;
    void* const* inPlace;
    void* const* handlers;
    void Load(const VMExecContext* ctx) { targets = Locals::Load(ctx) ? inPlace : handlers; }
};
static_assert(kFormFused + kInlineFusedCount <= kFastFormRoom, "TARN_FAST_FORMS lists every form");

// Each form ends in a jump to the next instruction's form of its own (an indirect jump per form
// is predicted far better than the one jump of a switch); whatever is not done in place goes
// through the common tail, which runs the handler and reads back what it may have moved.
bool VM_DispatchFast(VMExecContext* ctx, uint8_t*& stackPointer) {
#define TARN_FORM_TARGET(N, K) &&form##N##_##K,
    static void* const kTargets[] = {TARN_FAST_FORMS(TARN_FORM_TARGET)};
#undef TARN_FORM_TARGET
    // While the locals do not reach the buffer's local span, every instruction goes through its
    // handler (the end entry still ends the run).
#define TARN_FORM_TARGET(N, K) ((N) * 8 + (K) == kFormEnd ? &&form##N##_##K : &&form0_0),
    static void* const kHandlerTargets[] = {TARN_FAST_FORMS(TARN_FORM_TARGET)};
#undef TARN_FORM_TARGET
    // Held here rather than through the reference: the stack's bytes may alias anything the
    // reference points at, which would send every use of it through memory.
    uint8_t* sp = stackPointer;
    const VMPendingException& exception = VM_PendingException();
    const VMInstruction* code = ctx->instructions;
    int32_t count = ctx->count;
    Index i = ctx->next;
    HeldFrame locals{{}, nullptr, kTargets, kHandlerTargets};
    locals.Load(ctx);
    const VMInstruction* in = nullptr;
    Ran ran = Ran::kInPlace;
    // In-place forms stay within the buffer, whose end entry ends the run (kFormEnd); where code
    // ran that may have moved the index or emptied the count (a stop), the count is checked.
#define TARN_NEXT_FORM()                 \
    do {                                 \
        in = &code[i];                   \
        goto* locals.targets[in->form];  \
    } while (0)
#define TARN_NEXT_FORM_CHECKED()         \
    do {                                 \
        if (i >= count) goto finished;   \
        TARN_NEXT_FORM();                \
    } while (0)
// The context's current code, index and locals, after an in-place call or return switched them:
// the index is a start or a return index of the code, or its end, whose entry ends the run.
#define TARN_TAKE_CODE()                 \
    do {                                 \
        i = ctx->next;                   \
        code = ctx->instructions;        \
        count = ctx->count;              \
        locals.Load(ctx);                \
    } while (0)
#define TARN_FORM_BODY(N, K)                                                            \
    form##N##_##K : {                                                                   \
        constexpr uint8_t F = (N) * 8 + (K);                                            \
        if constexpr (F == kFormCallScript) {                                           \
            ran = RunForm<F>(*in, sp, ctx, locals, i);                                  \
            if (ran == Ran::kEntered) [[likely]] {                                      \
                TARN_TAKE_CODE();                                                       \
                TARN_NEXT_FORM();                                                       \
            }                                                                           \
        } else if constexpr (F == kFormReturnValue) {                                   \
            ran = Ran::kHandler;                                                        \
            if (ctx->callDepth > 0) [[likely]] {                                        \
                bool released = false;                                                  \
                uint8_t* above = ReturnValue(ctx, i, released);                         \
                TARN_TAKE_CODE();                                                       \
                sp = ReturnedValue(above, sp);                                          \
                ran = Ran::kReturned;                                                   \
                /* only what the return released can have raised an exception */       \
                if (!released || !exception.pending) [[likely]]                         \
                    TARN_NEXT_FORM();                                                   \
            }                                                                           \
        } else if constexpr (F == kFormEnd) {                                           \
            goto finished;                                                              \
        } else {                                                                        \
            ran = RunForm<F>(*in, sp, ctx, locals, i);                                  \
            if (ran == Ran::kInPlace) [[likely]]                                        \
                TARN_NEXT_FORM();                                                       \
        }                                                                               \
        goto tail;                                                                      \
    }

    TARN_NEXT_FORM_CHECKED();
    TARN_FAST_FORMS(TARN_FORM_BODY)
tail:
    if (ran == Ran::kHandler) {
        ctx->current = i;
        ctx->next = i + 1;
        sp = in->handler(in->word, sp, in->operand, ctx);
    }
    if (ran != Ran::kBranched) {
        i = ctx->next;
        code = ctx->instructions;
    }
    count = ctx->count;
    locals.Load(ctx); // a handler, a call's end or the pump may have moved them
    if (exception.pending) [[unlikely]] {
        ctx->next = i;
        uint8_t* caught = sp;
        const bool handled = VM_CatchThrow(ctx, caught);
        sp = caught;
        if (!handled) {
            stackPointer = sp;
            return false;
        }
        i = ctx->next;
        code = ctx->instructions;
        count = ctx->count;
        locals.Load(ctx);
    }
    TARN_NEXT_FORM_CHECKED();
#undef TARN_FORM_BODY
#undef TARN_TAKE_CODE
#undef TARN_NEXT_FORM_CHECKED
#undef TARN_NEXT_FORM
finished:
    ctx->next = i;
    stackPointer = sp;
    return true;
}
#undef TARN_FAST_FORMS

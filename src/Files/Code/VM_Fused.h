// Fused forms: one handler for a short straight run of instructions that compute with numbers (the
// operands pushed from locals, self's variables, arguments or constants, an operator, and a store
// to a local or to self, or a branch on the comparison), installed by the preparation over the
// run's first instruction. The
// other instructions of the run keep their own handlers, so a branch into the middle of a run
// runs them one by one. A fused form that finds an operand that is not a number, a local it cannot
// read or write in place, or anything else the run's own handlers would treat otherwise, runs only
// the first instruction through its own handler: the result is always the instructions' own.
//
// The fast loop alone runs fused forms; the debug loop decodes every instruction itself.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"
#include "Files/Variable/Variable_BuiltIn.h"

// Where an operand of the operator comes from.
enum class VMFusedSource : uint8_t {
    kStackDouble, // already on the stack when the run starts, of the operator's type
    kStackInt,
    kStackVariable,
    kLocal,    // push.l.v, or push.v of a local by an immediate scope
    kConstant, // push.i or push.d, with its conversion to a variable when one follows
    kArgument, // push.b.v of argumentN
    kSelf,     // push.v of self's declared variable by an immediate scope
    // An element of a local's array by a local's number: push.l.v (or push.v of a local by an
    // immediate scope), conv.v.i and push.v of the array local's element by an immediate scope.
    kLocalElement,
    kCount,
};
// What happens to the operator's result.
enum class VMFusedSink : uint8_t {
    kPush,       // an arithmetic result pushed as a variable
    kStoreLocal, // an arithmetic result stored by pop.v.v to a local
    kBranch,     // a comparison's bf or bt
    kStoreSelf,  // an arithmetic result stored by pop.v.v to self's declared variable
    kCount,
    kPushArgument = kCount, // no operator: argumentN pushed as it is (its right operand)
};

// The data of one fused run; the first instruction's operand points at it.
struct VMFusedSite {
    VMHandler fallback = nullptr;     // the first instruction's own handler
    const uint8_t* operand = nullptr; // and its own operand
    double constant[2] = {0, 0};      // by operand: 0 left, 1 right
    int32_t slot[2] = {0, 0};         // a local's or self's slot, or an argument's number
    int32_t arraySlot[2] = {0, 0};    // an element's array local (slot holds its index local)
    // An argument's builtin variable, and its getter when the run was fused: the entry stays where
    // it is (the table is static), and a table registered anew gives it another getter or none.
    const BuiltinVariable* variable[2] = {nullptr, nullptr};
    TGetVarRoutine getter[2] = {nullptr, nullptr};
    int32_t storeSlot = 0;
    int32_t next = 0;   // the instruction after the run
    int32_t branch = 0; // the branch instruction
    int32_t target = 0; // the instruction it jumps to
    VMFusedSource left = VMFusedSource::kCount;
    VMFusedSource right = VMFusedSource::kCount;
    VMFusedSink sink = VMFusedSink::kCount;
    uint8_t op = 0;     // the operator's handler index
    uint8_t kind = 0;   // a comparison's kind
    bool onTrue = false; // bt rather than bf
};

// Installs the fused forms over a verified buffer's instructions.
void VM_FuseBuffer(VMCodeBuffer* buffer);

// The handler of a run with these sources and this sink, or null when none exists.
VMHandler VM_FusedHandler(VMFusedSource left, VMFusedSource right, VMFusedSink sink);

// The handler of a lone push of argumentN that a site describes.
uint8_t* DoPushArgumentDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx);

inline constexpr uint32_t kVMPumpEvery = 4096;
// The branches counted so far, in windows that end at the slow step (the next pump, or every
// branch while a requested stop is due), and whether that stop has come due (kept for
// VM_Control.cpp). The branches counted are `counted` + `window` - `untilSlow`.
struct VMBranchCount {
    uint32_t untilSlow = kVMPumpEvery; // the branches left in the window; its last runs the slow step
    uint32_t window = kVMPumpEvery;    // the window's length
    uint32_t counted = 0;              // the branches before the window
    bool stopDue = false;
};
inline VMBranchCount& VM_BranchCount() {
    static constinit VMBranchCount count;
    return count;
}
// The rarer part of the steps below, on the last branch of a window: the pump on every
// kVMPumpEvery-th branch, and a due stop.
void VM_CountBranchSlow(VMExecContext* ctx);
// The branch instructions' shared step, which may stop the context. Inline: a loop pays it on
// every turn.
inline void VM_CountBranch(VMExecContext* ctx) {
    if (--VM_BranchCount().untilSlow == 0) [[unlikely]]
        VM_CountBranchSlow(ctx);
}
// The same step for a branch at instruction `at` that the context has not made its current one
// (the fused and in-place branches): true when it only counted; false when the slow step ran, with
// `at` current (it may have pumped, stopped the context or thrown).
[[gnu::always_inline]] inline bool VM_CountBranchAt(VMExecContext* ctx, int32_t at) {
    if (--VM_BranchCount().untilSlow != 0) [[likely]]
        return true;
    ctx->current = at;
    VM_CountBranchSlow(ctx);
    return false;
}

// The fast loop's dispatch: the commonest instructions and fused forms run in place, with the
// instruction index held by the loop, and everything else through its handler as the instruction
// table gives it. An in-place form does what its handler would; where the handler would do more
// than its common case (raise, convert, grow), the loop calls the handler instead.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"

enum VMInlineForm : uint8_t {
    kFormHandler = 0,
    kFormPushLocal,   // push.l.v
    kFormPushInt,     // push.i
    kFormPushDouble,  // push.d
    kFormConvIntToReal,
    kFormPopLocal,    // pop.v.v to a local with no index (DoPopLocalDirect)
    kFormJump,        // b
    kFormBranchFalse, // bf
    kFormBranchTrue,  // bt
    kFormArithmetic,  // add, sub, mul or div of two variables (the direct forms' case)
    kFormScriptArithmetic, // the script-object forms of add, sub, mul and div on two variables
    kFormReturnValue, // ret.v from a call
    kFormPushArgument, // a lone push.b.v of argumentN (DoPushArgumentDirect)
    kFormConvToInt,    // conv.v.i
    kFormConvDoubleToValue, // conv.d.v
    kFormConvStringToValue, // conv.s.v
    kFormPushLocalInt, // push.l.v with the conv.v.i after it: two instructions
    kFormPushLocalElement, // push.v of a local's element by an immediate scope, the index on the stack
    kFormPushLocalValue,   // push.v of a local by an immediate scope (DoPushLocalValue)
    kFormPushString,       // push.s of a kept text (DoPushStringDirect)
    kFormPopLocalElement,  // pop.v.v to a local's element, the index on the stack (DoPopLocalDirect)
    kFormPopElementAtLocal, // push.l.v and conv.v.i of the index, then that store: three instructions
    kFormStoreLocalAtLocal, // push.l.v of the value before those three: four instructions
    kFormCallScript,       // call.i of a script (DoCallScriptDirect) entered in place
    kFormEnd,              // the entry at the code's end: the run of the buffer is over
    kFormFused,       // the fused forms run in place, in the order of the loop's list
};

// Gives every prepared instruction its in-place form (after the fused forms are installed).
void VM_ChooseInlineForms(VMCodeBuffer* buffer);

// Runs the context's current buffer from ctx->next until its end or a stop; false when a thrown
// value left the context.
bool VM_DispatchFast(VMExecContext* ctx, uint8_t*& sp);

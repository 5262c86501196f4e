// The interpreter's instruction handlers (the handler table's entries and the direct forms that a
// prepared buffer installs in place of some of them). Every handler has the VMHandler signature.
#pragma once

#include <cstdint>

#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Variables.h"

#define VM_HANDLER(name) uint8_t* name(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx)

VM_HANDLER(DoPush);
VM_HANDLER(DoPushLocal);
VM_HANDLER(DoPushGlobal);
VM_HANDLER(DoPushBuiltin);
VM_HANDLER(DoPushImmediate);
VM_HANDLER(DoPop);
VM_HANDLER(DoDup);
VM_HANDLER(DoConv);
// mul, div, rem, mod, add, sub, and, or, xor, shl and shr: the operator is the word's handler index.
VM_HANDLER(DoBinary);
VM_HANDLER(DoNeg);
VM_HANDLER(DoNot);
VM_HANDLER(DoSet);
VM_HANDLER(DoBranch);
VM_HANDLER(DoBranchTrue);
VM_HANDLER(DoBranchFalse);
VM_HANDLER(DoCall);
VM_HANDLER(DoPushEnv);
VM_HANDLER(DoPopEnv);
VM_HANDLER(DoRet);
VM_HANDLER(DoExit);
VM_HANDLER(DoPopNull);

// The direct forms.
// The declared slot a variable reference's operand names (negative below the declared base).
inline int32_t VM_SlotOfOperand(const uint8_t* operand) {
    return static_cast<int32_t>(VM_Load<uint32_t>(operand) & kVMReferenceIdMask) -
           static_cast<int32_t>(kVMDeclaredBase);
}
VM_HANDLER(DoPopLocalDirect); // pop.v.v to a local with an immediate scope
VM_HANDLER(DoConvIntToReal);  // conv.i.v
VM_HANDLER(DoCallBuiltinDirect);
VM_HANDLER(DoCallScriptDirect);
VM_HANDLER(DoPushLocalValue);     // push.v of a local by an immediate scope, no index
VM_HANDLER(DoPushPropertyDirect); // push.v of an object's property (scope -9)
VM_HANDLER(DoPushElementDirect);  // push.v of an object's element (scope -10)
VM_HANDLER(DoPopPropertyDirect);  // pop.v.v to an object's property
VM_HANDLER(DoPopElementDirect);   // pop.v.v to an object's element
VM_HANDLER(DoPushChainDirect);    // push.v of a local along the scope chain (scope -12)
VM_HANDLER(DoPopChainDirect);     // pop.v.v to a local along the scope chain
VM_HANDLER(DoPushSelfDirect);     // push.v of self's declared variable (scope -1)
VM_HANDLER(DoPushStringDirect);   // push.s of a kept text (VM_KeepStringConstants)
// An instruction that no path from the entry reaches.
VM_HANDLER(DoUnreachable);

// The breakpoint stop and the array-index check (break), reached through DoPopNull.
uint8_t* DoBreak(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx);

// Shared by the pushes and the stores: pops the index, the scope and the object values that the
// reference asks for. A scope that needs object values is honoured only as an immediate.
uint8_t* VM_PopReference(uint8_t* sp, const VMReference& ref, int32_t& scope, int32_t& index,
                         ScriptValue (&objects)[2]);
uint8_t* VM_PushVariable(uint32_t word, uint8_t* sp, uint32_t reference, VMExecContext* ctx);

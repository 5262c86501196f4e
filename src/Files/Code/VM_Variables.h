// Variable references of the interpreter's pushes and stores, and the variable reads and writes
// by scope.
//
// A reference word: bit 31 clear: an array index (a 4-byte integer) is popped from the stack;
// bit 30: 100,000 is added to the scope; bit 29 clear: the scope (a 4-byte integer) is popped, set:
// the scope is the instruction's immediate; bit 28: a store clears the configurable flag of a value
// that is not a variable; bits 0-27: the variable id.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Value.h"

struct VMExecContext;

inline constexpr uint32_t kVMReferenceNone = 0xFFFFFFFF; // pushv and popv
inline constexpr uint32_t kVMReferenceIdMask = 0x0FFFFFFF;
inline constexpr uint32_t kVMDeclaredBase = 100000;

// Scopes -1 to -7 are the instance targets of Code_Instance.h (self, other, all, noone, global,
// the global when the name is flagged global else self, local); the interpreter adds these.
inline constexpr int32_t kVMScopeLocalOrSelf = -8;
inline constexpr int32_t kVMScopeProperty = -9; // of an object value on the stack
inline constexpr int32_t kVMScopeElement = -10; // of an object value and a key on the stack
inline constexpr int32_t kVMScopeChain = -11;
inline constexpr int32_t kVMScopeLocalChain = -12;
inline constexpr int32_t kVMScopeArgument = -13;
inline constexpr int32_t kVMScopeUnset = -14;

struct VMReference {
    bool indexOnStack;
    bool scopeOnStack;
    bool clearsConfigurable;
    int32_t scope; // when it is not on the stack
    int32_t id;
};
inline VMReference VM_DecodeReference(uint32_t reference, int32_t immediate) {
    VMReference ref;
    ref.indexOnStack = (reference & 0x80000000) == 0;
    ref.scopeOnStack = (reference & 0x20000000) == 0;
    ref.clearsConfigurable = (reference & 0x10000000) != 0;
    ref.scope = immediate + ((reference & 0x40000000) ? 100000 : 0);
    ref.id = static_cast<int32_t>(reference & kVMReferenceIdMask);
    return ref;
}

// What a read or a write came to.
enum class VMAccess {
    kDone,
    kFailed,     // nothing was read or written (the pending index error may say why)
    kNoInstance, // the target names no instance
    kRefused,    // a read-only variable
    kInvalid,    // the scope cannot be written
    kNoArgumentScope,
    kRaised, // an error or a throw was raised already
};

// Reads into out (left unset when the variable holds nothing). `objects` are the object value and
// the key popped for scopes -9 and -10 (the key first); they stay the caller's.
VMAccess VM_GetVariable(VMExecContext* ctx, int32_t scope, int32_t id, int32_t index, ScriptValue* objects,
                        ScriptValue& out);
// Writes; the value's references are copied into the variable (the caller releases its own).
VMAccess VM_SetVariable(VMExecContext* ctx, int32_t scope, int32_t id, int32_t index, ScriptValue* objects,
                        ScriptValue& value);

// The property lookups of object scopes -9 and -10: the first set cell of the slot along the
// prototype chain (null when none), whether a cell holds an accessor pair, and whether a script
// object refuses a non-strict write over the cell found (or of a new name when none was).
ScriptValue* VM_FindInChain(TNObjectBase* object, int slot);
// The set cell of a local slot in the innermost locals object of the scope chain (from these locals
// outward) that has one: what a scope -12 reference reads and writes. Null when none has it.
ScriptValue* VM_ChainCell(TNObjectBase* locals, int32_t slot);
bool VM_IsAccessorCell(const ScriptValue& cell);
bool VM_RefusesWrite(const TNObjectBase* object, const ScriptValue* found);

// Raises "<operation> :: Execution Error - Variable Index [...] out of range [...]" when the array
// access left its index error pending (clearing it); false when none is pending.
bool VM_RaiseIndexError(VMExecContext* ctx, const char* operation, int32_t scope, int32_t id, int32_t index);

// The name of what a scope addresses, for messages.
const char* VM_ScopeName(const VMExecContext* ctx, int32_t scope);
const char* VM_VariableName(const VMExecContext* ctx, int32_t scope, int32_t id);

// The most slots a locals object grows to by a store.
inline constexpr int32_t kVMLocalSlotLimit = 1 << 16;

// The stores (pop, popv and the direct local store), dup and popz.
#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Runner/Runner_Game.h"

namespace {
constexpr uint32_t kFlagConfigurable = 2;

bool ScriptObjectMode() {
    return Runner_Game().header.scriptObjects;
}

// The value to store, read by its type as Stack_PopValue reads it, except that l goes into a
// variable as an int64 (into an int variable as a real) and b as a bool of 1 or 0.
uint8_t* TakeValue(uint8_t* sp, int type, int variableType, ScriptValue& value) {
    switch (type) {
    case kVMLong:
        value = variableType == kVMInt ? MakeReal(static_cast<double>(VM_Load<int64_t>(sp)))
                                       : MakeInt64(VM_Load<int64_t>(sp));
        return sp + 8;
    case kVMBool:
        value = MakeBool(VM_Load<int32_t>(sp) != 0);
        return sp + 4;
    default:
        return Stack_PopValue(sp, type, value);
    }
}

// A store can return kDone and still leave an index error pending, so the index error is tried
// first. Once that is raised, the access code is not looked at.
void RaiseStoreFailure(VMExecContext* ctx, VMAccess access, int32_t scope, int32_t id, int32_t index) {
    if (VM_RaiseIndexError(ctx, "Pop", scope, id, index)) return;
    const char* name = VM_VariableName(ctx, scope, id);
    switch (access) {
    case VMAccess::kRefused:
        VM_RaiseError(ctx, "Pop :: Execution Error - Variable set failed %s - read only variable?", name);
        return;
    case VMAccess::kInvalid:
        VM_RaiseError(ctx, "Pop :: Execution Error - Variable references invalid object (%d).%s", scope,
                      name);
        return;
    case VMAccess::kNoArgumentScope:
        // The two numbers are the low and the second byte of the id: 0x0203 is reported as '3 /
        // 2'.
        VM_RaiseError(ctx, "Unable to find any instance for argument scope '%d / %d'", id & 0xFF,
                      (id >> 8) & 0xFF);
        return;
    default:
        return; // kDone, or raised already (an object target without instances, a throw)
    }
}

// The delete form (".~"): a local reports whether it holds undefined; an object property is
// deleted through the script-object runtime.
uint8_t* Delete(uint8_t* sp, const VMReference& ref, int32_t scope, ScriptValue (&objects)[2],
                VMExecContext* ctx) {
    if (scope == kVMScopeProperty || scope == kVMScopeElement) {
        ScriptValue& holder = scope == kVMScopeProperty ? objects[0] : objects[1];
        if (holder.Kind() == VALUE_UNSET) VM_ThrowReferenceError("Cannot find variable to delete");
        return sp;
    }
    if (!ref.scopeOnStack && scope == kTargetLocal) {
        const TNObjectBase* locals = ctx->locals;
        const int32_t slot = ref.id - static_cast<int32_t>(kVMDeclaredBase);
        // A missing locals object, a missing slot array or a slot out of range gives false, the
        // same answer as a slot with a defined value.
        const bool undefined = locals && locals->slots && slot >= 0 && slot < locals->slotCapacity &&
                               locals->slots[slot].Kind() == VALUE_UNDEFINED;
        return Stack_PushValue(sp, MakeBool(undefined));
    }
    return sp;
}

// Stores the value through the reference and raises what a failed store raises.
void Store(VMExecContext* ctx, const VMReference& ref, int32_t scope, int32_t index,
           ScriptValue (&objects)[2], ScriptValue& value, int valueType) {
    // Outside script-object mode an unset value is not stopped here and goes on to VM_SetVariable.
    if (ScriptObjectMode() && value.Kind() == VALUE_UNSET) {
        char message[512];
        std::snprintf(message, sizeof message, "Attempting to set variable %s to an invalid value",
                      VM_VariableName(ctx, scope, ref.id));
        VM_ThrowReferenceError(message);
        return;
    }
    // Clears bit 2 and leaves the others, so flags of 3 become 1. A value that came from a
    // variable slot keeps the flags it arrived with.
    if (ref.clearsConfigurable && valueType != kVMVariable) value.flags &= ~kFlagConfigurable;
    // The pending flag is shared by array operations. One left over from an earlier store would
    // otherwise be reported as a failure of this one.
    Array_PendingIndexError().pending = false;
    const VMAccess access = VM_SetVariable(ctx, scope, ref.id, index, objects, value);
    if (access != VMAccess::kDone || Array_PendingIndexError().pending)
        RaiseStoreFailure(ctx, access, scope, ref.id, index);
}

// ".e": the top slot (the second type's size) moves below the next n bytes; then the stack pointer
// moves by m.
uint8_t* Rotate(uint32_t word, uint8_t* sp) {
    const int32_t size = VM_SlotSize(VM_Type2(word));
    // Both bytes of the immediate are signed counts of 4-byte words. An immediate of 0xFF02 gives
    // 8 bytes below and a move of -4.
    const int32_t below = 4 * static_cast<int8_t>(VM_Immediate(word) & 0xFF);
    const int32_t move = 4 * static_cast<int8_t>(VM_Immediate(word) >> 8);
    uint8_t saved[16];
    // With A on top of B, A is saved, B moves up to sp and A is written after it, giving B then A.
    // The bytes only change places, so no reference count changes. The slot must fit the 16 bytes
    // of the buffer.
    std::memcpy(saved, sp, static_cast<size_t>(size));
    std::memmove(sp, sp + size, static_cast<size_t>(below));
    std::memcpy(sp + below, saved, static_cast<size_t>(size));
    return sp + move;
}

void ReleaseObjects(ScriptValue (&objects)[2]) {
    FreeValue(objects[0]);
    FreeValue(objects[1]);
}
} // namespace

// Handles the general store in stages: the forms that are no plain store are sorted out first,
// then the value and the parts of the reference are popped in the order the variable type sets,
// and Store does the write. The direct handlers below fall back to this one, so it expects the
// stack exactly as the instruction found it.
uint8_t* DoPop(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int variableType = VM_Type1(word);
    const int valueType = VM_Type2(word);
    if (variableType == kVMImmediate) return Rotate(word, sp);
    if (variableType != kVMInt && variableType != kVMVariable) {
        VM_RaiseError(ctx, "Pop :: Execution Error - Instruction malformed");
        return sp;
    }
    // Without an operand word there is no encoded reference, and the immediate alone goes into the
    // decoding.
    const uint32_t reference = VM_HasOperand(word) ? VM_Load<uint32_t>(operand) : kVMReferenceNone;
    const VMReference ref = VM_DecodeReference(reference, VM_SignedImmediate(word));
    // This form sets a declared local to undefined. It takes nothing from the stack, so sp comes
    // back unchanged on each of its paths.
    if (variableType == kVMVariable && valueType == kVMUndefined) {
        if (ref.scopeOnStack || ref.scope != kVMScopeLocalChain) {
            VM_RaiseError(ctx, "Pop :: Execution Engine");
            return sp;
        }
        TNObjectBase* locals = ctx->locals;
        const int32_t slot = ref.id - static_cast<int32_t>(kVMDeclaredBase);
        if (locals && locals->slots && slot > 0 && slot < kVMLocalSlotLimit)
            Array_SetValue(*locals->GetSlot(slot), MakeUndefined(), kNoIndex);
        return sp;
    }
    // A delete carries no value on the stack, so neither TakeValue call may run for it; only the
    // reference's parts are popped.
    const bool deletes = variableType == kVMVariable && valueType == kVMDelete;
    // The value type is checked before anything is popped, so a refused instruction leaves the
    // stack as it was.
    const bool storable = valueType == kVMDouble || valueType == kVMInt || valueType == kVMLong ||
                          valueType == kVMBool || valueType == kVMVariable || valueType == kVMString;
    if (!deletes && !storable) {
        VM_RaiseError(ctx, "Pop :: Execution Engine");
        return sp;
    }
    ScriptValue value = MakeUndefined();
    // For an int variable the value lies above the reference's parts and must be taken first. For
    // a variable type it lies below them and is taken after VM_PopReference. Swapping the two
    // orders would read scope or index words as the value.
    if (variableType == kVMInt) sp = TakeValue(sp, valueType, variableType, value);
    int32_t scope;
    int32_t index;
    ScriptValue objects[2];
    sp = VM_PopReference(sp, ref, scope, index, objects);
    if (deletes) {
        sp = Delete(sp, ref, scope, objects, ctx);
        ReleaseObjects(objects);
        return sp;
    }
    if (variableType == kVMVariable) sp = TakeValue(sp, valueType, variableType, value);
    Store(ctx, ref, scope, index, objects, value, valueType);
    // Store does not take over the value's references, so they are dropped here whether the store
    // succeeded or raised an error.
    FreeValue(value);
    ReleaseObjects(objects);
    return sp;
}

uint8_t* DoPopLocalDirect(uint32_t, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const uint32_t reference = VM_Load<uint32_t>(operand);
    int32_t index = kNoIndex;
    // A clear top bit means that a 4-byte index lies above the value: sp then moves 4 + 16 = 20
    // bytes in all, otherwise 16.
    if (!(reference & 0x80000000)) {
        index = VM_Load<int32_t>(sp);
        sp += 4;
    }
    ScriptValue value = VM_Load<ScriptValue>(sp);
    sp += 16;
    TNObjectBase* locals = ctx->locals;
    const int32_t slot =
        static_cast<int32_t>(reference & kVMReferenceIdMask) - static_cast<int32_t>(kVMDeclaredBase);
    // The capacity check allows the slot array to be indexed directly. An unset value is kept off
    // this path so that Store can raise its error in script-object mode.
    if (locals && locals->slots && slot >= 0 && slot < locals->slotCapacity && value.Kind() != VALUE_UNSET)
        [[likely]] {
        ScriptValue& cell = locals->slots[slot];
        // Plain assignment fits only when no array is involved on either side; an indexed store or
        // an array value has to go through Array_SetValue.
        if (index == kNoIndex && cell.Kind() != VALUE_ARRAY && value.Kind() != VALUE_ARRAY) {
            // The old content must be released before it is overwritten. The new value is neither
            // retained nor freed, since its references leave the stack and enter the slot as one
            // move.
            FreeValue(cell);
            cell = value; // the stack's references move into the slot
            return sp;
        }
        const GCRootScope root(locals);
        Array_PendingIndexError().pending = false;
        Array_SetValue(cell, value, index);
        FreeValue(value);
        if (Array_PendingIndexError().pending)
            RaiseStoreFailure(ctx, VMAccess::kDone, kTargetLocal,
                              slot + static_cast<int32_t>(kVMDeclaredBase), index);
        return sp;
    }
    // The general path decides the rest (no slot array, an unset value, a slot past the array).
    const VMReference ref = VM_DecodeReference(reference, kTargetLocal);
    // A local scope has no holder objects, so two undefined values fill the parameter. They own
    // nothing and need no release afterwards. Passing kVMVariable as the value type keeps Store
    // from clearing the configurable flag.
    ScriptValue objects[2] = {MakeUndefined(), MakeUndefined()};
    Store(ctx, ref, kTargetLocal, index, objects, value, kVMVariable);
    FreeValue(value);
    return sp;
}

// Works in three modes chosen by the immediate: swapping groups of variable slots, copying one
// slot from a given depth, or copying the top n + 1 slots as a block. The copying modes duplicate
// bytes first and then add the references that the new copies need.
uint8_t* DoDup(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext*) {
    const int type = VM_Type1(word);
    const uint16_t immediate = VM_Immediate(word);
    if (type > kVMString) return sp;
    const int32_t size = VM_SlotSize(type);
    // Applied to the new copy only, after the bytes are in place. A null string pointer has no
    // record to count. Without this step, releasing both copies would drop one reference twice.
    const auto retain = [type](uint8_t* at) {
        if (type == kVMVariable) {
            ScriptValue copy = VM_Load<ScriptValue>(at);
            VM_Store(at, RetainValue(copy));
        } else if (type == kVMString) {
            if (RefString* record = VM_Load<RefString*>(at)) ++record->refCount;
        }
    };
    if (VM_DupSwaps(immediate)) {
        if (type != kVMVariable) {
            RaiseError("Argument type %d currently unhandled by DoDup swap mode", type);
            return sp;
        }
        // The second nibble counts the slots that move down, the low nibble those that come up.
        // With 1 and 2, the slots A B C become B C A. Nothing is duplicated, so no reference is
        // added.
        const int32_t moved = 16 * (immediate >> 4 & 0xF);
        const int32_t under = 16 * (immediate & 0xF);
        // A nibble is at most 15, so 15 slots of 16 bytes are the largest group that can be moved.
        uint8_t saved[16 * 15];
        std::memcpy(saved, sp, static_cast<size_t>(moved));
        std::memmove(sp, sp + moved, static_cast<size_t>(under));
        std::memcpy(sp + under, saved, static_cast<size_t>(moved));
        return sp;
    }
    const int32_t n = immediate & 0x7FFF;
    // With the top bit set, n is a depth: 0 copies the top slot and 2 copies the third, and the
    // stack grows by one slot.
    if (immediate & 0x8000) {
        std::memcpy(sp - size, sp + n * size, static_cast<size_t>(size));
        sp -= size;
        retain(sp);
        return sp;
    }
    // Here n counts the extra slots. With n = 1 and 4-byte slots, 8 bytes are copied below sp and
    // A B becomes A B A B.
    const int32_t bytes = (n + 1) * size;
    std::memmove(sp - bytes, sp, static_cast<size_t>(bytes));
    sp -= bytes;
    for (int32_t i = 0; i <= n; ++i)
        retain(sp + i * size);
    return sp;
}

uint8_t* DoPopNull(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    // The opcode 0xFF arrives at this handler too and has to be told apart before its type bits
    // are read as those of a popz.
    if (VM_Opcode(word) == 0xFF) return DoBreak(word, sp, operand, ctx);
    switch (VM_Type1(word)) {
    case kVMDouble:
    case kVMLong:
        return sp + 8;
    case kVMFloat:
    case kVMInt:
    case kVMBool:
        return sp + 4;
    case kVMString:
        ReleaseStringRef(VM_Load<RefString*>(sp));
        return sp + sizeof(RefString*);
    case kVMVariable: {
        ScriptValue value = VM_Load<ScriptValue>(sp);
        // An unset value raises an error instead of being released, but the slot is still passed
        // over, so the stack pointer is right either way.
        if (value.Kind() == VALUE_UNSET) {
            VM_ThrowReferenceError("DoPopNull : Could not find variable");
            return sp + 16;
        }
        FreeValue(value);
        return sp + 16;
    }
    default:
        return sp;
    }
}

// The direct forms of pop.v.v by an immediate scope without an index to an object's property (-9)
// and element (-10): the common store itself, the rest (a value that is unset or an array, an
// accessor, a holder that is no object) left to DoPop unchanged.
uint8_t* DoPopPropertyDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    // The holder lies on top with the value 16 bytes below it. Both are only read and sp stays
    // put, so that each fallback hands DoPop an untouched stack.
    const ScriptValue holder = VM_Load<ScriptValue>(sp);
    ScriptValue value = VM_Load<ScriptValue>(sp + 16);
    const int32_t slot = VM_SlotOfOperand(operand);
    if (holder.Kind() != VALUE_OBJECT || !holder.obj || slot < 0 || value.Kind() == VALUE_UNSET ||
        value.Kind() == VALUE_ARRAY)
        return DoPop(word, sp, operand, ctx);
    TNObjectBase* object = holder.obj;
    // The search covers the whole chain, so an accessor or a write refusal found further along
    // counts as well. The store itself goes into the object's own slot, not into the one that was
    // found.
    const ScriptValue* found = VM_FindInChain(object, slot);
    if (found && VM_IsAccessorCell(*found)) return DoPop(word, sp, operand, ctx);
    // A refused write raises nothing here: the value is dropped and the instruction ends as if it
    // had been stored.
    if (!VM_RefusesWrite(object, found)) {
        const GCRootScope root(object);
        Array_SetValueKeepingFlags(*object->GetSlot(slot), value, kNoIndex);
    }
    FreeValue(value);
    return sp + 32;
}

// pop.v.v to a set local along the scope chain, stored as DoPop stores it; the rest (a value that is
// unset or an array, no locals object has it) left to DoPop.
uint8_t* DoPopChainDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    ScriptValue value = VM_Load<ScriptValue>(sp);
    const int32_t slot = VM_SlotOfOperand(operand);
    // An unset value or an array gives a null cell without searching the chain, which sends both
    // to DoPop together with names that no locals object holds.
    ScriptValue* cell = value.Kind() == VALUE_UNSET || value.Kind() == VALUE_ARRAY ? nullptr
                                                                                   : VM_ChainCell(ctx->locals, slot);
    if (!cell) return DoPop(word, sp, operand, ctx);
    // The cell gets its own hold on the value, so the stack's references are released separately
    // on the next line. DoPopLocalDirect moves them instead.
    AssignValue(*cell, value);
    FreeValue(value);
    return sp + 16;
}

uint8_t* DoPopElementDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const auto putElement = VM_ScriptObjectServices().putElement;
    // The three slots are the key, the holder and the value, from the top down: 3 * 16 = 48 bytes,
    // which are passed over only on success.
    ScriptValue key = VM_Load<ScriptValue>(sp);
    const ScriptValue holder = VM_Load<ScriptValue>(sp + 16);
    ScriptValue value = VM_Load<ScriptValue>(sp + 32);
    if (!putElement || holder.Kind() != VALUE_OBJECT || !holder.obj || value.Kind() == VALUE_UNSET)
        return DoPop(word, sp, operand, ctx);
    ArrayIndexError& pending = Array_PendingIndexError();
    pending.pending = false;
    // A false result means the store was not handled. DoPop then starts over from the same sp, so
    // the key and the value must not be freed before this point.
    if (!putElement(holder.obj, key, value)) return DoPop(word, sp, operand, ctx);
    // putElement can report success and still leave an index error pending. The operand is decoded
    // only in that case, to get the id for the message.
    if (pending.pending) {
        const VMReference ref = VM_DecodeReference(VM_Load<uint32_t>(operand), VM_SignedImmediate(word));
        RaiseStoreFailure(ctx, VMAccess::kDone, kVMScopeElement, ref.id, kNoIndex);
    }
    FreeValue(value);
    FreeValue(key);
    return sp + 48;
}

// The pushes: constants, variables by reference, locals, globals, builtin variables and the
// immediate.
#include "Files/Code/Code_ElementStore.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Buffer.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Code/VM_SelfCell.h"
#include "Files/Code/VM_Variables.h"
#include "Files/Runner/Runner_Game.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Platform/MemoryManager.h"

namespace {
// Builds a fresh record on every call by copying exactly the stored length, so the caller gets a
// string independent of the game data. An index the lookup refuses gives null, which DoPush then
// pushes as a null string pointer.
RefString* GameString(uint32_t index) {
    const char* text = nullptr;
    uint32_t length = 0;
    if (!VM_GameStringText(index, text, length)) return nullptr;
    RefString* record = RefString_Allocate(length);
    std::memcpy(record->text, text, length);
    return record;
}

// The index is compared as unsigned, so a negative number stored in the operand becomes huge and
// gives null like any other index past the end. A null entry in the table does the same.
RefString* DebugString(const VMExecContext* ctx, uint32_t index) {
    const VMCodeBuffer* buffer = ctx->buffer;
    if (index >= static_cast<uint32_t>(buffer->debugStringCount) || !buffer->debugStrings[index])
        return nullptr;
    return RefString_New(buffer->debugStrings[index]);
}

// Turns a failed read into one error message. An index error goes first because it describes the
// cause more closely; when it has been raised, nothing else may be reported for the same read.
void RaiseReadFailure(VMExecContext* ctx, VMAccess access, int32_t scope, int32_t id, int32_t index) {
    if (VM_RaiseIndexError(ctx, "Push", scope, id, index)) return;
    if (access == VMAccess::kNoInstance) {
        VM_RaiseError(ctx, "Unable to find any instance for object index '%d' name '%s'", scope,
                      VM_ScopeName(ctx, scope));
    } else {
        // A scope of -1 is shown as self's object index when there is a self: with self's index 7
        // the message reads 7 rather than -1.
        const int32_t shown = scope == -1 && ctx->self ? ctx->self->objectIndex : scope;
        VM_RaiseError(ctx, "Push :: Execution Error - Variable Get %d.%s(%d, %d)", shown,
                      VM_VariableName(ctx, scope, id), id, index);
    }
}

bool ScriptObjectMode() {
    return Runner_Game().header.scriptObjects;
}
} // namespace

// Finds a string inside the loaded form without copying it: the returned text points into the
// form, so it is usable only while the form stays in memory. The list is a 4-byte word followed by
// 4-byte offsets, and each offset leads to a 4-byte length and then the characters.
bool VM_GameStringText(uint32_t index, const char*& text, uint32_t& length) {
    const RunnerGame& game = Runner_Game();
    const uint8_t* form = game.formStart;
    // Computed in 64 bits because a large index times 4 would wrap in 32 and could pass the size
    // check. With the list at 1000 and index 3 the entry is at 1016, so the form must hold at
    // least 1020 bytes.
    const uint64_t listAt = uint64_t{game.stringList} + 4 + uint64_t{index} * 4;
    if (!form || index >= game.stringCount || listAt + 4 > game.formSize) return false;
    const uint32_t offset = VM_Load<uint32_t>(form + listAt);
    if (offset == 0 || uint64_t{offset} + 4 > game.formSize) return false;
    length = VM_Load<uint32_t>(form + offset);
    // The length has already been written when this check fails, so callers must go by the return
    // value and not by the length.
    if (uint64_t{offset} + 4 + length > game.formSize) return false;
    text = reinterpret_cast<const char*>(form + offset + 4);
    return true;
}

// Takes off the stack what the reference needs, from the top down: the 4-byte index, then either a
// 4-byte scope or the 16-byte values. An indexed element read therefore removes 4 + 16 + 16 = 36
// bytes. The values are moved into objects, and the caller has to free them; unused places are
// undefined, so freeing both is right in every case.
uint8_t* VM_PopReference(uint8_t* sp, const VMReference& ref, int32_t& scope, int32_t& index,
                         ScriptValue (&objects)[2]) {
    scope = ref.scope;
    index = kNoIndex;
    objects[0] = MakeUndefined();
    objects[1] = MakeUndefined();
    if (ref.indexOnStack) {
        index = VM_Load<int32_t>(sp);
        sp += 4;
    }
    if (ref.scopeOnStack) {
        scope = VM_Load<int32_t>(sp);
        sp += 4;
        // A scope that needs values from the stack must be given as an immediate.
        if (scope == kVMScopeProperty || scope == kVMScopeElement) scope = kTargetNoone;
        // A scope taken from the stack ends here, before the pops below, so no 16-byte value is
        // ever removed on its account.
        return sp;
    }
    if (scope == kVMScopeProperty || scope == kVMScopeElement) {
        objects[0] = VM_Load<ScriptValue>(sp);
        sp += 16;
    }
    // For an element the first value popped is the key and the second the holder; for a property
    // the only value is the holder. DoPushElementDirect and DoPushPropertyDirect rely on the same
    // layout.
    if (scope == kVMScopeElement) {
        objects[1] = VM_Load<ScriptValue>(sp);
        sp += 16;
    }
    return sp;
}

// The general read: decode the reference, pop what it needs, read, release the popped values, then
// push. On an error it returns the stack with those operands gone and no result in their place.
uint8_t* VM_PushVariable(uint32_t word, uint8_t* sp, uint32_t reference, VMExecContext* ctx) {
    const VMReference ref = VM_DecodeReference(reference, VM_SignedImmediate(word));
    int32_t scope;
    int32_t index;
    ScriptValue objects[2];
    sp = VM_PopReference(sp, ref, scope, index, objects);
    ScriptValue value;
    // Cleared before the read so that an index error found pending afterwards belongs to this read
    // and not to an earlier one.
    Array_PendingIndexError().pending = false;
    const VMAccess access = VM_GetVariable(ctx, scope, ref.id, index, objects, value);
    FreeValue(objects[0]);
    FreeValue(objects[1]);
    // The error has already been raised during the read, so a second message must not follow it.
    if (access == VMAccess::kRaised) return sp;
    if (access != VMAccess::kDone) {
        RaiseReadFailure(ctx, access, scope, ref.id, index);
        return sp;
    }
    // In script object mode an unset value is pushed as it is, and the operators in
    // VM_ScriptObjectOps.cpp test their operands for it and throw there. Otherwise reading it is
    // an error here.
    if (value.Kind() == VALUE_UNSET && !ScriptObjectMode()) {
        VM_RaiseError(ctx, "Variable %s.%s(%d, %d) not set before reading it.", VM_ScopeName(ctx, scope),
                      VM_VariableName(ctx, scope, ref.id), ref.id, index);
        return sp;
    }
    return Stack_PushValue(sp, value);
}

// The stack grows downwards, so each push lowers sp by the size of the type and stores at the new
// top. A type with no case leaves the stack as it was.
uint8_t* DoPush(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int type = VM_Type1(word);
    if (!VM_HasOperand(word) && type == kVMVariable) return VM_PushVariable(word, sp, kVMReferenceNone, ctx);
    switch (type) {
    case kVMDouble:
    case kVMLong:
        // Doubles and longs share this case because the 8 operand bytes are copied without being
        // interpreted; the 4-byte types below work the same way.
        sp -= 8;
        std::memcpy(sp, operand, 8);
        return sp;
    case kVMFloat:
    case kVMInt:
    case kVMBool:
        sp -= 4;
        std::memcpy(sp, operand, 4);
        return sp;
    case kVMString:
        sp -= sizeof(RefString*);
        // This makes a new record each time it runs. VM_KeepStringConstants redirects such
        // instructions to DoPushStringDirect, which shares one record instead.
        VM_Store(sp, GameString(VM_Load<uint32_t>(operand)));
        return sp;
    case kVMDebugString:
        sp -= sizeof(RefString*);
        VM_Store(sp, DebugString(ctx, VM_Load<uint32_t>(operand)));
        return sp;
    case kVMImmediate:
        sp -= 4;
        VM_Store(sp, VM_SignedImmediate(word));
        return sp;
    case kVMVariable:
        return VM_PushVariable(word, sp, VM_Load<uint32_t>(operand), ctx);
    default:
        return sp;
    }
}

// Reads only the current locals object, by the slot left after subtracting the declared base from
// the id. An unset local raises here even in script object mode, unlike in VM_PushVariable.
uint8_t* DoPushLocal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int32_t id = static_cast<int32_t>(VM_Load<uint32_t>(operand) & kVMReferenceIdMask);
    const int32_t slot = id - static_cast<int32_t>(kVMDeclaredBase);
    const TNObjectBase* locals = ctx->locals;
    const ScriptValue* cell =
        locals && locals->slots && slot < locals->slotCapacity ? &locals->slots[slot] : nullptr;
    if (!cell || cell->Kind() == VALUE_UNSET) {
        VM_RaiseError(ctx, "local variable %s(%d, %d) not set before reading it.",
                      VM_VariableName(ctx, kTargetLocal, id), id, kNoIndex);
        return sp;
    }
    // The cell keeps its own reference, so the copy on the stack needs one more; without it,
    // popping the value would release what the variable still holds.
    return Stack_PushValue(sp, RetainValue(*cell));
}

uint8_t* DoPushGlobal(uint32_t, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int32_t id = static_cast<int32_t>(VM_Load<uint32_t>(operand) & kVMReferenceIdMask);
    TNObjectBase* globals = Variable_GlobalObject();
    // A missing globals object and a slot that yields no cell both end as null, and so share the
    // error for an unset variable.
    const ScriptValue* cell =
        globals ? globals->GetSlot(id - static_cast<int32_t>(kVMDeclaredBase)) : nullptr;
    if (!cell || cell->Kind() == VALUE_UNSET) {
        VM_RaiseError(ctx, "global variable name '%s' index (%d) not set before reading it.",
                      VM_VariableName(ctx, kTargetGlobal, id), id);
        return sp;
    }
    return Stack_PushValue(sp, RetainValue(*cell));
}

uint8_t* DoPushBuiltin(uint32_t, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int32_t n = static_cast<int32_t>(VM_Load<uint32_t>(operand) & kVMReferenceIdMask);
    const BuiltinVariable* variable = Variable_BuiltIn_Get(n);
    if (!variable) {
        VM_RaiseError(ctx, "DoPushBuiltin :: variable index is out of range %d max is %d", n,
                      Variable_BuiltIn_Count());
        return sp;
    }
    // Starts as real 0, which is what gets pushed for a variable that has no getter.
    ScriptValue value = MakeReal(0);
    if (variable->getter) variable->getter(nullptr, kNoIndex, &value);
    return Stack_PushValue(sp, value);
}

uint8_t* DoPushImmediate(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext*) {
    sp -= 4;
    VM_Store(sp, VM_SignedImmediate(word));
    return sp;
}

// The direct forms of push.v by an immediate scope without an index: a local, an object's property
// (-9) and an object's element (-10). Each takes the common case itself and leaves the rest (and
// the values it would not copy plainly: arrays, accessors, unset values) to DoPush unchanged.
namespace {
// An unset value has to go the long way because DoPush alone decides between raising an error and
// pushing it.
bool CopiesPlainly(const ScriptValue& value) {
    return value.Kind() != VALUE_ARRAY && value.Kind() != VALUE_UNSET;
}
} // namespace

// Every fallback hands DoPush the same word, sp and operand it was given, so nothing may be popped
// or changed before the choice is made.
uint8_t* DoPushLocalValue(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int32_t slot = VM_SlotOfOperand(operand);
    const TNObjectBase* locals = ctx->locals;
    if (locals && locals->slots && slot >= 0 && slot < locals->slotCapacity && CopiesPlainly(locals->slots[slot]))
        return Stack_PushValue(sp, RetainValue(locals->slots[slot]));
    return DoPush(word, sp, operand, ctx);
}

uint8_t* DoPushPropertyDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    // The holder is only looked at, not popped: DoPush will pop it itself if the call falls back.
    const ScriptValue holder = VM_Load<ScriptValue>(sp);
    const int32_t slot = VM_SlotOfOperand(operand);
    if (holder.Kind() != VALUE_OBJECT || !holder.obj || slot < 0) return DoPush(word, sp, operand, ctx);
    const ScriptValue* cell = VM_FindInChain(holder.obj, slot);
    // A name found nowhere in the chain reads as undefined and is no error. Adding 16 drops the
    // holder, which as an object has no reference to release.
    if (!cell) return Stack_PushValue(sp + 16, MakeUndefined());
    if (!CopiesPlainly(*cell) || VM_IsAccessorCell(*cell)) return DoPush(word, sp, operand, ctx);
    return Stack_PushValue(sp + 16, RetainValue(*cell));
}

// A set local along the scope chain that holds no array, pushed as DoPush pushes it; the rest (no
// locals object has it, an array) left to DoPush.
uint8_t* DoPushChainDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const ScriptValue* cell = VM_ChainCell(ctx->locals, VM_SlotOfOperand(operand));
    if (cell && CopiesPlainly(*cell)) return Stack_PushValue(sp, RetainValue(*cell));
    return DoPush(word, sp, operand, ctx);
}

// Self's declared variable where self already holds it and it is no array, pushed as DoPush pushes
// it (the cell a read through the variable's slot finds); the rest (a builtin, no self, a cell the
// read would make, an array, an unset value) left to DoPush.
uint8_t* DoPushSelfDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const int32_t slot = VM_SlotOfOperand(operand);
    // A negative slot is no declared variable, so the lookup is skipped and the null cell leads to
    // DoPush.
    const ScriptValue* cell = slot >= 0 ? VM_SelfCellToRead(ctx->self, slot) : nullptr;
    if (cell && CopiesPlainly(*cell)) return Stack_PushValue(sp, RetainValue(*cell));
    return DoPush(word, sp, operand, ctx);
}

namespace {
// An element read the runtime answers (getElement), else DoPush's general read.
[[gnu::noinline]] uint8_t* PushElementThroughRuntime(uint32_t word, uint8_t* sp, const uint8_t* operand,
                                                     VMExecContext* ctx) {
    const auto getElement = VM_ScriptObjectServices().getElement;
    // Both values are plain copies of stack bytes that the stack still owns. That lets the
    // fallback start from an untouched sp and have DoPush pop and free them once.
    ScriptValue key = VM_Load<ScriptValue>(sp);
    const ScriptValue holder = VM_Load<ScriptValue>(sp + 16);
    ScriptValue out = MakeUndefined();
    if (!getElement || holder.Kind() != VALUE_OBJECT || !holder.obj || !getElement(holder.obj, key, out))
        return DoPush(word, sp, operand, ctx);
    // Released only after the read has used it, since a key such as a string does carry a
    // reference.
    FreeValue(key); // the holder, an object, holds no reference
    return Stack_PushValue(sp + 32, out);
}
} // namespace

// An Array's common element is read here as the runtime's element read reads it (an Array keeps its
// store's cell only once the runtime is wired); the rest goes to the runtime, then to DoPush.
uint8_t* DoPushElementDirect(uint32_t word, uint8_t* sp, const uint8_t* operand, VMExecContext* ctx) {
    const ScriptValue key = VM_Load<ScriptValue>(sp);
    const ScriptValue holder = VM_Load<ScriptValue>(sp + 16);
    ScriptValue out;
    // Two 16-byte values go and one comes back: an sp of 2000 becomes 2032 after the drop and 2016
    // after the push.
    if (holder.Kind() == VALUE_OBJECT && holder.obj && ElementStore_ReadDense(holder.obj, key, out))
        return Stack_PushValue(sp + 32, out); // a real key and an object hold no reference
    return PushElementThroughRuntime(word, sp, operand, ctx);
}

// Here the operand is the address of an entry in the buffer's strings array. The added reference
// belongs to the stack, while the buffer keeps its own, so popping the string does not destroy the
// constant. A null entry is pushed as null.
uint8_t* DoPushStringDirect(uint32_t, uint8_t* sp, const uint8_t* operand, VMExecContext*) {
    RefString* record = VM_Load<RefString*>(operand);
    if (record) ++record->refCount;
    sp -= sizeof(RefString*);
    VM_Store(sp, record);
    return sp;
}

// Builds the string constants once and points their instructions at them. Pushes of strings 5, 9
// and 5 give three entries, the two for 5 being separate records. Running it again finds no DoPush
// string pushes left and returns early.
void VM_KeepStringConstants(VMCodeBuffer* buffer) {
    int32_t count = 0;
    const auto pushesString = [](const VMInstruction& in) {
        return in.handler == DoPush && VM_HasOperand(in.word) && VM_Type1(in.word) == kVMString;
    };
    // Counted first so that the array is allocated once at its final size; the instructions keep
    // addresses into it, so it must not move later.
    for (int32_t n = 0; n < buffer->count; ++n)
        count += pushesString(buffer->instructions[n]) ? 1 : 0;
    if (count == 0) return;
    buffer->strings = static_cast<RefString**>(
        MemAllocOrDie(static_cast<size_t>(count) * sizeof(RefString*), "Files/Code/VMBuffer", __LINE__, true));
    for (int32_t n = 0; n < buffer->count; ++n) {
        VMInstruction& in = buffer->instructions[n];
        if (!pushesString(in)) continue;
        RefString** kept = &buffer->strings[buffer->stringCount++];
        *kept = GameString(VM_Load<uint32_t>(in.operand));
        in.handler = DoPushStringDirect;
        // Replaced last, because the string's index had to be read through the old operand first.
        in.operand = reinterpret_cast<const uint8_t*>(kept);
    }
}

// Gives up only the buffer's references, so a string still on the stack or in a variable lives on.
// The rewritten instructions still point into the freed array and must not run after this.
void VM_ReleaseStringConstants(VMCodeBuffer* buffer) {
    for (int32_t i = 0; i < buffer->stringCount; ++i)
        ReleaseStringRef(buffer->strings[i]);
    MemFree(buffer->strings);
    buffer->strings = nullptr;
    buffer->stringCount = 0;
}

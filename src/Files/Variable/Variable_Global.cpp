/*
 * Stores the global variables in the slots of one object, with an array of flag bytes beside it,
 * and saves both as one block. Restoring takes two steps: reading fills a holding structure
 * without touching the live globals, and applying then moves its values into the slots. The
 * scope-chain functions look a variable up from the innermost scope object outward. The head of
 * that chain can be the global object itself, so giving up the global object also clears a head
 * that points to it.
 */
#include "Files/Variable/Variable_Global.h"

#include "Files/Code/Code_ByteStream.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Function/Function_Builtin.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/Array.h"

namespace {
constexpr int kGlobalFlagCount = 10000;
// Tested in a slot's flags word before a delete. A word of 7 has the bit, since 7 & 2 is 2; a word
// of 5 does not.
constexpr uint32_t kFlagConfigurable = 2;
constexpr int32_t kGlobalObjectGeneration = 3;

TNObjectBase* g_globalObject = nullptr;
TNObjectBase* g_scopeChain = nullptr;

cARRAY_STRUCTURE<uint8_t>& Flags() {
    static cARRAY_STRUCTURE<uint8_t> flags;
    return flags;
}

// An unset global or scope variable named like a builtin function reads as a method reference to
// that builtin.
bool ReadAsBuiltinMethod(int id, ScriptValue* out) {
    int function = -1;
    if (!Function_Find(Variable_GetName(nullptr, kScopeGlobal, id), &function) ||
        function >= kScriptFunctionBase)
        return false;
    // The name has been resolved by now; on a miss the output is left as the caller had it.
    FreeValue(*out);
    CreateScriptRefValue(*out);
    auto* method = static_cast<CScriptRef*>(out->obj);
    method->nativeFunction = Function_Get(function)->function;
    method->registryBuiltin = true;
    return true;
}

// A variable write that keeps the slot's flags word (the property attributes).
void WriteKeepingFlags(TNObjectBase& object, ScriptValue& slot, const ScriptValue& value, int arrayIndex) {
    // Holds the object as a collector root during the write, so that a collection in the middle of
    // it cannot take the object the slot belongs to.
    GCRootScope root(&object);
    Array_SetValueKeepingFlags(slot, value, arrayIndex);
}

bool IsAccessor(const ScriptValue& value) {
    // An object value may carry a null pointer, so that is tested before the kind is read.
    return value.Kind() == VALUE_OBJECT && value.obj && value.obj->objectKind == TNObjectBase::kKindAccessor;
}

int SlotOf(int id) {
    return id - kVariableIdBase;
}

// The first scope object whose slot is set, in its slot array or its map (as "cv" keeps its
// variables), or null. Nothing is made in a map that does not hold the slot.
TNObjectBase* ScopeHolding(int slot) {
    if (slot < 0) return nullptr;
    for (TNObjectBase* scope = g_scopeChain; scope; scope = scope->outerScope) {
        const ScriptValue* cell = scope->slots ? scope->GetSlot(slot) : scope->FindMapSlot(slot);
        // An unset slot does not hide an outer variable: the walk goes on to the next scope.
        if (cell && cell->Kind() != VALUE_UNSET) return scope;
    }
    return nullptr;
}
} // namespace

TNObjectBase* Variable_GlobalObject() {
    return g_globalObject;
}

TNObjectBase* Variable_CreateGlobalObject(int slotCount) {
    // A global object from an earlier call is freed first, as the pointer to it is about to be
    // overwritten.
    Variable_FreeGlobalObject();
    g_globalObject = TNObjectBase_Alloc(slotCount, VALUE_UNSET, false);
    g_globalObject->generation = kGlobalObjectGeneration;
    return g_globalObject;
}

void Variable_FreeGlobalObject() {
    if (!g_globalObject) return;
    if (g_scopeChain == g_globalObject) g_scopeChain = nullptr;
    ObjectTable_FreeObject(g_globalObject);
    g_globalObject = nullptr;
}

// Compares and clears pointers without following them, so it may be called when the object is
// already gone.
void Variable_ForgetGlobalObject() {
    if (g_scopeChain == g_globalObject) g_scopeChain = nullptr;
    g_globalObject = nullptr;
}

bool Variable_Global_Get(int id, int arrayIndex, ScriptValue* out) {
    if (!g_globalObject || id < kVariableIdBase) {
        ClearValue(*out);
        return false;
    }
    const bool read = Array_GetValue(*out, *g_globalObject->GetSlot(SlotOf(id)), arrayIndex);
    // Decided by what was read: an unset result turns into a method reference if the name fits,
    // and otherwise the outcome of the plain read stands.
    if (out->Kind() == VALUE_UNSET && ReadAsBuiltinMethod(id, out)) return true;
    return read;
}

void Variable_Global_Set(int id, int arrayIndex, ScriptValue* value) {
    if (!g_globalObject || id < kVariableIdBase) return;
    WriteKeepingFlags(*g_globalObject, *g_globalObject->GetSlot(SlotOf(id)), *value, arrayIndex);
}

void GlobalFlags_Init() {
    // Emptied first so that the flags of an earlier run do not survive into the new array.
    Flags().SetLength(0);
    Flags().SetLength(kGlobalFlagCount);
}

void GlobalFlags_Free() {
    Flags().SetLength(0);
}

int GlobalFlags_Get(int id) {
    const int slot = SlotOf(id);
    // With 10,000 flags, ids 100,000 to 109,999 have one; id 100,005 reads slot 5.
    return slot >= 0 && slot < Flags().GetLength() ? Flags().Get(slot) : 0;
}

void GlobalFlags_Set(int id, int flag) {
    const int slot = SlotOf(id);
    if (slot >= 0 && slot < Flags().GetLength()) Flags().Set(slot, flag ? 1 : 0);
}

int GlobalFlags_Count() {
    return Flags().GetLength();
}

void GlobalFlags_Serialise(CodeByteStream& stream) {
    const int32_t count = Variable_GlobalVariableCount();
    stream.WriteS32(count);
    for (int32_t slot = 0; slot < count; ++slot) {
        // Without a global object an undefined value stands in for every slot, so the number of
        // values still matches the count written above.
        if (g_globalObject)
            g_globalObject->GetSlot(slot)->Serialise(stream);
        else
            MakeUndefined().Serialise(stream);
    }
    stream.WriteS32(Flags().GetLength());
    for (int i = 0; i < Flags().GetLength(); ++i)
        stream.WriteS32(Flags().Get(i));
}

SavedGlobals::~SavedGlobals() {
    // Frees what was read but not applied; applied values have been replaced by undefined and hold
    // nothing more.
    for (ScriptValue& value : values)
        FreeValue(value);
}

bool GlobalFlags_Read(CodeByteStream& stream, SavedGlobals& saved) {
    int32_t count;
    if (!stream.ReadS32(count)) return false;
    if (count != Variable_GlobalVariableCount()) {
        // The values that follow do not fit this game's globals: none of them is read.
        RaiseError("Save game format has changed");
        return false;
    }
    // Checked before memory is reserved: a count of 100 needs at least 400 bytes left in the
    // stream, so a short block is turned down without a large allocation.
    if (static_cast<size_t>(count) > stream.Remaining() / 4) return false; // 4 bytes a value at least
    saved.values.reserve(static_cast<size_t>(count));
    for (int32_t slot = 0; slot < count; ++slot) {
        // Added as undefined before it is filled, so that the destructor finds a proper value even
        // when reading it fails halfway.
        saved.values.push_back(MakeUndefined());
        if (!saved.values.back().Deserialise(stream)) return false;
    }
    int32_t flagCount;
    // The same bound as for the values, as a flag takes 4 bytes in the stream though it is kept in
    // one.
    if (!stream.ReadS32(flagCount) || flagCount < 0 ||
        static_cast<size_t>(flagCount) > stream.Remaining() / 4)
        return false;
    saved.flags.resize(static_cast<size_t>(flagCount));
    for (uint8_t& flag : saved.flags) {
        int32_t n;
        if (!stream.ReadS32(n)) return false;
        flag = n != 0 ? 1 : 0;
    }
    return true;
}

void GlobalFlags_Apply(SavedGlobals& saved) {
    for (size_t slot = 0; slot < saved.values.size(); ++slot) {
        ScriptValue& value = saved.values[slot];
        if (g_globalObject) {
            // The slot is in range because reading insisted on this game's own count of globals.
            ScriptValue& target = *g_globalObject->GetSlot(static_cast<int>(slot));
            FreeValue(target);
            PlaceRetained(target, value); // the saved value's references move into the slot
            // An array records the slot that owns it. That must follow the move, or it would still
            // point at the vector element, which goes away with the saved block.
            if (value.Kind() == VALUE_ARRAY && value.arr) value.arr->owner = &target;
        } else {
            FreeValue(value);
        }
        // The slot now owns the references. Resetting the source keeps the destructor from
        // releasing them a second time.
        value = MakeUndefined();
    }
    Flags().SetLength(0);
    // The array takes the length found in the saved block, which need not be 10,000.
    Flags().SetLength(static_cast<int>(saved.flags.size()));
    for (size_t i = 0; i < saved.flags.size(); ++i)
        Flags().Set(static_cast<int>(i), saved.flags[i]);
}

bool GlobalFlags_Deserialise(CodeByteStream& stream) {
    SavedGlobals saved;
    // On failure the partly read values are freed with the local block, and the live globals and
    // flags are unchanged.
    if (!GlobalFlags_Read(stream, saved)) return false;
    GlobalFlags_Apply(saved);
    return true;
}

// Returned by reference so that the caller can replace the innermost scope by assignment.
TNObjectBase*& Variable_ScopeChain() {
    return g_scopeChain;
}

bool ScopeChain_GetVariable(int id, int arrayIndex, ScriptValue* out) {
    if (id < kVariableIdBase) {
        ClearValue(*out);
        return false;
    }
    if (TNObjectBase* scope = ScopeHolding(SlotOf(id))) {
        ScriptValue& slot = *scope->GetSlot(SlotOf(id));
        if (!IsAccessor(slot)) return Array_GetValue(*out, slot, arrayIndex);
        ClearValue(*out);
        // The getter is given the scope in which the accessor was found, which may lie further out
        // than the innermost one. Without a getter service the read fails and the output stays
        // cleared.
        return TNObject_Services().accessorGet && TNObject_Services().accessorGet(slot.obj, scope, out);
    }
    // No scope has the variable: the output is marked unset, and stays so unless the name belongs
    // to a builtin function.
    ClearValue(*out);
    *out = MakeKind(VALUE_UNSET);
    return ReadAsBuiltinMethod(id, out);
}

void ScopeChain_SetVariable(int id, int arrayIndex, ScriptValue* value) {
    if (id < kVariableIdBase) return;
    TNObjectBase* scope = ScopeHolding(SlotOf(id));
    // A name that no scope holds is created in the innermost scope, not in the global object.
    if (!scope) scope = g_scopeChain;
    if (!scope) return;
    ScriptValue& slot = *scope->GetSlot(SlotOf(id));
    // The value goes to the accessor's setter and the slot keeps the accessor; storing it directly
    // would replace the accessor by a plain value.
    if (IsAccessor(slot)) {
        if (TNObject_Services().accessorSet) TNObject_Services().accessorSet(slot.obj, scope, value);
        return;
    }
    WriteKeepingFlags(*scope, slot, *value, arrayIndex);
}

bool ScopeChain_DeleteVariable(int id, int) {
    if (id < kVariableIdBase) return true;
    TNObjectBase* scope = ScopeHolding(SlotOf(id));
    if (!scope) return true;
    ScriptValue& slot = *scope->GetSlot(SlotOf(id));
    if (!(slot.flags & kFlagConfigurable)) return false;
    ClearValue(slot);
    // Marked unset so that lookups pass over the slot; a variable of the same id in an outer scope
    // becomes visible again.
    slot = MakeKind(VALUE_UNSET);
    return true;
}

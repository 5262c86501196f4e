// Variables by name: builtin variables through their accessors (a builtin instance variable is no
// global variable), declared ones by the slot their name has.
#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Function/Function_MiscBuiltins.h"
#include "Files/Object/Object_Iterator.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Main.h"

namespace {
bool IsInstanceBuiltin(int id) {
    return id >= 0 && id < FirstGlobalVariableId();
}

// The slot's value as it stands, nothing made on the way; null when the object has none there.
const ScriptValue* PeekSlot(const TNObjectBase& object, int slot) {
    if (slot < 0) return nullptr;
    if (object.slots) return slot < object.slotCapacity ? &object.slots[slot] : nullptr;
    return object.FindMapSlot(slot);
}

bool IsSet(const ScriptValue* value) {
    return value && value->Kind() != VALUE_UNSET;
}

// Reads a builtin through its getter: true when that gives a value that is set.
bool BuiltinIsSet(CInstance* self, int id) {
    ScriptValue value = MakeKind(VALUE_UNSET);
    const bool read = Variable_GetValue(self, id, kNoIndex, &value);
    const bool set = read && value.Kind() != VALUE_UNSET;
    FreeValue(value);
    return set;
}

bool HasVariable(CInstance* instance, const char* name) {
    const int builtin = Variable_BuiltIn_Find(name);
    if (builtin >= 0) return BuiltinIsSet(instance, builtin);
    return IsSet(PeekSlot(*instance, Variable_FindSlot(instance, name)));
}

// An unset read gives undefined.
void SettleUnset(ScriptValue& result) {
    if (result.Kind() == VALUE_UNSET) result = MakeUndefined();
}
} // namespace

MISC_BUILTIN(F_VariableGlobalExists) {
    const ArgumentText name(args, 0);
    const int builtin = Variable_BuiltIn_Find(name.Get());
    bool exists = false;
    if (builtin >= 0) {
        exists = !IsInstanceBuiltin(builtin) && BuiltinIsSet(nullptr, builtin);
    } else if (const TNObjectBase* global = Variable_GlobalObject()) {
        exists = IsSet(PeekSlot(*global, Variable_FindSlot(global, name.Get())));
    }
    result = MakeBool(exists);
}

MISC_BUILTIN(F_VariableGlobalGet) {
    const ArgumentText name(args, 0);
    const int builtin = Variable_BuiltIn_Find(name.Get());
    if (builtin >= 0) {
        if (!IsInstanceBuiltin(builtin)) Variable_GetValue(nullptr, builtin, kNoIndex, &result);
    } else if (const TNObjectBase* global = Variable_GlobalObject()) {
        const int slot = Variable_FindSlot(global, name.Get());
        if (slot >= 0) Variable_Global_Get(kVariableIdBase + slot, kNoIndex, &result);
    }
    SettleUnset(result);
}

MISC_BUILTIN(F_VariableGlobalSet) {
    const ArgumentText name(args, 0);
    const int builtin = Variable_BuiltIn_Find(name.Get());
    if (builtin >= 0) {
        if (!IsInstanceBuiltin(builtin)) Variable_SetValue(nullptr, builtin, kNoIndex, &args[1]);
    } else if (TNObjectBase* global = Variable_GlobalObject()) {
        Variable_Global_Set(kVariableIdBase + Variable_FindOrAddSlot(global, name.Get()), kNoIndex, &args[1]);
    }
}

MISC_BUILTIN(F_VariableInstanceExists) {
    const ArgumentText name(args, 1);
    CInstanceIterator walk;
    bool exists = false;
    for (CInstance* instance = walk.Begin(GetArgInt32(args, 0), self, other, false); instance && !exists;
         instance = walk.Next())
        exists = instance->IsLive() && HasVariable(instance, name.Get());
    result = MakeBool(exists);
}

MISC_BUILTIN(F_VariableInstanceGet) {
    const int32_t id = GetArgInt32(args, 0);
    CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
    if (instance) {
        const ArgumentText name(args, 1);
        const int builtin = Variable_BuiltIn_Find(name.Get());
        const int slot = builtin >= 0 ? -1 : Variable_FindSlot(instance, name.Get());
        if (builtin >= 0)
            Variable_GetValue(instance, builtin, kNoIndex, &result);
        else if (const ScriptValue* value = PeekSlot(*instance, slot))
            AssignValue(result, *value);
    }
    SettleUnset(result);
}

MISC_BUILTIN(F_VariableInstanceSet) {
    const int32_t id = GetArgInt32(args, 0);
    CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
    if (!instance) return;
    const ArgumentText name(args, 1);
    const int builtin = Variable_BuiltIn_Find(name.Get());
    const int variable =
        builtin >= 0 ? builtin : kVariableIdBase + Variable_FindOrAddSlot(instance, name.Get());
    Variable_SetValue(instance, variable, kNoIndex, &args[2]);
}

// The names of the instance's declared variables that are set, in its variable map's order.
MISC_BUILTIN(F_VariableInstanceGetNames) {
    result = MakeKind(VALUE_ARRAY);
    result.arr = RefArray_New(&result);
    const int32_t id = GetArgInt32(args, 0);
    CInstance* instance = id >= 0 ? Instance_Find(id) : nullptr;
    if (!instance || instance->slots || !instance->map) return;
    int index = 0;
    int32_t slot = 0;
    int32_t count = 0;
    while (ScriptValue** cell = instance->map->Next(index, &slot)) {
        if (!IsSet(*cell)) continue;
        ScriptValue name = MakeString(Variable_GetName(nullptr, kScopeInstance, kVariableIdBase + slot));
        Array_SetElement(result, name, count++);
        FreeValue(name);
    }
}

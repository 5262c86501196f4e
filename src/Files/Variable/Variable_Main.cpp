/*
 * Reads and writes variables by id, on one instance or on the instances that a target number
 * designates. Ids below the builtin limit go to the accessor table, declared ids to the instance's
 * own slots. Reads by target use the first match, while writes go to every match. Whether a target
 * was found is kept in one shared flag, so a caller must ask for it before another lookup replaces
 * the answer.
 */
#include "Files/Variable/Variable_Main.h"

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Run/Run_Instances.h"
#include "Files/Variable/Variable_BuiltIn.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr const char* kUnknownObject = "<unknown_object>";

// Set by the lookups of a first target and by Variable_SetValueOf; Variable_SetInstanceValueOf
// leaves it alone.
bool g_notFound = false;

bool IsObjectIndex(int target) {
    return target >= 0 && target <= kLastObjectIndex;
}

// The slot of a declared variable's id, or -1 for an id in neither range.
int DeclaredSlot(int id) {
    return id >= kVariableIdBase ? id - kVariableIdBase : -1;
}

// Visits the instances a target designates: every live instance of the active list (all); the
// live instances of an object's lists; the instance of an id unless it is destroyed.
template <typename Visit>
void ForEachTarget(int target, PhaseMatch match, Visit&& visit) {
    // The three ranges are tested in turn; a number in none of them, such as a negative one other
    // than kTargetAll, visits nothing and so counts as not found.
    if (target == kTargetAll) {
        Run_ForEachActiveInstance(visit);
    } else if (IsObjectIndex(target)) {
        Run_ForEachObjectInstance(target, match, visit);
    } else if (target >= kInstanceIdBase) {
        CInstance* instance = Instance_Find(target);
        if (instance && !instance->marked) visit(instance);
    }
}

CInstance* FirstTarget(int target, PhaseMatch match) {
    g_notFound = false;
    CInstance* found = nullptr;
    ForEachTarget(target, match, [&found](CInstance* instance) {
        found = instance;
        // False ends the walk at the first instance; the writing functions return true to go on.
        return false;
    });
    if (!found) g_notFound = true;
    return found;
}

const char* NameOrNull(int objectIndex) {
    const CObject* object = Object_Get(objectIndex);
    // The result is formatted with %s, so it must not be null.
    return object && object->GetName() ? object->GetName() : "(null)";
}

void RaiseNoInstance(int target) {
    if (IsObjectIndex(target))
        RaiseError("Unable to find any instance for object index '%d' name '%s'", target, NameOrNull(target));
    else
        RaiseError("Unable to find any instance for object index '%d'", target);
}
} // namespace

bool Variable_GetValueById(CInstance* self, int id, int arrayIndex, ScriptValue* out) {
    if (id < kBuiltinVariableIdLimit) { // builtin accessors read instance fields: only an instance
        const BuiltinVariable* entry = Variable_BuiltIn_Get(id);
        // An id without an entry or a getter answers false, and the output is not touched here.
        return entry && entry->getter && entry->getter(Instance_OfSelf(self), arrayIndex, out);
    }
    const int slot = DeclaredSlot(id);
    // Covers a missing self, an id between the two ranges, and an instance that has no slots to
    // read.
    if (!self || slot < 0 || self->slotCount == 0) return false;
    return Array_GetValue(*out, *self->GetSlot(slot), arrayIndex);
}

bool Variable_SetValueById(CInstance* self, int id, int arrayIndex, ScriptValue* value) {
    if (id >= kBuiltinVariableIdLimit) {
        const int slot = DeclaredSlot(id);
        if (!self || slot < 0) return false;
        // With no slots nothing is stored, yet the answer is true; a read of the same variable
        // answers false.
        if (self->slotCount != 0) Array_SetValueKeepingFlags(*self->GetSlot(slot), *value, arrayIndex);
        return true;
    }
    const BuiltinVariable* entry = Variable_BuiltIn_Get(id);
    // The settable mark was derived from the setter pointer at registration, so it also guards the
    // call against a null setter.
    return entry && entry->settable && entry->setter(Instance_OfSelf(self), arrayIndex, value);
}

bool Variable_GetValueOf(int target, int id, int arrayIndex, ScriptValue* out) {
    CInstance* instance = FirstTarget(target, PhaseMatch::ObjectOrAncestor);
    return instance && Variable_GetValue(instance, id, arrayIndex, out);
}

bool Variable_GetInstanceValueOf(int target, int slot, int arrayIndex, ScriptValue* out) {
    // Matches by the object's own instances, whereas Variable_GetValueOf also accepts those of
    // descendants. It takes a slot number directly, so there is no builtin lookup.
    CInstance* instance = FirstTarget(target, PhaseMatch::OwnObject);
    return instance && slot >= 0 && Array_GetValue(*out, *instance->GetSlot(slot), arrayIndex);
}

bool Variable_SetValueOf(int target, int id, int arrayIndex, ScriptValue* value) {
    bool written = false;
    bool result = false;
    ForEachTarget(target, PhaseMatch::ObjectOrAncestor, [&](CInstance* instance) {
        // Overwritten at each instance: with three targets the answer is that of the third.
        result = Variable_SetValue(instance, id, arrayIndex, value);
        written = true;
        return true;
    });
    // Stored before the error is raised, so the flag is right even if raising does not come back
    // here.
    g_notFound = !written;
    if (!written) RaiseNoInstance(target);
    return result;
}

void Variable_SetInstanceValueOf(int target, int slot, int arrayIndex, ScriptValue* value) {
    if (slot < 0) return;
    // Finding no instance is silent here: no error is raised.
    ForEachTarget(target, PhaseMatch::ObjectOrAncestor, [&](CInstance* instance) {
        Array_SetValue(*instance->GetSlot(slot), *value, arrayIndex);
        return true;
    });
}

const char* Variable_GetTargetName(int target) {
    const CObject* object = nullptr;
    // These targets get their name from a live instance, so the lookup also updates the not-found
    // flag. An object index below goes straight to the object and needs no instance.
    if (target == kTargetAll || target >= kInstanceIdBase) {
        const CInstance* instance = FirstTarget(target, PhaseMatch::ObjectOrAncestor);
        if (instance) object = instance->object;
    } else if (IsObjectIndex(target)) {
        object = Object_Get(target);
    }
    return object && object->GetName() ? object->GetName() : kUnknownObject;
}

bool Variable_NotFound() {
    return g_notFound;
}

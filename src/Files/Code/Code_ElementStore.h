// The element stores of the script-object runtime's Arrays as the interpreter's element forms and
// the runtime's element access both read them: an Array keeps the map cell of its store
// (TNObjectBase::KeepElementCell), and a real key naming an index from 0 to the store's length
// (one past its last element) is the common access, answered without a map lookup or a name.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"
#include "Files/Code/Code_Value.h"

// The store an Array keeps, or null (no kept cell, or the cell holds no object).
inline TNObjectBase* ElementStore_Kept(const TNObjectBase* object) {
    const ScriptValue* cell = object->ElementCell();
    return cell && cell->Kind() == VALUE_OBJECT ? cell->obj : nullptr;
}

// The kept store when the key is a real naming an index from 0 to the store's length, else null.
inline TNObjectBase* ElementStore_Dense(const TNObjectBase* object, const ScriptValue& key, uint32_t& index) {
    if (key.Kind() != VALUE_REAL) return nullptr;
    TNObjectBase* store = ElementStore_Kept(object);
    if (!store || !(key.real >= 0) || !(key.real <= store->slotCount)) return nullptr;
    index = static_cast<uint32_t>(key.real);
    return index == key.real ? store : nullptr;
}

// An element read as it is and written in place: set, and no accessor pair (a number never is one).
inline bool ElementStore_IsPlain(const ScriptValue& element) {
    if (element.Kind() == VALUE_REAL) return true;
    if (element.Kind() == VALUE_UNSET) return false;
    return element.Kind() != VALUE_OBJECT || !element.obj ||
           element.obj->objectKind != TNObjectBase::kKindAccessor;
}

// The read of a store's index: past the length reads undefined, a plain element a copy of it; false
// (out untouched) for a hole or an accessor, which the named access answers.
inline bool ElementStore_Read(const TNObjectBase& store, uint32_t index, ScriptValue& out) {
    if (index >= static_cast<uint32_t>(store.slotCount)) {
        out = MakeUndefined();
        return true;
    }
    const ScriptValue& element = store.slots[index];
    if (!ElementStore_IsPlain(element)) return false;
    CopyValue(out, element);
    return true;
}

// The common read in full: true with out set, false for anything the general access answers.
inline bool ElementStore_ReadDense(const TNObjectBase* object, const ScriptValue& key, ScriptValue& out) {
    uint32_t index = 0;
    const TNObjectBase* store = ElementStore_Dense(object, key, index);
    return store && ElementStore_Read(*store, index, out);
}

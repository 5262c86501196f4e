// The object and property model of the script-object runtime (ES5 8.6 to 8.12): named properties
// are slots of TNObjectBase (the slot of a name comes from the variable-name table), their
// attributes live in the flags word of the slot's value, accessor properties hold an accessor pair
// (object kind 2: slot 0 the getter, slot 1 the setter), and the three property hooks are found
// along the prototype chain and called with the object the operation started on.
//
// Ownership: every value these operations hand back belongs to the caller (a copy holding its own
// references, released by the caller), and an out value is overwritten without being released, so
// it should be a fresh temporary. Absent properties read as the unset kind.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"
#include "Files/Variable/Variable_Names.h"

// Attribute bits of a property's flags word.
inline constexpr uint32_t kJSEnumerable = 1;
inline constexpr uint32_t kJSConfigurable = 2;
inline constexpr uint32_t kJSWritable = 4;
inline constexpr uint32_t kJSAllAttributes = 7;
// Methods and internal links of the standard objects.
inline constexpr uint32_t kJSHidden = kJSConfigurable | kJSWritable;

// [[GetOwnProperty]] through the hook found along the chain (none: unset), and the default hook,
// which reads the object's variable map only and never adds the name to the name table.
void JS_GetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name);
void JS_DefaultGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name);
// [[GetProperty]]: the first own property along the chain (an undefined one stops the walk too).
void JS_GetProperty(TNObjectBase* object, ScriptValue* out, const char* name);
// [[Get]]: the property's value, or the getter's result (called with object as this).
void JS_Get(TNObjectBase* object, ScriptValue* out, const char* name);
// [[CanPut]], with this runtime's departures: an inherited accessor does not look at its setter,
// an inherited data property does not look at the extensible bit, and an own property holding
// undefined counts as absent.
bool JS_CanPut(TNObjectBase* object, const char* name);
// [[Put]]: an inherited or own setter is called, an own data property keeps its attributes, a new
// one gets all three; an object that cannot take the value throws a TypeError when asked to.
void JS_Put(TNObjectBase* object, const ScriptValue& value, const char* name, bool throwFlag);
// [[DefineOwnProperty]] through the hook found along the chain (none: the default): 1 done, 0
// rejected, 2 rejected and the caller throws.
int JS_DefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                         bool throwFlag);
int JS_DefineOwnPropertyByString(TNObjectBase* object, const ScriptValue& name, const ScriptValue& descriptor,
                                 bool throwFlag);
int JS_DefaultDefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                                bool throwFlag);
// [[Delete]] through the hook found along the chain (none: the default); out becomes a bool.
void JS_Delete(TNObjectBase* object, ScriptValue* out, const char* name, bool throwFlag);
void JS_DefaultDelete(TNObjectBase* object, ScriptValue* out, const char* name, bool throwFlag);

// SameValue as this runtime has it: kinds must match; numbers by value (NaN differs from itself,
// +0 equals -0), strings by bytes, objects by identity, booleans by truth; other kinds never.
bool JS_SameValue(const ScriptValue& x, const ScriptValue& y);

// A descriptor is one value: a data descriptor is the value with its attribute bits, an accessor
// descriptor an accessor pair, one with neither undefined with the bits; unset says nothing.
bool JS_IsDataDescriptor(const ScriptValue& descriptor);
bool JS_IsGenericDescriptor(const ScriptValue& descriptor);
bool JS_IsAccessorPair(const ScriptValue& value);
// ToPropertyDescriptor: 0 done, 1 the caller throws a TypeError.
int JS_ToPropertyDescriptor(ScriptValue* out, const ScriptValue& value);
// FromPropertyDescriptor: a new descriptor object, or undefined.
void JS_FromPropertyDescriptor(ScriptValue* out, const ScriptValue& descriptor);

// A new accessor pair (object kind 2, two unset slots).
TNObjectBase* JS_NewAccessorPair();
// The function object of an accessor pair's half (0 getter, 1 setter), or null when it is absent.
CScriptRef* JS_AccessorHalf(TNObjectBase* pair, int half);
// A new ordinary object: Object.prototype, extensible, class "Object", the default hooks.
TNObjectBase* JS_NewStandardObject(ScriptValue& out);
// Gives an object the class name and the three default hooks (and the extensible bit).
void JS_MakeStandard(TNObjectBase* object, const char* className);

// Element stores (slot 1 of Arrays and Arguments objects): the store, or null. An Array's is read
// through the cell it keeps, the same cell its map holds.
inline TNObjectBase* JS_ElementStore(TNObjectBase* object) {
    const TNObjectBase* read = object;
    if (!read) return nullptr;
    const ScriptValue* cell = read->ElementCell();
    if (!cell) cell = read->FindMapSlot(kElementStoreSlot);
    return cell && cell->Kind() == VALUE_OBJECT ? cell->obj : nullptr;
}
// A name made only of decimal digits (the empty name too when emptyIsZero) as an index; one past
// 4,294,967,295 gives that number.
bool JS_ParseIndex(const char* name, bool emptyIsZero, uint32_t& index);

// Arguments objects: the get-own-property hook (digit names below the count read elements, the
// empty name is index 0) and their branch of [[Put]].
void JS_ArgumentsGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name);
void JS_ArgumentsPut(TNObjectBase* object, const ScriptValue& value, const char* name);

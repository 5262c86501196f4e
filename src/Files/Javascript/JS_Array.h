// Array objects: an ordinary object of class "Array" whose elements live in an element store (slot
// 1, a slot array whose slotCount is the length; unset slots are holes), a shared "length" accessor,
// their own get-own-property and define-own-property hooks, the constructor with Array.isArray, and
// Array.prototype's methods. Elements are stored enumerable, configurable and writable.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Object.h"
#include "Files/Javascript/JS_Builtins.h"

// The most slots a store may have: larger lengths and indices raise the RangeError "NoMessage".
inline constexpr uint32_t kJSMaxElements = 1u << 26;

// A new empty Array whose store has room for capacity elements.
TNObjectBase* JS_NewArray(ScriptValue& result, int32_t capacity);
// Element index := a copy of value (flags 7), growing the store by half (or to the index) and
// filling a gap with undefined. False after the RangeError for an index past the limit.
bool JS_ElementStoreSet(TNObjectBase* store, uint32_t index, const ScriptValue& value);
// An element when the object is an Array and the key an integral real from 0 to 2^32 - 1 (1);
// otherwise the property named by the key's text, flags 0 (0).
int JS_ArraySetByValue(const ScriptValue& object, const ScriptValue& key, const ScriptValue& value);
// A digit name (the empty one too) sets an element; another name goes to the define hook.
void JS_ArraySetByName(TNObjectBase* object, const ScriptValue& value, const char* name);
// Reads an element (holes read as unset, indices past the length as undefined) or a named
// property; false when the value is no object, or a named property is absent.
bool JS_ArrayGetByValue(const ScriptValue& object, const ScriptValue& key, ScriptValue& result);
// object[key] from the interpreter for a number key on an Array: a read answers elements and
// indices past the length itself (false for a hole or an accessor, which take the name path); a
// write is [[Put]] under the index name, an element that can be written stored at once. False for
// other objects and keys.
bool JS_ArrayGetElement(TNObjectBase* object, const ScriptValue& key, ScriptValue& out);
bool JS_ArrayPutElement(TNObjectBase* object, const ScriptValue& key, const ScriptValue& value);
void JS_ArrayGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name);
int JS_ArrayDefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                              bool throwFlag);
// The Array behind a value, and the store of an Array (null for anything else).
TNObjectBase* JS_ArrayOf(const ScriptValue& value);
TNObjectBase* JS_ArrayStore(TNObjectBase* object);
bool JS_IsArray(const TNObjectBase* object);
// The Array this of a store method, or null after the TypeError "NoMessage".
TNObjectBase* JS_ThisArray(CInstance* self);

JS_BUILTIN(JS_ArrayLengthGet);
JS_BUILTIN(JS_ArrayLengthSet);
JS_BUILTIN(F_Array);
JS_BUILTIN(F_Array_isArray);

// Array.prototype: the generic methods (through [[Get]], [[Put]] and [[Delete]] on any object)...
JS_BUILTIN(F_ArrayProto_toString);
JS_BUILTIN(F_ArrayProto_toLocaleString);
JS_BUILTIN(F_ArrayProto_concat);
JS_BUILTIN(F_ArrayProto_join);
JS_BUILTIN(F_ArrayProto_pop);
JS_BUILTIN(F_ArrayProto_push);
JS_BUILTIN(F_ArrayProto_reverse);
JS_BUILTIN(F_ArrayProto_shift);
JS_BUILTIN(F_ArrayProto_slice);
JS_BUILTIN(F_ArrayProto_splice);
// ...and the store methods, on an Array's element store (another this: the TypeError "NoMessage").
JS_BUILTIN(F_ArrayProto_sort);
JS_BUILTIN(F_ArrayProto_unshift);
JS_BUILTIN(F_ArrayProto_indexOf);
JS_BUILTIN(F_ArrayProto_lastIndexOf);
JS_BUILTIN(F_ArrayProto_every);
JS_BUILTIN(F_ArrayProto_some);
JS_BUILTIN(F_ArrayProto_forEach);
JS_BUILTIN(F_ArrayProto_map);
JS_BUILTIN(F_ArrayProto_filter);
JS_BUILTIN(F_ArrayProto_reduce);
JS_BUILTIN(F_ArrayProto_reduceRight);

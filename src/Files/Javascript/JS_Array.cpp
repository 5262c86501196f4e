/*
 * Creates Array objects and carries elements between scripts and the store that holds them. Names
 * arrive through the two property hooks, keys through the by-value calls, and number keys from the
 * interpreter through a shorter path that falls back to the general [[Put]] when an element is not
 * simply writable. Element writes past the end share one routine, which grows the store and keeps
 * its slotCount equal to the length, while the capacity may be larger. JS_InitArray has to run
 * before Arrays are made, since they take their prototype from the runtime.
 */
#include "Files/Javascript/JS_Array.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_ElementStore.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_Shape.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr const char* kArrayClassName = "Array";

constexpr double kLargestLength = 4294967295.0;

// A digit name (the empty name counts as 0) and its value; false for any other name.
bool DigitName(const char* name, double& index) {
    // Summing in a double means a long name cannot wrap round to a small index; it only loses
    // precision, and the range tests of the callers then sort it out. "42" goes 0, 4, 42.
    index = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        index = index * 10 + (*c - '0');
    }
    return true;
}

// A real holding a non-negative integer that 32 bits hold.
bool ElementIndex(const ScriptValue& key, uint32_t& index) {
    // Written as a negated comparison so that NaN is refused too. The range has to be settled
    // before the cast below, which is undefined for a real that does not fit.
    if (key.Kind() != VALUE_REAL || !(key.real >= 0) || key.real > kLargestLength) return false;
    index = static_cast<uint32_t>(key.real);
    // The cast drops a fraction, so comparing back refuses it: 2.5 becomes 2, which differs from
    // 2.5.
    return index == key.real;
}

// True means that the RangeError is already raised and the caller must stop. A length equal to the
// limit, 67108864, is still accepted.
bool RefuseLength(uint64_t length) {
    if (length <= kJSMaxElements) return false;
    JS_ThrowRangeError("NoMessage");
    return true;
}

void SetSlotObject(TNObjectBase* object, int slot, TNObjectBase* value) {
    ScriptValue* cell = object->GetSlot(slot);
    *cell = MakeObjectValue(value);
    cell->flags = 0;
}

// The length accessor every Array shares.
TNObjectBase* LengthAccessor() {
    JSRuntime& runtime = JS_Runtime();
    // Made on first use and kept in the runtime. One pair can serve all Arrays because the getter
    // and the setter find their Array through self.
    if (!runtime.arrayLengthAccessor)
        runtime.arrayLengthAccessor = JS_CreateNativeAccessor(JS_ArrayLengthGet, JS_ArrayLengthSet);
    return runtime.arrayLengthAccessor;
}

struct Method {
    const char* name;
    TRoutine native;
    int length;
};
constexpr Method kMethods[] = {
    {"toString", F_ArrayProto_toString, 0},       {"toLocaleString", F_ArrayProto_toLocaleString, 0},
    {"concat", F_ArrayProto_concat, 1},           {"join", F_ArrayProto_join, 0},
    {"pop", F_ArrayProto_pop, 0},                 {"push", F_ArrayProto_push, 1},
    {"reverse", F_ArrayProto_reverse, 0},         {"shift", F_ArrayProto_shift, 0},
    {"slice", F_ArrayProto_slice, 2},             {"sort", F_ArrayProto_sort, 1},
    {"splice", F_ArrayProto_splice, 2},           {"unshift", F_ArrayProto_unshift, 1},
    {"indexOf", F_ArrayProto_indexOf, 1},         {"lastIndexOf", F_ArrayProto_lastIndexOf, 1},
    {"every", F_ArrayProto_every, 1},             {"some", F_ArrayProto_some, 1},
    {"forEach", F_ArrayProto_forEach, 1},         {"map", F_ArrayProto_map, 1},
    {"filter", F_ArrayProto_filter, 1},           {"reduce", F_ArrayProto_reduce, 1},
    {"reduceRight", F_ArrayProto_reduceRight, 1},
};
static_assert(std::size(kMethods) == 21);
} // namespace

bool JS_IsArray(const TNObjectBase* object) {
    const char* name = object ? object->className : nullptr;
    // The runtime's Arrays carry its own class text: the comparison of the texts is for the rest.
    return name && (name == kArrayClassName || (name[0] == 'A' && std::strcmp(name, kArrayClassName) == 0));
}

TNObjectBase* JS_ArrayOf(const ScriptValue& value) {
    return value.Kind() == VALUE_OBJECT && JS_IsArray(value.obj) ? value.obj : nullptr;
}

TNObjectBase* JS_ArrayStore(TNObjectBase* object) {
    return JS_IsArray(object) ? JS_ElementStore(object) : nullptr;
}

TNObjectBase* JS_NewArray(ScriptValue& result, int32_t capacity) {
    TNObjectBase* array = JS_NewStandardObject(result);
    const GCRootScope root(array);
    array->prototype = JS_Runtime().arrayPrototype;
    array->className = kArrayClassName;
    array->getOwnPropertyHook = JS_ArrayGetOwnProperty;
    array->defineOwnPropertyHook = JS_ArrayDefineOwnProperty;
    TNObjectBase* length = LengthAccessor();
    JSShapeTable& shapes = JS_Shapes();
    // The cells come in the order asked for: the "length" property, then the prototype slot, then
    // the element store slot. The indices 0, 1 and 2 below depend on that order.
    ScriptValue* cells =
        JSShape_Give(JSShape_Of(shapes.array, array, {"length"}, {kPrototypeSlot, kElementStoreSlot}), array);
    JS_PlaceNew(cells[0], MakeObjectValue(length), kJSHidden);
    ScriptValue made;
    TNObjectBase* constructorHolder = JS_NewStandardObject(made);
    // The holder goes into the array first and then gets its "constructor" property, which leads
    // back to the same array.
    JS_PlaceNew(cells[1], made, 0);
    JS_PlaceNew(*JSShape_Give(JSShape_Of(shapes.constructorLink, constructorHolder, {"constructor"}), constructorHolder),
                MakeObjectValue(array), kJSHidden);
    TNObjectBase* store = TNObjectBase_Alloc(capacity, VALUE_UNSET, capacity > 0);
    // Other code here indexes slots directly, so a buffer is requested when the allocation left
    // none.
    if (!store->slots) store->ResizeSlots(capacity);
    // The capacity is only room: an Array made with capacity 10 starts with length 0, and a caller
    // that wants a length sets it afterwards.
    store->slotCount = 0;
    JS_PlaceNew(cells[2], MakeObjectValue(store), 0);
    array->KeepElementCell(&cells[2]);
    return array;
}

namespace {
// JS_ElementStoreSet, inline for the element writes of this file.
[[gnu::always_inline]] inline bool StoreElement(TNObjectBase* store, uint32_t index, const ScriptValue& value) {
    // Checked before the narrowing to int32_t. The last index allowed is one below the limit,
    // which makes a store of exactly the largest length.
    if (index >= kJSMaxElements) {
        JS_ThrowRangeError("NoMessage");
        return false;
    }
    // Nothing here runs a script or collects (a collection runs only between steps), so the store
    // needs no root while it grows.
    const auto at = static_cast<int32_t>(index);
    if (at >= store->slotCapacity) {
        // Growing by half keeps repeated appends cheap, and the next line covers what half does
        // not reach: capacity 8 becomes 12 for index 8 but 101 for index 100, and capacity 1
        // becomes 2 for index 1. The product cannot overflow, since the capacity is at most the
        // index here and the index is below 2^26.
        int32_t capacity = store->slotCapacity * 3 / 2;
        if (at >= capacity) capacity = at + 1;
        store->ResizeSlots(capacity);
    }
    if (at >= store->slotCount) {
        // Only the gap is filled: writing index 5 at length 2 makes slots 2, 3 and 4 undefined and
        // the length 6. Holes below the old length stay holes.
        for (int32_t i = store->slotCount; i < at; ++i)
            if (store->slots[i].Kind() == VALUE_UNSET) store->slots[i] = MakeUndefined();
        store->slotCount = at + 1;
    }
    JS_PlaceOver(store->slots[at], value);
    return true;
}
} // namespace

bool JS_ElementStoreSet(TNObjectBase* store, uint32_t index, const ScriptValue& value) {
    return StoreElement(store, index, value);
}

int JS_ArraySetByValue(const ScriptValue& object, const ScriptValue& key, const ScriptValue& value) {
    if (object.Kind() != VALUE_OBJECT || !object.obj) return 0;
    uint32_t index = 0;
    // On an Array, a key such as 2.5 or one above 2^32 - 1 fails this test and becomes an ordinary
    // property named by its text.
    if (JS_IsArray(object.obj) && ElementIndex(key, index)) {
        TNObjectBase* store = JS_ElementStore(object.obj);
        // 0 also comes back when the store refused the index, so it does not by itself mean that a
        // property was written.
        return store && JS_ElementStoreSet(store, index, value) ? 1 : 0;
    }
    ScopedValue name;
    if (JS_ToString(*name, key) != 0) return 0;
    const GCRootScope root(object.obj);
    ScriptValue* cell = object.obj->FindOrAddProperty(Value_GetStringText(*name));
    if (!cell) return 0;
    AssignValue(*cell, value);
    cell->flags = 0;
    return 0;
}

void JS_ArraySetByName(TNObjectBase* object, const ScriptValue& value, const char* name) {
    double index = 0;
    if (DigitName(name, index)) {
        // Going through a real applies the same range rule as for keys: a digit name above 2^32 -
        // 1 ends up as a named property, not an element.
        JS_ArraySetByValue(MakeObjectValue(object), MakeReal(index), value);
        return;
    }
    JS_DefaultDefineOwnProperty(object, name, value, false);
}

bool JS_ArrayGetByValue(const ScriptValue& object, const ScriptValue& key, ScriptValue& result) {
    if (object.Kind() != VALUE_OBJECT || !object.obj) return false;
    if (!JS_IsArray(object.obj)) {
        ScopedValue name;
        if (JS_ToString(*name, key) != 0) return false;
        // Only the object itself is searched; its prototypes are not walked here.
        const int32_t slot = Variable_FindSlot(object.obj, Value_GetStringText(*name));
        const ScriptValue* cell = slot >= 0 ? object.obj->FindMapSlot(slot) : nullptr;
        if (!cell || cell->Kind() == VALUE_UNSET) return false;
        CopyValue(result, *cell);
        return true;
    }
    if (key.Kind() == VALUE_UNDEFINED) {
        result = MakeUndefined();
        return true;
    }
    const double index = key.Kind() == VALUE_REAL ? std::trunc(key.real) : GetArgInt32(&key, 0);
    const TNObjectBase* store = JS_ElementStore(object.obj);
    // The test runs on the double, before the cast: -1 and NaN fail it and read as undefined,
    // while 1.9 was truncated and reads element 1. A hole passes and is copied as unset.
    if (store && index >= 0 && index < store->slotCount)
        CopyValue(result, store->slots[static_cast<int32_t>(index)]);
    else
        result = MakeUndefined();
    return true;
}

namespace {
// A number key that names an element of an Array's store (the one it keeps, for the runtime's own).
[[gnu::always_inline]] inline TNObjectBase* KeyedStore(TNObjectBase* object, const ScriptValue& key, uint32_t& index) {
    TNObjectBase* store = JS_ArrayStore(object);
    if (!store) return nullptr;
    switch (key.Kind()) {
    case VALUE_REAL:
        return ElementIndex(key, index) ? store : nullptr;
    case VALUE_INT32:
    case VALUE_INT64: {
        const int64_t n = key.Kind() == VALUE_INT32 ? key.i32 : key.i64;
        // Compared in 64 bits before narrowing, so that -1 or 2^32 cannot turn into a valid index.
        if (n < 0 || n > UINT32_MAX) return nullptr;
        index = static_cast<uint32_t>(n);
        return store;
    }
    default:
        return nullptr;
    }
}

// The element's digit name.
void IndexName(uint32_t index, char (&name)[16]) {
    *std::to_chars(name, name + sizeof name - 1, index).ptr = '\0';
}

// A write past the length that [[Put]] would store as the element: the Array takes new properties
// and no object along its chain can hold the name (it was never used as a property name, and no
// prototype answers names through a hook of its own).
[[gnu::always_inline]] inline bool AppendsFreely(const TNObjectBase* object, uint32_t index) {
    if (!object->IsExtensible()) return false;
    if (Variable_IndexNameCount() > 0) { // the name is written out only when some name is a number
        char name[16];
        IndexName(index, name);
        if (Variable_FindSlot(nullptr, name) >= 0) return false;
    }
    // An object with its own lookup hook, such as another Array used as a prototype, may answer a
    // digit name that no table of names knows about.
    for (const TNObjectBase* p = object->prototype; p; p = p->prototype)
        if (p->getOwnPropertyHook && p->getOwnPropertyHook != JS_DefaultGetOwnProperty) return false;
    return true;
}
} // namespace

bool JS_ArrayGetElement(TNObjectBase* object, const ScriptValue& key, ScriptValue& out) {
    uint32_t index = 0;
    const TNObjectBase* store = KeyedStore(object, key, index);
    return store && ElementStore_Read(*store, index, out);
}

bool JS_ArrayPutElement(TNObjectBase* object, const ScriptValue& key, const ScriptValue& value) {
    uint32_t index = 0;
    TNObjectBase* store = KeyedStore(object, key, index);
    if (!store) return false;
    if (index < static_cast<uint32_t>(store->slotCount)) {
        ScriptValue& element = store->slots[index];
        // A hole, an accessor or a read-only element fails this test and goes to the full [[Put]]
        // below, which applies the rules for those cases.
        if (ElementStore_IsPlain(element) && (element.flags & kJSWritable)) {
            JS_PlaceOver(element, value);
            return true;
        }
    } else if (AppendsFreely(object, index)) {
        // The result is dropped on purpose: true tells the caller that the write has been dealt
        // with, also when it ended in the RangeError.
        StoreElement(store, index, value);
        return true;
    }
    // Sixteen characters hold the ten digits of 4294967295 and the terminator.
    char name[16];
    IndexName(index, name);
    JS_Put(object, value, name, false);
    return true;
}

void JS_ArrayGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    double index = 0;
    if (DigitName(name, index)) {
        *out = MakeKind(VALUE_UNSET);
        // A digit name does not reach the default lookup: a hole comes out unset, an index past
        // the length undefined.
        JS_ArrayGetByValue(MakeObjectValue(object), MakeReal(index), *out);
        return;
    }
    JS_DefaultGetOwnProperty(object, out, name);
}

int JS_ArrayDefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                              bool throwFlag) {
    double index = 0;
    if (!DigitName(name, index)) return JS_DefaultDefineOwnProperty(object, name, descriptor, throwFlag);
    JS_ArraySetByValue(MakeObjectValue(object), MakeReal(index), descriptor);
    // Says only that the name was handled as an element; a refused index shows through the raised
    // RangeError, not through this value.
    return 1;
}

JS_BUILTIN(JS_ArrayLengthGet) {
    const TNObjectBase* store = JS_ArrayStore(Instance_SelfObject(self));
    result = MakeReal(store ? store->slotCount : 0);
}

JS_BUILTIN(JS_ArrayLengthSet) {
    const uint32_t length = GetArgUInt32(args, 0);
    TNObjectBase* store = JS_ArrayStore(Instance_SelfObject(self));
    // The limit is tested while the length is still unsigned, so the cast below cannot give a
    // negative count.
    if (!store || RefuseLength(length)) return;
    const auto wanted = static_cast<int32_t>(length);
    const int32_t capacity = store->slotCapacity;
    // The capacity becomes exactly the new length, so shortening cuts the store: from length 5 to
    // 3, elements 3 and 4 are gone, and the next append has to grow it again.
    if (wanted != capacity) store->ResizeSlots(wanted);
    for (int32_t i = capacity; i < wanted; ++i)
        store->slots[i] = MakeUndefined();
    store->slotCount = wanted;
}

JS_BUILTIN(F_Array) {
    // One number is a length, anything else is a list of elements: Array(3) has length 3, while
    // Array("3") and Array(3, 4) hold their arguments.
    if (argc == 1 && (args[0].Kind() == VALUE_REAL || args[0].Kind() == VALUE_INT32 ||
                      args[0].Kind() == VALUE_INT64)) {
        const double length = args[0].Kind() == VALUE_REAL ? args[0].real : static_cast<double>(GetArgInt64(args, 0));
        // NaN, negative numbers, fractions and lengths above 2^32 - 1 are refused here, before the
        // casts; the store's own lower limit comes next.
        if (!(length >= 0) || length > kLargestLength || length != std::trunc(length)) {
            JS_ThrowRangeError("NoMessage");
            return;
        }
        if (RefuseLength(static_cast<uint64_t>(length))) return;
        const auto count = static_cast<int32_t>(length);
        JS_NewArray(result, count);
        // Only the count is raised, the slots stay unset, so the new Array consists of holes.
        JS_ElementStore(result.obj)->slotCount = count;
        return;
    }
    TNObjectBase* array = JS_NewArray(result, argc);
    const GCRootScope root(array);
    TNObjectBase* store = JS_ElementStore(array);
    for (int i = 0; i < argc; ++i)
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), args[i]);
}

JS_BUILTIN(F_Array_isArray) {
    result = MakeBool(argc > 0 && JS_ArrayOf(args[0]) != nullptr);
}

void JS_InitArray() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    // This text differs from "Array", so JS_IsArray is false for the prototype and the element
    // paths leave it alone.
    prototype->className = "[[Array]]";
    JS_Runtime().arrayPrototype = prototype;
    for (const Method& method : kMethods)
        prototype->AddObject(method.name, JS_CreateBuiltinFunction(method.native, method.length, false), kJSHidden);
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_Array, 0, false);
    // The same routine serves both forms, so "new Array(3)" and "Array(3)" build the same thing.
    constructor->constructHook = F_Array;
    constructor->AddObject("isArray", JS_CreateBuiltinFunction(F_Array_isArray, 0, false), 0);
    prototype->AddObject("constructor", constructor, 0);
    SetSlotObject(constructor, kPrototypeSlot, prototype);
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Array", constructor, 0);
}

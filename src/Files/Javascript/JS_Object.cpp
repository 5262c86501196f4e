/*
 * Reads, writes, defines and deletes named properties on script objects, each public operation
 * choosing between the hook found along the prototype chain and a default that works on the
 * variable map. A put first asks whether the object can take the value, then calls a setter, hands
 * the value to the Array or Arguments code, or goes on to the define step. The lookups of one
 * operation share a single name slot, so the name table is not searched again for each link of the
 * chain. Array and Arguments elements live in a separate store, which the define and delete
 * defaults check before the map.
 */
#include "Files/Javascript/JS_Object.h"

#include <cstring>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Starts at the object itself, so a hook set on it wins over one set on its prototype. Taking the
// field as a member pointer lets the get, define and delete lookups share this walk. A null
// object, or a chain where the field is null throughout, gives null, and the callers pick their
// own fallback.
template <typename Hook>
Hook FindHook(const TNObjectBase* object, Hook TNObjectBase::*field) {
    for (; object; object = object->prototype)
        if (Hook hook = object->*field) return hook;
    return nullptr;
}

// A name's slot, found once for the whole operation: -1 for a name never seen, which no object
// holds.
class NameSlot {
public:
    // Keeps the pointer and not a copy, so the text must outlive the operation.
    explicit NameSlot(const char* name) : name_(name) {}
    const char* Name() const { return name_; }
    int32_t Get() {
        // The slot found first is kept for good, even when it is -1 and the name is added later in
        // the same operation. That is why DefaultDefine asks the name table again before it
        // writes.
        if (slot_ == kUnknown) slot_ = Variable_FindSlot(nullptr, name_);
        return slot_;
    }

private:
    // Differs from -1 so that a name missing from the table is remembered as missing too, and not
    // searched for at each link.
    static constexpr int32_t kUnknown = -2;
    const char* name_;
    int32_t slot_ = kUnknown;
};

// The default representation: a set cell of the variable map.
const ScriptValue* MapCell(const TNObjectBase* object, int32_t slot) {
    // A negative slot must stop here, since it stands for a name without a slot and is no position
    // in the map.
    if (!object->map || slot < 0) return nullptr;
    const ScriptValue* cell = object->FindMapSlot(slot);
    return cell && cell->Kind() != VALUE_UNSET ? cell : nullptr;
}

// Reads one link of the chain only; Property does the walking. The hook is searched from this link
// upwards, so an object without a hook of its own is read by its prototype's hook, but with itself
// as the object.
void Own(TNObjectBase* object, ScriptValue* out, NameSlot& name) {
    const ObjectGetOwnPropertyHook hook = FindHook(object, &TNObjectBase::getOwnPropertyHook);
    // Comparing with the default hook allows its work to be done inline with the shared slot. A
    // change to JS_DefaultGetOwnProperty has to be made here as well.
    if (hook == JS_DefaultGetOwnProperty) { // most objects: straight to the slot
        const ScriptValue* cell = MapCell(object, name.Get());
        if (cell)
            CopyValue(*out, *cell);
        else
            *out = MakeKind(VALUE_UNSET);
        return;
    }
    *out = MakeKind(VALUE_UNSET);
    // The value is already unset at this point, so having no hook reads the same as having no such
    // property.
    if (hook) hook(object, out, name.Name());
}

void Property(TNObjectBase* object, ScriptValue* out, NameSlot& name) {
    for (TNObjectBase* o = object; o; o = o->prototype) {
        Own(o, out, name);
        // Only the unset kind lets the walk go on. The value overwritten by the next link is
        // therefore an unset one, which holds nothing to release.
        if (out->Kind() != VALUE_UNSET) return;
    }
}

// Wider than the unset test in Property: an own undefined value ends a lookup there, yet counts as
// missing for CanPut and DefaultDefine.
bool Absent(const ScriptValue& value) {
    return value.Kind() == VALUE_UNSET || value.Kind() == VALUE_UNDEFINED;
}

// Throws nothing itself. A caller that passed true has to look for 2 and raise the TypeError.
int Reject(bool throwFlag) {
    return throwFlag ? 2 : 0;
}

// An accessor half is the same when both are absent or both the same function object.
bool SameHalf(TNObjectBase* a, TNObjectBase* b, int half) {
    return JS_AccessorHalf(a, half) == JS_AccessorHalf(b, half);
}

// Writes a descriptor into the object's slot for the name (added when the name is new), its
// references added, with the flags given.
void Store(TNObjectBase* object, int32_t slot, const ScriptValue& descriptor, uint32_t flags) {
    ScriptValue* cell = object->GetSlot(slot);
    AssignValue(*cell, descriptor);
    // Written after the assignment, so the flags passed in hold whatever the descriptor carried.
    cell->flags = flags;
}

bool IsClass(const TNObjectBase* object, const char* name) {
    return object->className && std::strcmp(object->className, name) == 0;
}

// An index inside the store of an Array or Arguments object names an element, which a definition
// writes in place (seal and freeze give elements their new flags this way); null for other names.
ScriptValue* ElementCell(TNObjectBase* object, const char* name) {
    uint32_t index = 0;
    // The class is tested first, so on an ordinary object the name "3" stays a plain map property.
    // On an Array with 5 store slots "3" gives the fourth cell, while "5" and "length" give null
    // and fall back to the map.
    if (!(IsClass(object, "Array") || IsClass(object, "Arguments")) || !JS_ParseIndex(name, false, index))
        return nullptr;
    TNObjectBase* store = JS_ElementStore(object);
    return store && index < static_cast<uint32_t>(store->slotCount) ? store->GetSlot(static_cast<int>(index))
                                                                     : nullptr;
}

// Returns false with nothing written when the name is no element, which tells DefaultDefine to use
// the variable map.
bool StoreElement(TNObjectBase* object, const char* name, const ScriptValue& descriptor, uint32_t flags) {
    ScriptValue* cell = ElementCell(object, name);
    if (!cell) return false;
    AssignValue(*cell, descriptor);
    cell->flags = flags;
    return true;
}
} // namespace

void JS_GetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    NameSlot slot(name);
    Own(object, out, slot);
}

void JS_DefaultGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    const ScriptValue* cell = object->map ? MapCell(object, Variable_FindSlot(object, name)) : nullptr;
    if (cell)
        CopyValue(*out, *cell);
    else
        *out = MakeKind(VALUE_UNSET);
}

// The value is set to unset before the walk, so a null object, for which the loop does not run,
// also reads as unset.
void JS_GetProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    NameSlot slot(name);
    *out = MakeKind(VALUE_UNSET);
    Property(object, out, slot);
}

void JS_Get(TNObjectBase* object, ScriptValue* out, const char* name) {
    JS_GetProperty(object, out, name);
    if (!JS_IsAccessorPair(*out)) return;
    // The pair is put aside because the same out value then receives the getter's result. It is
    // reset to undefined first, so the pair itself is not what the getter call starts from.
    const ScriptValue pair = *out;
    *out = MakeUndefined();
    JS_CallGetter(object, *out, pair);
}

namespace {
int DefaultDefine(TNObjectBase* object, NameSlot& slot, const ScriptValue& descriptor, bool throwFlag);

// [[CanPut]] with the name's slot found once for the whole put.
bool CanPut(TNObjectBase* object, NameSlot& slot) {
    ScopedValue own;
    Own(object, &*own, slot);
    // An own accessor is decided by its setter alone: without one the put is refused, whatever the
    // flags or the extensible bit say.
    if (JS_IsAccessorPair(*own)) return JS_AccessorHalf(own->obj, 1) != nullptr;
    if (!Absent(*own)) return (own->flags & kJSWritable) != 0;
    if (!object->prototype) return object->IsExtensible();
    ScopedValue inherited;
    *inherited = MakeKind(VALUE_UNSET);
    // The search starts at the object again, not at its prototype. An own undefined value is thus
    // found first and leaves the answer to the extensible bit.
    Property(object, &*inherited, slot);
    if (Absent(*inherited) || JS_IsAccessorPair(*inherited)) return object->IsExtensible();
    // An inherited read-only value blocks the put although the object has no such property:
    // inherited flags 3 (enumerable, configurable) & 4 give 0, so the answer is false.
    return (inherited->flags & kJSWritable) != 0;
}

// [[DefineOwnProperty]] through the object's hook, the slot shared with the caller's lookups.
int Define(TNObjectBase* object, NameSlot& slot, const ScriptValue& descriptor, bool throwFlag) {
    const ObjectDefineOwnPropertyHook hook = FindHook(object, &TNObjectBase::defineOwnPropertyHook);
    // The default is called directly to pass on the slot already found; another hook only gets the
    // name and looks it up for itself.
    if (!hook || hook == JS_DefaultDefineOwnProperty) return DefaultDefine(object, slot, descriptor, throwFlag);
    return hook(object, slot.Name(), descriptor, throwFlag);
}
} // namespace

bool JS_CanPut(TNObjectBase* object, const char* name) {
    NameSlot slot(name);
    return CanPut(object, slot);
}

void JS_Put(TNObjectBase* object, const ScriptValue& value, const char* name, bool throwFlag) {
    NameSlot slot(name);
    if (!CanPut(object, slot)) {
        if (throwFlag) JS_ThrowTypeError("NoMessage");
        return;
    }
    ScopedValue own;
    Own(object, &*own, slot);
    ScriptValue descriptor = value;
    // An own accessor takes the same path as a missing property, since Property meets it first and
    // its setter is then called with the object the put started on.
    if (own->Kind() == VALUE_UNSET || JS_IsAccessorPair(*own)) {
        ScopedValue found;
        *found = MakeKind(VALUE_UNSET);
        Property(object, &*found, slot);
        if (JS_IsAccessorPair(*found)) {
            JS_CallSetter(object, value, *found);
            return;
        }
        descriptor.flags = kJSAllAttributes;
    } else {
        // Flags come from the cell and not from the incoming value, so assigning to a hidden
        // method (flags 6) leaves it non-enumerable.
        descriptor.flags = own->flags;
        if (IsClass(object, "Array")) {
            JS_ArraySetByName(object, descriptor, name);
            return;
        }
        if (IsClass(object, "Arguments")) {
            JS_ArgumentsPut(object, descriptor, name);
            return;
        }
    }
    Define(object, slot, descriptor, throwFlag);
}

int JS_DefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                         bool throwFlag) {
    NameSlot slot(name);
    return Define(object, slot, descriptor, throwFlag);
}

int JS_DefineOwnPropertyByString(TNObjectBase* object, const ScriptValue& name, const ScriptValue& descriptor,
                                 bool throwFlag) {
    // A name value without text is treated as the empty name.
    const char* text = Value_GetStringText(name);
    return JS_DefineOwnProperty(object, text ? text : "", descriptor, throwFlag);
}

namespace {
// [[DefineOwnProperty]] of an ordinary object, the name's slot found once for the whole operation.
int DefaultDefine(TNObjectBase* object, NameSlot& slot, const ScriptValue& descriptor, bool throwFlag) {
    const char* name = slot.Name();
    const GCRootScope root(object);
    ScopedValue current;
    Own(object, &*current, slot);
    // An own undefined value is handled as a new property here: it needs the extensible bit and
    // skips the checks on the old flags below. Restrict in the Object functions depends on this
    // order.
    if (Absent(*current)) {
        if (!object->IsExtensible()) return Reject(throwFlag);
        // Elements are tried first; otherwise a digit name inside the store would get a second
        // home in the map.
        if (StoreElement(object, name, descriptor, descriptor.flags)) return 1;
        Store(object, Variable_FindOrAddSlot(object, name), descriptor, descriptor.flags);
        return 1;
    }
    if (JS_IsGenericDescriptor(descriptor)) return 1;
    // Repeating a definition succeeds even on a fixed property, because this test comes before the
    // refusals.
    if (JS_SameValue(*current, descriptor) && current->flags == descriptor.flags) return 1;
    const bool configurable = (current->flags & kJSConfigurable) != 0;
    if (!configurable) {
        // Configurable cannot be regained: current flags 4 with a descriptor of 6 is refused.
        if (descriptor.flags & kJSConfigurable) return Reject(throwFlag);
        if ((descriptor.flags & kJSEnumerable) && !(current->flags & kJSEnumerable)) return Reject(throwFlag);
    }
    uint32_t flags = descriptor.flags;
    const bool currentData = JS_IsDataDescriptor(*current);
    const bool newData = JS_IsDataDescriptor(descriptor);
    if (currentData != newData) {
        if (!configurable) return Reject(throwFlag);
        // When data becomes an accessor or the reverse, enumerable and configurable survive only
        // if the old property had them too, while other bits come from the descriptor. Old flags 2
        // and new flags 7 give 7 & (2 | ~3) = 6.
        flags &= current->flags | ~uint32_t{kJSEnumerable | kJSConfigurable};
    } else if (currentData) {
        // A non-configurable property that is still writable passes, so its value may change and
        // its writable bit may be dropped. Once both bits are gone, neither can be undone.
        if (!configurable && !(current->flags & kJSWritable)) {
            if (descriptor.flags & kJSWritable) return Reject(throwFlag);
            if (!JS_SameValue(*current, descriptor)) return Reject(throwFlag);
        }
    } else if (!configurable &&
               (!SameHalf(current->obj, descriptor.obj, 0) || !SameHalf(current->obj, descriptor.obj, 1))) {
        return Reject(throwFlag); // a fixed accessor takes no other getter or setter
    }
    if (StoreElement(object, name, descriptor, flags)) return 1;
    // Looked up afresh, as a hook may have supplied the current value for a name that has no slot
    // in the table.
    const int32_t own = Variable_FindSlot(object, name);
    if (own < 0)
        object->AddValue(name, descriptor, flags);
    else
        Store(object, own, descriptor, flags);
    return 1;
}
} // namespace

int JS_DefaultDefineOwnProperty(TNObjectBase* object, const char* name, const ScriptValue& descriptor,
                                bool throwFlag) {
    NameSlot slot(name);
    return DefaultDefine(object, slot, descriptor, throwFlag);
}

void JS_Delete(TNObjectBase* object, ScriptValue* out, const char* name, bool throwFlag) {
    const ObjectDeleteHook hook = FindHook(object, &TNObjectBase::deleteHook);
    (hook ? hook : JS_DefaultDelete)(object, out, name, throwFlag);
}

void JS_DefaultDelete(TNObjectBase* object, ScriptValue* out, const char* name, bool throwFlag) {
    uint32_t index = 0;
    if ((IsClass(object, "Array") || IsClass(object, "Arguments")) && JS_ParseIndex(name, false, index)) {
        TNObjectBase* store = JS_ElementStore(object);
        const bool inside = store && index < static_cast<uint32_t>(store->slotCount);
        if (inside) ClearValue(*store->GetSlot(static_cast<int>(index)));
        *out = MakeBool(inside);
        return;
    }
    // Only the object's own map is looked at, so deleting an inherited name reports true and
    // leaves the prototype as it was.
    const int32_t slot = Variable_FindSlot(object, name);
    ScriptValue* cell = slot >= 0 ? object->FindMapSlot(slot) : nullptr;
    if (!cell || cell->Kind() == VALUE_UNSET) {
        *out = MakeBool(true);
        return;
    }
    if (!(cell->flags & kJSConfigurable)) {
        if (throwFlag)
            JS_ThrowTypeError("Trying to delete a non-configurable variable in a strict mode script.");
        *out = MakeBool(false);
        return;
    }
    // The cell stays in the map and is marked unset, the kind MapCell and the walk in Property
    // take as absent. A later definition of the name fills the same slot again.
    ClearValue(*cell);
    *cell = MakeKind(VALUE_UNSET);
    *out = MakeBool(true);
}

bool JS_SameValue(const ScriptValue& x, const ScriptValue& y) {
    const ValueKind kind = x.Kind();
    // Kinds are compared before values, so an int32 5 and a real 5.0 are not the same.
    // DefaultDefine relies on this when it decides whether a fixed value would change.
    if (kind != y.Kind()) return false;
    switch (kind) {
    case VALUE_REAL:
        return x.real == y.real;
    case VALUE_INT32:
        return x.i32 == y.i32;
    case VALUE_INT64:
        return x.i64 == y.i64;
    case VALUE_STRING: {
        const char* a = Value_GetStringText(x);
        const char* b = Value_GetStringText(y);
        return std::strcmp(a ? a : "", b ? b : "") == 0;
    }
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_OBJECT:
        return x.obj == y.obj;
    case VALUE_BOOL:
        return (x.real != 0) == (y.real != 0);
    default:
        return false;
    }
}

bool JS_IsAccessorPair(const ScriptValue& value) {
    return value.Kind() == VALUE_OBJECT && value.obj && value.obj->objectKind == TNObjectBase::kKindAccessor;
}

bool JS_IsDataDescriptor(const ScriptValue& descriptor) {
    return descriptor.Kind() != VALUE_UNSET && !JS_IsAccessorPair(descriptor);
}

bool JS_IsGenericDescriptor(const ScriptValue& descriptor) {
    return descriptor.Kind() == VALUE_UNSET;
}

TNObjectBase* JS_NewAccessorPair() {
    TNObjectBase* pair = TNObjectBase_Alloc(2, VALUE_UNSET, true);
    pair->objectKind = TNObjectBase::kKindAccessor;
    return pair;
}

CScriptRef* JS_AccessorHalf(TNObjectBase* pair, int half) {
    if (!pair || pair->objectKind != TNObjectBase::kKindAccessor) return nullptr;
    const ScriptValue* cell =
        pair->slots ? (half < pair->slotCapacity ? &pair->slots[half] : nullptr) : pair->FindMapSlot(half);
    if (!cell || (cell->Kind() != VALUE_ACCESSOR && cell->Kind() != VALUE_OBJECT) || !cell->obj)
        return nullptr;
    TNObjectBase* function = cell->obj;
    // The cast is valid only for callable objects, so a half holding another kind of object is
    // reported as absent.
    return function->objectKind == TNObjectBase::kKindCallable ? static_cast<CScriptRef*>(function) : nullptr;
}

void JS_MakeStandard(TNObjectBase* object, const char* className) {
    object->objectFlags |= TNObjectBase::kFlagExtensible;
    // Only the pointer is kept, so the name must live as long as the object; callers here pass
    // literals.
    object->className = className;
    // With the hooks on the object itself, FindHook ends at its first step and the object works
    // even with a null prototype.
    object->getOwnPropertyHook = JS_DefaultGetOwnProperty;
    object->deleteHook = JS_DefaultDelete;
    object->defineOwnPropertyHook = JS_DefaultDefineOwnProperty;
}

TNObjectBase* JS_NewStandardObject(ScriptValue& out) {
    CreateObjectValue(out);
    TNObjectBase* object = out.obj;
    // Read at the time of the call, so objects made before JS_InitObject has stored the prototype
    // do not get linked to it.
    object->prototype = JS_Runtime().objectPrototype;
    JS_MakeStandard(object, "Object");
    return object;
}

bool JS_ParseIndex(const char* name, bool emptyIsZero, uint32_t& index) {
    if (!name) return false;
    if (!*name) {
        index = 0;
        return emptyIsZero;
    }
    uint64_t number = 0;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9') return false;
        number = number * 10 + static_cast<uint64_t>(*c - '0');
        // Capping after each digit keeps the next step within 64 bits: 4294967295 * 10 + 9 fits
        // easily. Once capped, further digits lead back to the same cap, so a long digit string
        // cannot wrap round to a small index.
        if (number > UINT32_MAX) number = UINT32_MAX; // past every store
    }
    index = static_cast<uint32_t>(number);
    return true;
}

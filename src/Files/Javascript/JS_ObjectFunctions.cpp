// The Object constructor's functions (ES5 15.2.3): prototypes, descriptors, the own-name lists,
// create, the define functions, and the seal / freeze / extensible family.
#include <utility>
#include <vector>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_ObjectCtor.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PropertyIterator.h"

namespace {
// A mask without bits asks for no attribute, so hidden properties are visited as well;
// kJSEnumerable limits the walk to enumerable ones.
constexpr uint32_t kEveryProperty = 0;

// An object value may still carry a null pointer, so callers test the returned pointer and not the
// kind.
TNObjectBase* ObjectOf(const ScriptValue& value) {
    return value.Kind() == VALUE_OBJECT ? value.obj : nullptr;
}

// Argument 0 as the object the function works on, or null after the TypeError.
TNObjectBase* ObjectArgument(int argc, ScriptValue* args) {
    TNObjectBase* object = ObjectOf(JS_Argument(argc, args, 0));
    if (!object) JS_ThrowTypeError("NoMessage");
    return object;
}

// Gives text that can be passed on without a null check. It belongs to the value, so it must not
// be used after the value is freed.
const char* TextOf(const ScriptValue& name) {
    const char* text = Value_GetStringText(name);
    return text ? text : "";
}

// Calls visit(name) for each own property the mask lets through (prototypes not walked), until it
// answers false; false then.
template <typename Visit>
bool EachOwnName(TNObjectBase* object, uint32_t mask, Visit&& visit) {
    CPropertyIterator names(object, mask);
    for (ScopedValue name; names.Next(*name);) {
        const bool more = visit(TextOf(*name));
        // Released on each pass, since the next name is written over it, and reset so that the
        // ScopedValue does not release it a second time. The text handed to visit is valid only
        // during that call.
        FreeValue(*name);
        *name = MakeUndefined();
        if (!more) return false;
    }
    return true;
}

// An Array of the own names (elements as strings, flags 7): the names are gathered in one pass and
// the Array is made at their count.
void OwnNames(ScriptValue& result, TNObjectBase* object, uint32_t mask) {
    std::vector<ScriptValue> names;
    // Only a first guess to save regrowth: array elements are not map slots, and unset cells still
    // count in the map.
    names.reserve(object->map ? static_cast<size_t>(object->map->Count()) : 0); // most names are slots
    CPropertyIterator walk(object, mask);
    for (ScriptValue name = MakeUndefined(); walk.Next(name); name = MakeUndefined()) {
        if (!Value_GetStringText(name)) {
            FreeValue(name);
            name = MakeString("");
        }
        // The vector takes over the reference, so the loop starts the next pass with a fresh
        // undefined value and does not free this one.
        names.push_back(name);
    }
    ScriptValue made;
    TNObjectBase* array = JS_NewArray(made, static_cast<int32_t>(names.size()));
    // Until the result is set, only local variables refer to the array, so it is rooted while its
    // elements are stored.
    const GCRootScope root(array);
    TNObjectBase* store = JS_ArrayStore(array);
    for (size_t i = 0; i < names.size(); ++i) {
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), names[i]);
        // Ends the vector's ownership of the name once the array has been given it. The vector
        // would not do this itself, as ScriptValue needs an explicit FreeValue.
        FreeValue(names[i]);
    }
    result = made;
}

// Descriptors read from a properties object, kept (and their objects rooted) until defined.
class DescriptorList {
public:
    DescriptorList() = default;
    ~DescriptorList() {
        for (auto& [name, descriptor] : entries_) {
            FreeValue(name);
            FreeValue(descriptor);
        }
        // Pops exactly as many roots as Add pushed. With two plain values and one accessor pair in
        // the list and the collector on, that is one pop.
        for (int i = 0; i < roots_; ++i)
            GC_PopRoot();
    }
    // A copy would free the same values and pop the same roots again.
    DescriptorList(const DescriptorList&) = delete;
    DescriptorList& operator=(const DescriptorList&) = delete;

    // Takes over both values.
    void Add(const ScriptValue& name, const ScriptValue& descriptor) {
        entries_.emplace_back(name, descriptor);
        // Plain values need no root. Counting at the moment of the push keeps the pops right even
        // if the collector is switched on or off later.
        if (descriptor.Kind() == VALUE_OBJECT && descriptor.obj && GC_IsEnabled()) {
            GC_PushRoot(descriptor.obj);
            ++roots_;
        }
    }
    const std::vector<std::pair<ScriptValue, ScriptValue>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<ScriptValue, ScriptValue>> entries_;
    int roots_ = 0;
};

// The own enumerable properties of a properties object as descriptors: false after the TypeError
// for one that is no descriptor, or when a getter threw.
bool ReadDescriptors(TNObjectBase* properties, DescriptorList& list) {
    const GCRootScope root(properties);
    bool done = true;
    // The walk's own return value is not needed: the visitor records a failure in done, and the
    // same expression returns false to stop the walk.
    EachOwnName(properties, kJSEnumerable, [&](const char* name) {
        ScopedValue value;
        *value = MakeKind(VALUE_UNSET);
        // Reads through getters, so script code may run here, and the pending exception has to be
        // checked before the value is used.
        JS_Get(properties, &*value, name);
        if (VM_PendingException().pending) return done = false;
        // A name that reads as unset adds no descriptor and does not stop the walk.
        if (value->Kind() == VALUE_UNSET) return true;
        ScriptValue descriptor = MakeKind(VALUE_UNSET);
        if (JS_ToPropertyDescriptor(&descriptor, *value) != 0) {
            // The list has not taken the descriptor over yet, so it must be freed here; after Add
            // the list frees it.
            FreeValue(descriptor);
            JS_ThrowTypeError("NoMessage");
            return done = false;
        }
        list.Add(MakeString(name), descriptor);
        return true;
    });
    return done;
}

// defineProperties' work: the definitions made before a failing one stay.
bool DefineProperties(TNObjectBase* object, const ScriptValue& properties) {
    ScriptValue holder = MakeUndefined();
    if (JS_ToObjectNoWrap(holder, properties) != 0 || !ObjectOf(holder)) {
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    DescriptorList list;
    // All descriptors are read before the first definition. If a is a valid descriptor and b is
    // none, the TypeError comes while reading and a is not defined either.
    if (!ReadDescriptors(holder.obj, list)) return false;
    const GCRootScope root(object);
    // Passing true turns a refusal into 2, the one code that stops the loop; the TypeError itself
    // is raised here.
    for (const auto& [name, descriptor] : list.Entries())
        if (JS_DefineOwnPropertyByString(object, name, descriptor, true) == 2) {
            JS_ThrowTypeError("NoMessage");
            return false;
        }
    return true;
}

// Clears the bits on every own property, accessors included, then the extensible bit.
bool Restrict(TNObjectBase* object, uint32_t clearedBits) {
    const GCRootScope root(object);
    const bool done = EachOwnName(object, kEveryProperty, [&](const char* name) {
        ScopedValue own;
        JS_GetOwnProperty(object, &*own, name);
        // Sealing takes flags 7 to 5 and freezing takes them to 1. Only the copy changes here; the
        // definition below writes the new flags back.
        own->flags &= ~clearedBits;
        // Calls the default directly and not the object's own define hook. Array and Arguments
        // elements are still reached, since the default tries the element store first.
        if (JS_DefaultDefineOwnProperty(object, name, *own, true) != 2) return true;
        JS_ThrowTypeError("NoMessage");
        return false;
    });
    // Has to come last: DefaultDefine treats an own undefined value as a new property and refuses
    // it once the object is not extensible. It is skipped after a failure, when earlier properties
    // have already lost their bits.
    if (done) object->objectFlags &= ~TNObjectBase::kFlagExtensible;
    return done;
}

// Sealed (or frozen): not extensible, and no own property, enumerable or not, configurable (nor a
// writable data property).
bool IsRestricted(TNObjectBase* object, bool frozen) {
    // Settles the common case without a walk. A non-extensible object without own properties
    // passes the walk below and counts as both sealed and frozen.
    if (object->IsExtensible()) return false;
    return EachOwnName(object, kEveryProperty, [&](const char* name) {
        ScopedValue own;
        JS_GetOwnProperty(object, &*own, name);
        if (own->flags & kJSConfigurable) return false;
        const bool data = own->Kind() != VALUE_UNSET && !JS_IsAccessorPair(*own);
        // Flags 5 on a data property mean sealed but not frozen, as 5 & 4 is set. An accessor with
        // the same flags passes both tests, because writable says nothing about it.
        return !(frozen && data && (own->flags & kJSWritable));
    });
}
} // namespace

JS_BUILTIN(F_Object_getPrototypeOf) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) result = MakeObjectValue(object->prototype);
}

JS_BUILTIN(F_Object_getOwnPropertyDescriptor) {
    TNObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    ScopedValue name;
    const int code = JS_ToString(*name, JS_Argument(argc, args, 1));
    // The conversion has already left its exception, so no second one is raised over it. The other
    // failure codes come without one and get the TypeError below.
    if (code == 2) return;
    if (code != 0) {
        JS_ThrowTypeError("Could not convert property name to a string");
        return;
    }
    ScopedValue own;
    JS_GetOwnProperty(object, &*own, TextOf(*name));
    JS_FromPropertyDescriptor(&result, *own);
}

JS_BUILTIN(F_Object_getOwnPropertyNames) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) OwnNames(result, object, kEveryProperty);
}

// Differs from getOwnPropertyNames only in the mask, so both list names in the same order and
// leave inherited ones out.
JS_BUILTIN(F_Object_keys) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) OwnNames(result, object, kJSEnumerable);
}

JS_BUILTIN(F_Object_create) {
    const ScriptValue prototype = JS_Argument(argc, args, 0);
    // Null is allowed as the end of a chain, but undefined is not, so a call without arguments
    // throws.
    if (!ObjectOf(prototype) && prototype.Kind() != VALUE_NULL) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    ScriptValue made;
    TNObjectBase* object = JS_NewStandardObject(made);
    // Replaces the Object.prototype link. With null the object still reads and defines properties,
    // because JS_MakeStandard put the hooks on the object itself.
    object->prototype = ObjectOf(prototype);
    const GCRootScope root(object);
    const ScriptValue properties = JS_Argument(argc, args, 1);
    // The second argument is optional. If a definition fails, the function returns before the
    // result is set, so the half-built object is not handed out.
    if (properties.Kind() != VALUE_UNDEFINED && !DefineProperties(object, properties)) return;
    result = made;
}

JS_BUILTIN(F_Object_defineProperty) {
    TNObjectBase* object = ObjectArgument(argc, args);
    if (!object) return;
    ScopedValue name;
    const int code = JS_ToString(*name, JS_Argument(argc, args, 1));
    if (code == 2) return;
    ScopedValue descriptor;
    // Evaluated from left to right: the descriptor is read only when the name could be converted,
    // and the property is defined only when the descriptor is valid. One TypeError covers the
    // three failures.
    if (code != 0 || JS_ToPropertyDescriptor(&*descriptor, JS_Argument(argc, args, 2)) != 0 ||
        JS_DefineOwnPropertyByString(object, *name, *descriptor, true) == 2) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    result = MakeObjectValue(object);
}

JS_BUILTIN(F_Object_defineProperties) {
    TNObjectBase* object = ObjectArgument(argc, args);
    // The result is the object passed in, not a copy, and it is set only after all definitions
    // succeeded.
    if (object && DefineProperties(object, JS_Argument(argc, args, 1))) result = MakeObjectValue(object);
}

JS_BUILTIN(F_Object_seal) {
    TNObjectBase* object = ObjectArgument(argc, args);
    // Only configurable is taken away, so writable values can still be changed after sealing.
    if (object && Restrict(object, kJSConfigurable)) result = MakeObjectValue(object);
}

JS_BUILTIN(F_Object_freeze) {
    TNObjectBase* object = ObjectArgument(argc, args);
    // Both bits go, after which CanPut refuses an own data property that holds a value other than
    // undefined.
    if (object && Restrict(object, kJSConfigurable | kJSWritable)) result = MakeObjectValue(object);
}

JS_BUILTIN(F_Object_preventExtensions) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) {
        // Touches the one bit only. Existing properties keep their flags and can still be changed
        // or deleted, which is where this differs from sealing.
        object->objectFlags &= ~TNObjectBase::kFlagExtensible;
        result = MakeObjectValue(object);
    }
}

JS_BUILTIN(F_Object_isSealed) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) result = MakeBool(IsRestricted(object, false));
}

JS_BUILTIN(F_Object_isFrozen) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) result = MakeBool(IsRestricted(object, true));
}

JS_BUILTIN(F_Object_isExtensible) {
    if (TNObjectBase* object = ObjectArgument(argc, args)) result = MakeBool(object->IsExtensible());
}

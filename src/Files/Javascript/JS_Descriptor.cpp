// The conversions between descriptor objects and the one-value descriptors of the object model.
#include "Files/Code/Code_GCRoots.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"

namespace {
// A field of the descriptor object, its accessors not called; unset when absent.
bool Field(TNObjectBase* object, const char* name, ScopedValue& out) {
    JS_GetProperty(object, &*out, name);
    return out->Kind() != VALUE_UNSET;
}

// The "get" or "set" field into half n of the descriptor's pair: 1 when it is neither a function
// nor undefined, or the descriptor already holds a value.
int AccessorField(TNObjectBase* object, const char* name, int half, bool& isData, ScriptValue* out) {
    ScopedValue field;
    if (!Field(object, name, field)) return 0;
    // Once "value" or "writable" has been seen, a "get" or "set" field is refused whatever it
    // holds: {writable: false, get: undefined} gives 1.
    if (isData || (field->Kind() != VALUE_UNDEFINED && !JS_IsCallable(*field))) return 1;
    // The first half present turns the undefined value into a pair and the second finds that pair,
    // so {get: undefined} still makes an accessor descriptor, with that half left empty.
    if (!JS_IsAccessorPair(*out)) {
        // Assigning the new pair replaces the whole value, flags included, so the attribute bits
        // gathered earlier are carried across.
        const uint32_t flags = out->flags;
        *out = MakeObjectValue(JS_NewAccessorPair());
        out->flags = flags;
    }
    if (CScriptRef* function = JS_FunctionOf(*field)) {
        ScriptValue value = MakeKind(VALUE_ACCESSOR);
        value.obj = function;
        *out->obj->GetSlot(half) = value;
    }
    return 0;
}

void DefineField(TNObjectBase* object, const char* name, ScriptValue value) {
    // The flags that came with the value are overwritten: a data descriptor passed as "value"
    // carries its own attributes, which are reported in fields of their own.
    value.flags = kJSAllAttributes;
    JS_DefineOwnProperty(object, name, value, false);
}

ScriptValue HalfValue(TNObjectBase* pair, int half) {
    CScriptRef* function = JS_AccessorHalf(pair, half);
    return function ? MakeObjectValue(function) : MakeUndefined();
}
} // namespace

// Gives 0 when out holds the descriptor, 1 when the input is no object, mixes data and accessor
// fields or has an uncallable half; out may be partly filled by then.
int JS_ToPropertyDescriptor(ScriptValue* out, const ScriptValue& value) {
    if (value.Kind() != VALUE_OBJECT || !value.obj) return 1;
    TNObjectBase* object = value.obj;
    const GCRootScope root(object);
    *out = MakeUndefined();
    out->flags = 0;
    bool isData = false;
    ScopedValue field;
    if (Field(object, "value", field)) {
        CopyValue(*out, *field);
        // The bits must come from the attribute fields read below alone, so they restart at zero
        // after the copy.
        out->flags = 0;
        isData = true;
    }
    const struct {
        const char* name;
        uint32_t bit;
    } kAttributes[] = {
        {"enumerable", kJSEnumerable}, {"configurable", kJSConfigurable}, {"writable", kJSWritable}};
    for (const auto& [name, bit] : kAttributes) {
        ScopedValue attribute;
        // An absent attribute leaves its bit clear, the same as a false one.
        if (!Field(object, name, attribute)) continue;
        if (JS_ToBoolean(*attribute)) out->flags |= bit;
        if (bit == kJSWritable) isData = true;
    }
    // The accessor fields come last because isData must be settled before they are judged.
    if (AccessorField(object, "get", 0, isData, out) != 0) return 1;
    return AccessorField(object, "set", 1, isData, out);
}

void JS_FromPropertyDescriptor(ScriptValue* out, const ScriptValue& descriptor) {
    if (descriptor.Kind() == VALUE_UNSET || descriptor.Kind() == VALUE_UNDEFINED) {
        *out = MakeUndefined();
        return;
    }
    TNObjectBase* object = JS_NewStandardObject(*out);
    const GCRootScope root(object);
    if (JS_IsAccessorPair(descriptor)) {
        DefineField(object, "get", HalfValue(descriptor.obj, 0));
        DefineField(object, "set", HalfValue(descriptor.obj, 1));
    } else {
        DefineField(object, "value", descriptor);
        DefineField(object, "writable", MakeBool(descriptor.flags & kJSWritable));
    }
    DefineField(object, "enumerable", MakeBool(descriptor.flags & kJSEnumerable));
    DefineField(object, "configurable", MakeBool(descriptor.flags & kJSConfigurable));
}

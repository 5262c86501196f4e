// The Object constructor called and constructed, Object.prototype's six methods, and the set-up
// that makes Object.prototype the end of every prototype chain (Function.prototype's included).
#include "Files/Javascript/JS_ObjectCtor.h"

#include <string>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Tells the two values apart for which the called constructor makes a new object without trying a
// conversion.
bool IsNullOrUndefined(const ScriptValue& value) {
    return value.Kind() == VALUE_UNDEFINED || value.Kind() == VALUE_NULL;
}

// This of a prototype method, or null after the TypeError.
TNObjectBase* ThisObject(CInstance* self) {
    // The prototype methods return at once on null and leave the result alone, since the exception
    // is already raised.
    TNObjectBase* object = Instance_SelfObject(self);
    if (!object) JS_ThrowTypeError("NoMessage");
    return object;
}

// The own property named by argument 0 (through the first get-own-property hook along the chain):
// false when the name cannot become a text (out stays unset) or an exception is pending.
bool OwnPropertyByArgument(TNObjectBase* object, int argc, ScriptValue* args, ScopedValue& out, bool& pending) {
    ScopedValue name;
    const int code = JS_ToString(*name, JS_Argument(argc, args, 0));
    // Code 2 means the conversion itself left an exception, for example from a script's toString.
    // It is reported apart from other failures so that callers return without a result and do not
    // replace that exception.
    pending = code == 2;
    *out = MakeKind(VALUE_UNSET);
    if (code != 0) return false;
    const char* text = Value_GetStringText(*name);
    // Own properties only: an inherited name leaves the value unset although the function still
    // returns true, so callers test the kind as well.
    JS_GetOwnProperty(object, &*out, text ? text : "");
    return true;
}
} // namespace

JS_BUILTIN(F_Object_call) {
    const ScriptValue value = JS_Argument(argc, args, 0);
    // A missing argument ends up here too, so Object() and Object(null) both give a new empty
    // object.
    if (IsNullOrUndefined(value)) {
        JS_NewStandardObject(result);
        return;
    }
    // Converted into a local first, so a failed conversion leaves the result as it was.
    ScriptValue converted = MakeUndefined();
    if (JS_ToObjectOrError(converted, self, other, argc, args) != 0) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    result = converted;
}

JS_BUILTIN(F_Object_construct) {
    const ScriptValue value = JS_Argument(argc, args, 0);
    // Number, string and boolean kinds are converted to objects, and an object is returned as
    // itself, so new Object(o) gives o and no copy. Null, undefined, the remaining kinds and an
    // object value with a null pointer get a new empty object.
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_STRING:
    case VALUE_BOOL: {
        ScriptValue converted = MakeUndefined();
        if (F_JS_ToObject(converted, value) != 0) {
            JS_ThrowTypeError("Could not convert argument to new Object");
            return;
        }
        result = converted;
        return;
    }
    case VALUE_OBJECT:
        if (value.obj) {
            result = value;
            return;
        }
        break;
    default:
        break;
    }
    JS_NewStandardObject(result);
}

JS_BUILTIN(F_ObjectProto_toString) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    // The class name is the text JS_MakeStandard stored, so an ordinary object gives "[object
    // Object]". A null class name must be replaced, because adding a null pointer to a std::string
    // is undefined.
    const std::string text = std::string("[object ") + (object->className ? object->className : "") + "]";
    SetStringValue(result, text.c_str());
}

JS_BUILTIN(F_ObjectProto_toLocaleString) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    ScopedValue method;
    // The lookup walks the whole chain, so a toString defined on the object or on a nearer
    // prototype is called in place of the built-in one.
    JS_GetProperty(object, &*method, "toString");
    if (!JS_IsCallable(*method)) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    // The called method may run script code and allocate, so the object is kept rooted until it
    // returns.
    const GCRootScope root(object);
    JS_CallValue(object, result, *method, 0, nullptr);
}

JS_BUILTIN(F_ObjectProto_valueOf) {
    if (TNObjectBase* object = ThisObject(self)) result = MakeObjectValue(object);
}

JS_BUILTIN(F_ObjectProto_hasOwnProperty) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    ScopedValue own;
    bool pending = false;
    const bool named = OwnPropertyByArgument(object, argc, args, own, pending);
    // Only the unset kind counts as missing, so a property holding undefined is still reported as
    // owned. With an exception pending no result is written.
    if (!pending) result = MakeBool(named && own->Kind() != VALUE_UNSET);
}

JS_BUILTIN(F_ObjectProto_isPrototypeOf) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    const ScriptValue value = JS_Argument(argc, args, 0);
    bool found = false;
    // The walk begins at the argument's prototype, so an object is not its own prototype, and an
    // argument that is no object gives false.
    if (value.Kind() == VALUE_OBJECT && value.obj)
        for (const TNObjectBase* link = value.obj->prototype; link && !found; link = link->prototype)
            found = link == object;
    result = MakeBool(found);
}

JS_BUILTIN(F_ObjectProto_propertyIsEnumerable) {
    TNObjectBase* object = ThisObject(self);
    if (!object) return;
    ScopedValue own;
    bool pending = false;
    // Own properties only, so an enumerable property of the prototype gives false here.
    const bool named = OwnPropertyByArgument(object, argc, args, own, pending);
    if (pending) return;
    const bool present = named && own->Kind() != VALUE_UNSET && own->Kind() != VALUE_UNDEFINED;
    // The methods JS_InitObject adds with kJSHidden carry flags 6, and 6 & 1 is 0, so they answer
    // false.
    result = MakeBool(present && (own->flags & kJSEnumerable));
}

void JS_InitObject() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "[[Object]]";
    // JS_NewStandardObject has just linked the object to whatever prototype the runtime held. It
    // must be cleared, because the loops that follow the chain stop only at null.
    prototype->prototype = nullptr;
    JSRuntime& runtime = JS_Runtime();
    // Must be stored before any further standard object is made, since JS_NewStandardObject reads
    // it from the runtime.
    runtime.objectPrototype = prototype;
    // Function.prototype is linked only if it exists by now; set-up that creates it later would
    // have to make this link itself.
    if (TNObjectBase* function = runtime.functionPrototype) function->prototype = prototype;

    CScriptRef* constructor = JS_CreateBuiltinFunction(F_Object_call, 1, false);
    // A plain call and a construction take separate routes: the call converts its argument, while
    // this hook serves new Object(...).
    constructor->constructHook = F_Object_construct;
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    // Set after the value, because assigning the whole value replaces its flags word too.
    slot->flags = kJSHidden;
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Object", constructor, 0);

    // Closes the circle: the constructor's prototype slot leads to the prototype, and this
    // property leads back. Objects inherit it along the chain.
    prototype->AddObject("constructor", constructor, kJSHidden);
    const JSNativeRow kMethods[] = {
        {"toString", F_ObjectProto_toString, 0},
        {"toLocaleString", F_ObjectProto_toLocaleString, 0},
        {"valueOf", F_ObjectProto_valueOf, 0},
        {"hasOwnProperty", F_ObjectProto_hasOwnProperty, 0},
        {"isPrototypeOf", F_ObjectProto_isPrototypeOf, 0},
        {"propertyIsEnumerable", F_ObjectProto_propertyIsEnumerable, 0},
    };
    JS_AddNatives(prototype, kMethods, kJSHidden);
    const JSNativeRow kFunctions[] = {
        {"getPrototypeOf", F_Object_getPrototypeOf, 1},
        {"getOwnPropertyDescriptor", F_Object_getOwnPropertyDescriptor, 2},
        {"getOwnPropertyNames", F_Object_getOwnPropertyNames, 1},
        {"create", F_Object_create, 2},
        {"defineProperty", F_Object_defineProperty, 3},
        {"defineProperties", F_Object_defineProperties, 2},
        {"seal", F_Object_seal, 1},
        {"freeze", F_Object_freeze, 1},
        {"preventExtensions", F_Object_preventExtensions, 1},
        {"isSealed", F_Object_isSealed, 1},
        {"isFrozen", F_Object_isFrozen, 1},
        {"isExtensible", F_Object_isExtensible, 1},
        {"keys", F_Object_keys, 1},
    };
    // These go on the constructor and not on the prototype, so Object.keys exists while ordinary
    // objects do not inherit a keys method.
    JS_AddNatives(constructor, kFunctions, kJSHidden);
}

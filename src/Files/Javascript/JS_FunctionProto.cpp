// The Function constructor and Function.prototype with toString, call, apply and bind.
#include "Files/Javascript/JS_FunctionProto.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_CallValues.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Script/Script_Class.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr size_t kTextLimit = 1024;
constexpr uint32_t kMostArguments = 65535; // the interpreter's own limit on a call's arguments

void DoNothing(ScriptValue&, CInstance*, CInstance*, int, ScriptValue*) {}

JS_BUILTIN(ThrowTypeErrorNative) {
    JS_ThrowTypeError("NoMessage");
}

// The function this of a method, or null after the TypeError.
CScriptRef* ThisFunction(CInstance* self, const char* message) {
    CScriptRef* function = JS_FunctionOf(MakeObjectValue(Instance_SelfObject(self)));
    if (!function) JS_ThrowTypeError(message);
    return function;
}

// The element store of an Array argument list whose elements can be copied as reading its
// "length" and each index would give them, when that runs nothing: the length is the Arrays' own
// accessor and every element up to it a plain value (no hole, no accessor). Null leaves the reads
// to the caller.
const TNObjectBase* PlainElements(TNObjectBase* list) {
    const TNObjectBase* store = JS_ArrayStore(list);
    if (!store || list->getOwnPropertyHook != JS_ArrayGetOwnProperty) return nullptr;
    const TNObjectBase* read = list;
    JSRuntime& runtime = JS_Runtime();
    const ScriptValue* length = read->FindMapSlot(JS_CachedSlot(runtime.lengthSlot, "length"));
    if (!length || !JS_IsAccessorPair(*length) || length->obj != runtime.arrayLengthAccessor) return nullptr;
    const int32_t count = store->slotCount;
    if (static_cast<uint32_t>(count) > kMostArguments) return nullptr;
    for (int32_t i = 0; i < count; ++i)
        if (store->slots[i].Kind() == VALUE_UNSET || JS_IsAccessorPair(store->slots[i])) return nullptr;
    return store;
}

// Calls the function with copies of the plain elements, each object among them rooted: the call
// may drop them from the list.
void CallWithElements(TNObjectBase* thisObject, ScriptValue& result, CScriptRef* function,
                      const TNObjectBase* store) {
    JSCallValues plain(static_cast<size_t>(store->slotCount));
    GCRootList plainRoots;
    for (int i = 0; i < plain.Count(); ++i) {
        CopyValue(plain[static_cast<size_t>(i)], store->slots[i]);
        if (plain[static_cast<size_t>(i)].Kind() == VALUE_OBJECT) plainRoots.Add(plain[static_cast<size_t>(i)].obj);
    }
    JS_Call(thisObject, result, function, plain.Count(), plain.Data());
    for (int i = 0; i < plain.Count(); ++i)
        FreeValue(plain[static_cast<size_t>(i)]);
}

// call, apply and bind: an object argument is this; a primitive goes through ToObject; what has no
// object (undefined, null, other kinds) gives the global object. converted keeps a wrapper alive.
TNObjectBase* ThisArgument(int argc, const ScriptValue* args, ScriptValue& converted) {
    const ScriptValue value = argc > 0 ? args[0] : MakeUndefined();
    if (value.Kind() == VALUE_OBJECT && value.obj) return value.obj;
    if (JS_IsPrimitive(value) && F_JS_ToObject(converted, value) == 0 && converted.Kind() == VALUE_OBJECT)
        return converted.obj;
    return Variable_GlobalObject();
}
} // namespace

JS_BUILTIN(F_Function_toString) {
    TNObjectBase* object = Instance_SelfObject(self);
    CScriptRef* function = JS_FunctionOf(MakeObjectValue(object));
    if (!function || !object->className || std::strcmp(object->className, "Function") != 0) {
        JS_ThrowTypeError("NoMessage");
        return;
    }
    char text[kTextLimit];
    if (function->script)
        std::snprintf(text, sizeof text, "function %s() {}", function->script->name ? function->script->name : "");
    else
        std::snprintf(text, sizeof text, "function %p() {}", reinterpret_cast<void*>(function->nativeFunction));
    SetStringValue(result, text);
}

JS_BUILTIN(F_Function_call) {
    CScriptRef* function = ThisFunction(self, "Using Function.prototype.call on a non-callable object");
    if (!function) return;
    ScopedValue converted;
    TNObjectBase* thisObject = ThisArgument(argc, args, *converted);
    const GCRootScope root(thisObject);
    JS_Call(thisObject, result, function, std::max(argc - 1, 0), argc > 1 ? args + 1 : nullptr);
}

JS_BUILTIN(F_Function_apply) {
    CScriptRef* function = ThisFunction(self, "Using Function.prototype.apply on a non-callable object");
    if (!function) return;
    ScopedValue converted;
    TNObjectBase* thisObject = ThisArgument(argc, args, *converted);
    const GCRootScope root(thisObject);
    const ScriptValue list = argc > 1 ? args[1] : MakeUndefined();
    if (list.Kind() == VALUE_UNDEFINED || list.Kind() == VALUE_NULL || list.Kind() == VALUE_UNSET) {
        JS_Call(thisObject, result, function, 0, nullptr);
        return;
    }
    if (list.Kind() != VALUE_OBJECT || !list.obj) {
        JS_ThrowTypeError("Second argument to Function.prototype.apply is not an object");
        return;
    }
    const GCRootScope listRoot(list.obj);
    if (const TNObjectBase* store = PlainElements(list.obj)) {
        CallWithElements(thisObject, result, function, store);
        return;
    }
    ScopedValue length;
    JS_Get(list.obj, &*length, "length");
    ScopedValue count;
    if (JS_ToUint32(*count, *length) != 0) return;
    const double n = JS_NumberOf(*count);
    if (n > kMostArguments) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    // Each object read stays rooted: a later element's getter may run a collection.
    std::vector<ScopedValue> values(static_cast<size_t>(n));
    GCRootList readRoots;
    for (size_t i = 0; i < values.size(); ++i) {
        JS_Get(list.obj, &*values[i], std::to_string(i).c_str());
        if (VM_PendingException().pending) return;
        if (values[i]->Kind() == VALUE_OBJECT) readRoots.Add(values[i]->obj);
    }
    std::vector<ScriptValue> passed;
    passed.reserve(values.size());
    for (ScopedValue& value : values)
        passed.push_back(*value);
    JS_Call(thisObject, result, function, static_cast<int>(passed.size()), passed.data());
}

JS_BUILTIN(F_Function_bind) {
    CScriptRef* target = ThisFunction(self, "Using Function.prototype.bind on a non-callable object");
    if (!target) return;
    ScopedValue converted;
    TNObjectBase* thisObject = ThisArgument(argc, args, *converted);
    const GCRootScope root(thisObject);
    const int extra = std::max(argc - 1, 0);
    CScriptRef* bound = JS_CreateBoundFunction(result, target, thisObject, extra, argc > 1 ? args + 1 : nullptr);
    const GCRootScope boundRoot(bound);
    bound->AddObject("caller", JS_CreateNativeAccessor(ThrowTypeErrorNative, ThrowTypeErrorNative), 0);
    bound->AddObject("arguments", JS_CreateNativeAccessor(ThrowTypeErrorNative, ThrowTypeErrorNative), 0);
    ScopedValue length;
    JS_Get(target, &*length, "length");
    bound->AddReal("length", std::max(0.0, JS_ToInteger(*length) - extra), 0);
}

// Function.prototype: a native function that answers undefined; its prototype comes with
// Object.prototype. The Function constructor compiles nothing: called or constructed it leaves the
// result as the caller passed it.
void JS_InitFunction() {
    CScriptRef* prototype = JS_CreateBuiltinFunction(DoNothing, 0, false);
    prototype->className = "[[Function]]";
    JS_Runtime().functionPrototype = prototype;
    CScriptRef* constructor = JS_CreateBuiltinFunction(DoNothing, 0, false);
    constructor->constructHook = DoNothing;
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    slot->flags = kJSHidden;
    const struct {
        const char* name;
        TRoutine native;
        int length;
    } methods[] = {{"toString", F_Function_toString, 0},
                   {"apply", F_Function_apply, 1},
                   {"call", F_Function_call, 1},
                   {"bind", F_Function_bind, 1}};
    for (const auto& method : methods)
        prototype->AddObject(method.name, JS_CreateBuiltinFunction(method.native, method.length, false), kJSHidden);
    prototype->AddObject("constructor", constructor, 0);
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Function", constructor, 0);
}

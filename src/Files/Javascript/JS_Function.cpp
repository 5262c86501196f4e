/*
 * Makes function objects and runs them. The creating routines wrap a script, a native routine, a
 * builtin-variable accessor or a bound target in a CScriptRef and set the hooks used for
 * constructing and for instance tests. JS_Call unwraps a bound function by calling itself with the
 * joined arguments, then runs the script or the native routine and reports 2 when an exception is
 * pending. Accessor pairs keep the getter in half 0 and the setter in half 1, and both are run
 * through CallHalf. Slot numbers of internal names are cached in the JSRuntime.
 */
#include "Files/Javascript/JS_Function.h"

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/Code_ObjectTable.h"
#include "Files/Code/Code_Record.h"
#include "Files/Code/VM_Debug.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Locals.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_CallValues.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Script/Script_Class.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// Bits of a code's argumentFlags. Either one also keeps the locals alive after the call, see the
// end of RunScript.
constexpr uint32_t kNeedsArguments = 1;
constexpr uint32_t kKeepsLocals = 2;
constexpr double kMostDeclared = 65536; // a larger "length" pads nothing
constexpr const char* kCppBuiltinName = "[[Call_Cpp_Builtin]]";
// A bound function keeps its target and its arguments as properties under these two names, where
// JS_BoundTarget finds them again.
constexpr const char* kTargetName = "[[TargetFunction]]";
constexpr const char* kBoundArgsName = "[[BoundArgs]]";

// The declared argument count: the "length" slot's number, read straight from the slot.
int DeclaredCount(CScriptRef* function) {
    const int32_t slot = JS_CachedSlot(JS_Runtime().lengthSlot, "length");
    const TNObjectBase* read = function; // a read: the map is not made the function's own
    const ScriptValue* length = slot >= 0 ? read->FindMapSlot(slot) : nullptr;
    if (!length) return 0;
    double count = 0;
    if (length->Kind() == VALUE_REAL) count = length->real;
    if (length->Kind() == VALUE_INT32) count = length->i32;
    // The fraction is cut off and anything out of range counts as nothing declared: 2.7 gives 2,
    // while -1, 65536 and NaN give 0.
    return count > 0 && count < kMostDeclared ? static_cast<int>(count) : 0;
}

void RunScript(TNObjectBase* self, ScriptValue& result, CScriptRef* function, int argc, ScriptValue* args) {
    CCode* code = function->code;
    // A function without code leaves the result as it was.
    if (!code) return;
    TNObjectBase* locals = VM_NewLocals(code);
    // Links the new locals to those of the frame that created the function, which is how the
    // closure is reached.
    if (function->scope.Kind() == VALUE_OBJECT) locals->outerScope = function->scope.obj;
    // Arguments the function declares and the call leaves out read as undefined.
    const int declared = DeclaredCount(function);
    // With 3 declared and 1 passed, the copy holds the argument and two undefined values, and argc
    // becomes 3. With enough arguments the copy is empty and the caller's array is used directly.
    JSCallValues padded(static_cast<size_t>(declared > argc ? declared : 0));
    if (declared > argc) {
        for (int i = 0; i < argc; ++i)
            padded[static_cast<size_t>(i)] = args[i]; // bit copies: the run copies what it keeps
        padded.FillUndefinedFrom(static_cast<size_t>(argc));
        args = padded.Data();
        argc = declared;
    }
    ScopedValue arguments;
    if (code->argumentFlags & kNeedsArguments)
        JS_CreateArgumentsObject(*arguments, function, argc, args, false);
    {
        // The inner block ends the profiler's scope with the run, before the locals are dealt
        // with.
        const ProfilerScope profiled(kProfileCode, code->index);
        VMExecuteValues(code, Instance_AsSelf(self), Instance_AsSelf(self), &result, locals, argc, args,
                        arguments->Kind() == VALUE_OBJECT ? &*arguments : nullptr);
    }
    // A function made during the call holds the locals as its closure: then the collector frees them.
    const bool kept = (code->argumentFlags & (kNeedsArguments | kKeepsLocals)) ||
                      (locals->objectFlags & TNObjectBase::kFlagCaptured);
    // Freeing locals that a closure still has as its scope would leave that function with a
    // dangling pointer; JS_CreateScriptFunction sets the captured flag to prevent it.
    if (!kept) VM_FreeLocals(locals);
}

// A half of an accessor pair: a script or native function is called, a builtin-variable accessor
// reads or writes the instance (nothing on another object).
void CallHalf(TNObjectBase* self, ScriptValue& result, CScriptRef* half, ScriptValue* argument) {
    if (half->script || half->nativeFunction) {
        const GCRootScope root(self);
        JS_Call(self, result, half, argument ? 1 : 0, argument);
        return;
    }
    const int32_t slot = JS_CachedSlot(JS_Runtime().cppBuiltinSlot, kCppBuiltinName);
    const ScriptValue* accessor = slot >= 0 ? half->FindMapSlot(slot) : nullptr;
    // With no routine to call, the result stays as it was.
    if (!accessor || accessor->Kind() != VALUE_PTR || !accessor->ptr) return;
    CInstance* instance = Instance_Of(self);
    if (argument) {
        // The stored pointer has lost its type, so the presence of an argument decides the cast.
        // This relies on JS_CreateVariableAccessor putting the getter in half 0 and the setter in
        // half 1.
        reinterpret_cast<TSetVarRoutine>(accessor->ptr)(instance, 0, argument);
    } else if (!reinterpret_cast<TGetVarRoutine>(accessor->ptr)(instance, 0, &result)) {
        ClearValue(result);
    }
}

void SetHalf(TNObjectBase* pair, int half, CScriptRef* function) {
    ScriptValue value = MakeKind(VALUE_ACCESSOR);
    value.obj = function;
    *pair->GetSlot(half) = value;
}

// A bound function's arguments ahead of the call's own into joined, sized for both (bit copies:
// the call copies what it keeps).
void JoinArguments(JSCallValues& joined, const ScriptValue* bound, int boundCount, const ScriptValue* args,
                   int argc) {
    // Bound values 1 and 2 with a call argument 3 give 1, 2, 3.
    for (int i = 0; i < boundCount; ++i)
        joined[static_cast<size_t>(i)] = bound[i];
    for (int i = 0; i < argc; ++i)
        joined[static_cast<size_t>(boundCount + i)] = args[i];
}

// A bound function's own property by its cached slot, as FindProperty reads it.
const ScriptValue* BoundSlot(CScriptRef* function, int32_t& cache, const char* name) {
    const int32_t slot = JS_CachedSlot(cache, name);
    return slot < 0 ? nullptr : function->GetSlot(slot);
}

// new on a bound function constructs its target with the bound arguments; the bound this is not used.
void BoundConstruct(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args) {
    // A construct hook receives the function being constructed as self, not the new object.
    CScriptRef* function = JS_FunctionOf(MakeObjectValue(Instance_SelfObject(self)));
    const ScriptValue* bound = nullptr;
    int boundCount = 0;
    CScriptRef* target = function ? JS_BoundTarget(function, bound, boundCount) : nullptr;
    // The target's hook is tested again here, as the test in JS_CreateBoundFunction held for the
    // moment of binding.
    if (!target || !target->constructHook) {
        JS_ThrowTypeError("Trying to construct something that does not have a constructor");
        return;
    }
    // The joined cells are bit copies of values held by the function's array, so the function must
    // outlive the call.
    const GCRootScope root(function);
    JSCallValues joined(static_cast<size_t>(boundCount + argc));
    JoinArguments(joined, bound, boundCount, args, argc);
    target->constructHook(result, Instance_AsSelf(target), other, joined.Count(), joined.Data());
}

// A bound function is made without a "prototype" of its own, so the target answers; 2 is also what
// JS_FunctionHasInstance gives when there is no prototype object.
int BoundHasInstance(CScriptRef* function, const ScriptValue& value) {
    const ScriptValue* bound = nullptr;
    int boundCount = 0;
    CScriptRef* target = JS_BoundTarget(function, bound, boundCount);
    return target && target->hasInstanceHook ? target->hasInstanceHook(target, value) : 2;
}

// What every function object made here starts with.
CScriptRef* NewFunction(ScriptValue& result) {
    CreateScriptRefValue(result);
    auto* function = static_cast<CScriptRef*>(result.obj);
    function->prototype = JS_Runtime().functionPrototype;
    JS_MakeStandard(function, "Function");
    function->hasInstanceHook = JS_FunctionHasInstance;
    return function;
}
} // namespace

// Null for anything but a callable object, so callers use it as both test and cast.
CScriptRef* JS_FunctionOf(const ScriptValue& value) {
    if (value.Kind() != VALUE_OBJECT || !value.obj || value.obj->objectKind != TNObjectBase::kKindCallable)
        return nullptr;
    return static_cast<CScriptRef*>(value.obj);
}

int JS_Call(TNObjectBase* thisObject, ScriptValue& result, CScriptRef* function, int argc,
            ScriptValue* args) {
    // The object kind alone marks a bound function; a null object in it means that no this was
    // bound and the caller's is kept.
    if (function->boundThis.Kind() == VALUE_OBJECT) {
        if (function->boundThis.obj) thisObject = function->boundThis.obj;
        const ScriptValue* bound = nullptr;
        int boundCount = 0;
        if (CScriptRef* target = JS_BoundTarget(function, bound, boundCount)) {
            const GCRootScope root(function);
            JSCallValues joined(static_cast<size_t>(boundCount + argc));
            JoinArguments(joined, bound, boundCount, args, argc);
            // The target may be bound as well, and its own this then wins. Binding f to a with 1,
            // then that to b with 2, and calling with 3 runs f on a with 1, 2, 3.
            return JS_Call(thisObject, result, target, joined.Count(), joined.Data());
        }
    }
    // Also reached by a bound function whose target is not found, which then runs itself with the
    // bound this. A function with neither script nor native routine does nothing.
    if (function->script) {
        RunScript(thisObject, result, function, argc, args);
    } else if (function->nativeFunction) {
        const GCRootScope root(thisObject);
        CInstance* self = Instance_ForNative(function, thisObject);
        function->nativeFunction(result, self, self, argc, args);
    }
    return VM_PendingException().pending ? 2 : 0;
}

// Gives 1 without running anything when the callee is not callable, else what JS_Call gives.
int JS_CallValue(TNObjectBase* thisObject, ScriptValue& result, const ScriptValue& callee, int argc,
                 ScriptValue* args) {
    CScriptRef* function = JS_FunctionOf(callee);
    return function ? JS_Call(thisObject, result, function, argc, args) : 1;
}

void JS_CallGetter(TNObjectBase* thisObject, ScriptValue& result, const ScriptValue& accessor) {
    if (!JS_IsAccessorPair(accessor)) return;
    CScriptRef* getter = JS_AccessorHalf(accessor.obj, 0);
    // A pair without a getter reads as undefined, whereas a value that is no pair leaves the
    // result untouched.
    if (!getter) {
        result = MakeUndefined();
        return;
    }
    CallHalf(thisObject, result, getter, nullptr);
}

void JS_CallSetter(TNObjectBase* thisObject, const ScriptValue& value, const ScriptValue& accessor) {
    if (!JS_IsAccessorPair(accessor)) return;
    CScriptRef* setter = JS_AccessorHalf(accessor.obj, 1);
    // Without a setter the write is dropped silently.
    if (!setter) return;
    // The callee takes a writable argument array, so it gets a copy of the caller's constant
    // value.
    ScriptValue argument = value;
    ScopedValue dropped;
    CallHalf(thisObject, *dropped, setter, &argument);
}

CScriptRef* JS_CreateBuiltinFunction(TRoutine native, int length, bool constructible) {
    ScriptValue value;
    CScriptRef* function = NewFunction(value);
    function->nativeFunction = native;
    // Constructing such a function yields an empty standard object and does not run the native
    // routine. Builtins that need more set their own hook afterwards, as the Error constructors
    // do.
    if (constructible) function->constructHook = JS_DefaultConstruct;
    function->AddReal("length", length, 0);
    return function;
}

void JS_AddNatives(TNObjectBase* object, const JSNativeRow* rows, size_t count, uint32_t attributes) {
    for (size_t i = 0; i < count; ++i)
        object->AddObject(rows[i].name, JS_CreateBuiltinFunction(rows[i].native, rows[i].length, false), attributes);
}

CScriptRef* JS_CreateCppBuiltinFunction(void* accessor, int length) {
    ScriptValue value;
    // NewFunction is not used, so no function prototype or "Function" class is set here. With
    // neither script nor native routine, the function works through CallHalf, and JS_Call would
    // run nothing.
    CreateScriptRefValue(value);
    auto* function = static_cast<CScriptRef*>(value.obj);
    function->AddPtr(kCppBuiltinName, accessor, 0);
    function->hasInstanceHook = JS_FunctionHasInstance;
    function->constructHook = JS_DefaultConstruct;
    function->AddReal("length", length, 0);
    return function;
}

TNObjectBase* JS_CreateNativeAccessor(TRoutine getter, TRoutine setter) {
    TNObjectBase* pair = JS_NewAccessorPair();
    // Creating the two functions allocates while nothing else refers to the pair yet.
    const GCRootScope root(pair);
    SetHalf(pair, 0, JS_CreateBuiltinFunction(getter, 0, false));
    SetHalf(pair, 1, JS_CreateBuiltinFunction(setter, 0, false));
    return pair;
}

TNObjectBase* JS_CreateVariableAccessor(TGetVarRoutine getter, TSetVarRoutine setter) {
    TNObjectBase* pair = JS_NewAccessorPair();
    const GCRootScope root(pair);
    // A null routine leaves its half empty: the variable then reads as undefined, or ignores
    // writes.
    if (getter) SetHalf(pair, 0, JS_CreateCppBuiltinFunction(reinterpret_cast<void*>(getter), 0));
    if (setter) SetHalf(pair, 1, JS_CreateCppBuiltinFunction(reinterpret_cast<void*>(setter), 1));
    return pair;
}

CScriptRef* JS_CreateScriptFunction(ScriptValue& result, CScript* script) {
    CScriptRef* function = NewFunction(result);
    const GCRootScope root(function);
    // The closure: the running frame's locals, which that frame now keeps for the collector.
    function->scope = MakeObjectValue(nullptr);
    if (VMExecContext* ctx = VMCurrentContext(); ctx && ctx->locals) {
        function->scope.obj = ctx->locals;
        // Tells RunScript not to free these locals when the running call ends.
        ctx->locals->objectFlags |= TNObjectBase::kFlagCaptured;
        ++ctx->localsKept;
    }
    function->script = script;
    function->code = script->GetCode();
    // A script without code still gets a function, with length 0.
    function->AddReal("length", function->code ? function->code->argumentCount : 0, 0);
    function->constructHook = JS_ScriptConstruct;
    TNObjectBase* prototype = TNObjectBase_Alloc(Variable_InstanceVariableCount(), VALUE_UNSET, false);
    // The prototype and the function refer to each other: "constructor" leads back, and the
    // prototype slot below leads here.
    prototype->AddObject("constructor", function, kJSHidden);
    prototype->prototype = JS_Runtime().objectPrototype;
    prototype->className = "FunctionPrototype";
    ScriptValue* slot = function->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    // Must follow the assignment, which replaces the slot's flags too.
    slot->flags = kJSHidden;
    return function;
}

// Gives 1 for an instance, 0 for none and 2 when the function has no prototype object to compare
// with. A value that is no object gives 0 before that is looked at.
int JS_FunctionHasInstance(CScriptRef* function, const ScriptValue& value) {
    if (value.Kind() != VALUE_OBJECT || !value.obj) return 0;
    const ScriptValue* prototype = function->FindMapSlot(kPrototypeSlot);
    if (!prototype || prototype->Kind() != VALUE_OBJECT || !prototype->obj) return 2;
    // The walk starts at the value's prototype, so the prototype object is not an instance through
    // itself.
    for (const TNObjectBase* o = value.obj->prototype; o; o = o->prototype)
        if (o == prototype->obj) return 1;
    return 0;
}

void JS_DefaultConstruct(ScriptValue& result, CInstance*, CInstance*, int, ScriptValue*) {
    JS_NewStandardObject(result);
}

void JS_ScriptConstruct(ScriptValue& result, CInstance* self, CInstance*, int argc, ScriptValue* args) {
    TNObjectBase* made = JS_NewStandardObject(result);
    CScriptRef* function = JS_FunctionOf(MakeObjectValue(Instance_SelfObject(self)));
    if (!function) return;
    const ScriptValue* prototype = function->FindMapSlot(kPrototypeSlot);
    // If the "prototype" property holds no object, the new object ends up with no prototype at
    // all.
    made->prototype = prototype && prototype->Kind() == VALUE_OBJECT ? prototype->obj : nullptr;
    // Without a script the new object is already the whole result.
    if (!function->script) return;
    const GCRootScope root(made);
    ScopedValue dropped; // even an object the script returns does not replace the new one
    JS_Call(made, *dropped, function, argc, args);
}

CScriptRef* JS_CreateBoundFunction(ScriptValue& result, CScriptRef* target, TNObjectBase* thisObject, int argc,
                                   const ScriptValue* args) {
    CScriptRef* function = NewFunction(result);
    const GCRootScope root(function);
    // Stored as an object value even when thisObject is null, because the kind is what marks the
    // function as bound.
    function->boundThis = MakeObjectValue(thisObject);
    function->AddObject(kTargetName, target, 0);
    ScriptValue made;
    TNObjectBase* array = JS_NewArray(made, argc);
    // Attached before it is filled, so the rooted function already holds the array.
    function->AddObject(kBoundArgsName, array, 0);
    TNObjectBase* store = JS_ElementStore(array);
    for (int i = 0; i < argc; ++i)
        JS_ElementStoreSet(store, static_cast<uint32_t>(i), args[i]);
    function->hasInstanceHook = BoundHasInstance;
    // Bound functions of targets that cannot be constructed get no construct hook either.
    if (target->constructHook) function->constructHook = BoundConstruct;
    return function;
}

// The arguments are lent, not copied: args points into the store of the function's array and is
// good while the function lives and that store stays unchanged.
CScriptRef* JS_BoundTarget(CScriptRef* function, const ScriptValue*& args, int& count) {
    args = nullptr;
    count = 0;
    if (function->boundThis.Kind() != VALUE_OBJECT) return nullptr;
    JSRuntime& runtime = JS_Runtime();
    const ScriptValue* target = BoundSlot(function, runtime.boundTargetSlot, kTargetName);
    CScriptRef* found = target ? JS_FunctionOf(*target) : nullptr;
    const ScriptValue* bound = BoundSlot(function, runtime.boundArgumentsSlot, kBoundArgsName);
    TNObjectBase* store = bound ? JS_ArrayStore(JS_ArrayOf(*bound)) : nullptr;
    // A target may come back with null args and a count of 0, when the store has no slots.
    if (found && store && store->slots) {
        args = store->slots;
        count = store->slotCount;
    }
    return found;
}

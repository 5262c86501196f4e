// Function objects and their calls: script functions (bytecode run by the interpreter in a fresh
// locals object inside their closure), native functions (builtins with the builtin signature) and
// builtin-variable accessors, the accessor pairs made of them, [[HasInstance]] and [[Construct]],
// and the arguments object of a call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Object.h"
#include "Files/Variable/Variable_BuiltIn.h"

class CScript;

// Calls the function with the this-object (a bound function's own this wins): 2 when an exception
// is pending afterwards (the caller returns at once), else 0. result should be a fresh value.
int JS_Call(TNObjectBase* thisObject, ScriptValue& result, CScriptRef* function, int argc, ScriptValue* args);
// 1 when the callee is no function object, else JS_Call's answer.
int JS_CallValue(TNObjectBase* thisObject, ScriptValue& result, const ScriptValue& callee, int argc,
                 ScriptValue* args);
// The halves of an accessor pair value, called with the object as this: a missing getter gives
// undefined, a missing setter does nothing. A builtin-variable accessor runs only on an instance:
// on another object it reads undefined and writes nothing.
void JS_CallGetter(TNObjectBase* thisObject, ScriptValue& result, const ScriptValue& accessor);
void JS_CallSetter(TNObjectBase* thisObject, const ScriptValue& value, const ScriptValue& accessor);

// A native function object: Function.prototype, class "Function", the default hooks, "length"
// (flags 0); constructible ones make a plain object when constructed. Slot 0 is left to the caller.
CScriptRef* JS_CreateBuiltinFunction(TRoutine native, int length, bool constructible);
// A table of natives, each defined on the object in order as a non-constructible function with
// its "length" and the attributes.
struct JSNativeRow {
    const char* name;
    TRoutine native;
    int length;
};
void JS_AddNatives(TNObjectBase* object, const JSNativeRow* rows, size_t count, uint32_t attributes);
template <size_t N>
void JS_AddNatives(TNObjectBase* object, const JSNativeRow (&rows)[N], uint32_t attributes) {
    JS_AddNatives(object, rows, N, attributes);
}
// A builtin-variable accessor half: "[[Call_Cpp_Builtin]]" holds the getter or setter.
CScriptRef* JS_CreateCppBuiltinFunction(void* accessor, int length);
// Accessor pairs of two native halves, and of a builtin variable's getter and setter (either may
// be null).
TNObjectBase* JS_CreateNativeAccessor(TRoutine getter, TRoutine setter);
TNObjectBase* JS_CreateVariableAccessor(TGetVarRoutine getter, TSetVarRoutine setter);
// A script function for the script: its closure is the running frame's locals, whose frame then
// keeps them; "length" is the declared argument count; slot 0 a new "prototype" object.
CScriptRef* JS_CreateScriptFunction(ScriptValue& result, CScript* script);

// [[HasInstance]]: 0 false, 1 true, 2 the function's "prototype" is no object.
int JS_FunctionHasInstance(CScriptRef* function, const ScriptValue& value);
// The construct hooks (builtin signature, self is the function): a plain object; and a plain
// object whose prototype is the function's "prototype" (none when that is no object), on which the
// script then runs (its result is dropped).
void JS_DefaultConstruct(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
void JS_ScriptConstruct(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

// The arguments object of a call: "length", the elements (flags 7) in the element store sized for
// the larger of the count and the function's "length", and "callee" unless strict.
void JS_CreateArgumentsObject(ScriptValue& result, CScriptRef* function, int argc, const ScriptValue* args,
                              bool strict);

// A bound function: the target, the bound this (null: the call's own) and the bound arguments in
// "[[BoundArgs]]", an Array. Calls run the target with the bound arguments ahead of their own; new
// constructs the target with them; instanceof asks the target.
CScriptRef* JS_CreateBoundFunction(ScriptValue& result, CScriptRef* target, TNObjectBase* thisObject, int argc,
                                   const ScriptValue* args);
// The target of a bound function with its bound arguments (into the Array's store), or null.
CScriptRef* JS_BoundTarget(CScriptRef* function, const ScriptValue*& args, int& count);

// The function object behind a value, or null.
CScriptRef* JS_FunctionOf(const ScriptValue& value);

// The conversions and type tests the object model and the runtime's builtins use: ToBoolean,
// IsCallable, the typeof names, and the least ToString and ToObject (strings as they are, objects
// through their "toString", other values in the runtime's value text; ToObject passes objects and
// refuses primitives until their wrappers exist).
//
// Result codes: 0 done, 1 impossible (the caller throws its own TypeError), 2 an exception is
// pending (the caller returns at once). A result value should be a fresh temporary.
#pragma once

#include "Files/Code/Code_Object.h"

bool JS_ToBoolean(const ScriptValue& value);
bool JS_IsCallable(const ScriptValue& value);
// "number", "string", "undefined", "function", "object", "boolean" or "[[unknown]]".
const char* JS_TypeOfName(const ScriptValue& value);
int JS_ToString(ScriptValue& result, const ScriptValue& value);
int F_JS_ToObject(ScriptValue& result, const ScriptValue& value);

// "@@typeof@@" (the runner's own typeof builtin is F_TypeOf): the type name of argument 0 as a new string.
void F_JS_TypeOf(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

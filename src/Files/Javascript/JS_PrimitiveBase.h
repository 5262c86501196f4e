// Property reads and method calls on a string, number or boolean without its wrapper object. A
// read looks the name up along the prototype's chain and answers what the wrapper would hold itself
// (a text's "length"); the methods of String, Number and Boolean read a primitive this as it is, and
// for-in lists what the wrapper would list.
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Function/Function_Builtin.h"

class CScriptRef;
class TNObjectBase;

// The prototype of the wrapper ToObject makes of a string, number or boolean; null for any other value.
TNObjectBase* JS_WrapperPrototype(const ScriptValue& value);
// The index properties the wrapper of the value would have: a text's unit count, else 0.
int32_t JS_PrimitiveIndexCount(const ScriptValue& value);
// True when the wrapper of the value holds a property of that name itself (and so hides the same
// name along its prototype chain): for a text every index name (undefined past its end) and
// "length", for a boolean "prototype".
bool JS_PrimitiveOwns(const ScriptValue& value, const char* name);

// The interpreter's hook (VMScriptObjectServices::readPrimitive).
VMPrimitiveRead JS_ReadPrimitive(const ScriptValue& base, int32_t slot, ScriptValue& out, TNObjectBase*& prototype);
// The interpreter's hook for base[key] (VMScriptObjectServices::readPrimitiveElement): a text's unit
// at a number key that is an index below its length; false for every other read.
bool JS_ReadPrimitiveElement(const ScriptValue& base, const ScriptValue& key, ScriptValue& out);
// A builtin method that takes a primitive this without a wrapper: it reads this through
// JS_TakePrimitiveThis before anything that can run other code.
CScriptRef* JS_CreatePrimitiveMethod(TRoutine native, int length);
// True when the native was called on a primitive (self null): out takes the value over.
bool JS_TakePrimitiveThis(CInstance* self, ScriptValue& out);

// What the interpreter asks of the script-object runtime: the ES5 conversions and comparisons of
// the script-object forms of its operators, property access of object values, the throw of a
// TypeError or ReferenceError, and the calls of function objects. The runtime installs its own;
// until it does, primitive values (numbers, bools, strings, undefined, null) convert as the
// standard says, objects do not convert, and a throw, with no try handler anywhere, raises
// "Unable to find a handler for exception %s\n%s\n".
#pragma once

#include <cstdint>

#include "Files/Code/Code_Value.h"

class CScriptRef;
class TNObjectBase;

// What a named read on a primitive base needs: its wrapper (a name the wrapper holds internally),
// nothing more (answered in out: a property the wrapper holds itself), or the walk along the chain
// from the wrapper's prototype.
enum class VMPrimitiveRead { kNeedsWrapper, kAnswered, kAlongChain };

// The conversions answer 0 with the result, 1 when the value cannot be converted (the caller
// throws its TypeError), and another value when an exception became pending.
struct VMScriptObjectServices {
    int (*toPrimitive)(ScriptValue& out, const ScriptValue& value, int hint) = nullptr;
    int (*toNumber)(double& out, const ScriptValue& value) = nullptr;
    int (*toString)(ScriptValue& out, const ScriptValue& value) = nullptr;
    int (*toObject)(ScriptValue& out, const ScriptValue& value) = nullptr;
    bool (*toBoolean)(const ScriptValue& value) = nullptr;
    // out: true, false or undefined.
    int (*relationalCompare)(ScriptValue& out, const ScriptValue& x, const ScriptValue& y,
                             bool leftFirst) = nullptr;
    int (*abstractEquals)(bool& out, const ScriptValue& x, const ScriptValue& y) = nullptr;
    bool (*strictEquals)(const ScriptValue& x, const ScriptValue& y) = nullptr;
    // [[Get]] by name through the prototype chain (accessors called), and the `in` test.
    void (*getProperty)(TNObjectBase* object, ScriptValue& out, const char* name) = nullptr;
    bool (*hasProperty)(TNObjectBase* object, const char* name) = nullptr;
    void (*putProperty)(TNObjectBase* object, const char* name, const ScriptValue& value) = nullptr;
    bool (*deleteProperty)(TNObjectBase* object, const char* name) = nullptr;
    // Element access (object[key]) that the runtime answers without a property name, such as a
    // number key on an Array; false leaves the access to the name path.
    bool (*getElement)(TNObjectBase* object, const ScriptValue& key, ScriptValue& out) = nullptr;
    bool (*putElement)(TNObjectBase* object, const ScriptValue& key, const ScriptValue& value) = nullptr;
    // Builds and throws the error object (the pending exception is set when a handler exists).
    void (*throwTypeError)(const char* message) = nullptr;
    void (*throwReferenceError)(const char* message) = nullptr;
    void (*freeTryRecord)(void* record) = nullptr;
    // A for-in iterator value that a throw unwinds past.
    void (*freeIterator)(ScriptValue& value) = nullptr;
    // The arguments object of a call of a script function whose code asks for one (flag 1).
    void (*createArguments)(ScriptValue& out, CScriptRef* function, int count, ScriptValue* args,
                            int flags) = nullptr;
    // A bound function's target and bound arguments; null for a function that is not bound.
    CScriptRef* (*boundTarget)(CScriptRef* function, const ScriptValue*& args, int& count) = nullptr;
    // A named read on a primitive base without its wrapper object.
    VMPrimitiveRead (*readPrimitive)(const ScriptValue& base, int32_t slot, ScriptValue& out,
                                     TNObjectBase*& prototype) = nullptr;
    // base[key] on a primitive answered without its wrapper (a text's unit at a number key); false
    // leaves the read to the wrapper.
    bool (*readPrimitiveElement)(const ScriptValue& base, const ScriptValue& key, ScriptValue& out) = nullptr;
};
VMScriptObjectServices& VM_ScriptObjectServices();

// The this-value of the running native call when it is a primitive that the function reads itself
// (CScriptRef::primitiveThis; self is null then). Unset otherwise, and unset again once taken.
ScriptValue& VM_PrimitiveThis();
// The values ToObject wraps: strings, numbers and booleans.
bool VM_IsWrappedPrimitive(const ScriptValue& value);

// The conversions the interpreter uses (the runtime's when installed).
int VM_ToPrimitive(ScriptValue& out, const ScriptValue& value);
int VM_ToNumber(double& out, const ScriptValue& value);
int VM_ToInt32(int32_t& out, const ScriptValue& value);
int VM_ToUint32(uint32_t& out, const ScriptValue& value);
int VM_ToString(ScriptValue& out, const ScriptValue& value);
int VM_ToObject(ScriptValue& out, const ScriptValue& value);
bool VM_ToBoolean(const ScriptValue& value);
int VM_RelationalCompare(ScriptValue& out, const ScriptValue& x, const ScriptValue& y, bool leftFirst);
int VM_AbstractEquals(bool& out, const ScriptValue& x, const ScriptValue& y);
bool VM_StrictEquals(const ScriptValue& x, const ScriptValue& y);

void VM_ThrowTypeError(const char* message);
void VM_ThrowReferenceError(const char* message);
void VM_FreeTryRecord(void* record);

// True for an object (kind object with a payload) or a pointer value.
bool VM_IsObjectValue(const ScriptValue& value);

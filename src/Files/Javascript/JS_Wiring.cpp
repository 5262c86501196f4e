// The seams through which the loader, the object layer, the values, the interpreter and the
// collector reach the runtime.
#include "Files/Code/Code_GC.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Javascript/JS_Array.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_ForIn.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Instance.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_RegExp.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Runner/Runner_Game.h"

namespace {
bool AccessorGet(TNObjectBase* accessor, TNObjectBase* receiver, ScriptValue* out) {
    // The receiver goes in beside the accessor, so the getter can work on the object being read
    // rather than on the one that holds the accessor.
    JS_CallGetter(receiver, *out, MakeObjectValue(accessor));
    return true;
}

void AccessorSet(TNObjectBase* accessor, TNObjectBase* receiver, ScriptValue* value) {
    JS_CallSetter(receiver, *value, MakeObjectValue(accessor));
}

// Calls the object's own or inherited "dispose" with no arguments and drops what it returns. An
// object without a callable one is left alone.
void Dispose(TNObjectBase* object) {
    ScopedValue method;
    JS_Get(object, &*method, "dispose");
    if (!JS_IsCallable(*method)) return;
    ScopedValue dropped;
    JS_CallValue(object, *dropped, *method, 0, nullptr);
}

bool IsCallable(TNObjectBase* object) {
    return object && object->objectKind == TNObjectBase::kKindCallable;
}

void AppendText(TNObjectBase* object, char*& cursor, char*& start, int& capacity) {
    // The guard stays alive until the function returns, so it spans the conversion below, which
    // can run a script's toString and lead back to this same object.
    const ValueTextExpansion expansion(object, object->printStamp);
    if (!expansion.Allowed()) return;
    ScopedValue text;
    // A conversion that fails adds nothing to the text.
    if (JS_ToString(*text, MakeObjectValue(object)) != 0) return;
    if (const char* chars = Value_GetStringText(*text)) ValueText_Append(cursor, start, capacity, chars);
}

void GetProperty(TNObjectBase* object, ScriptValue& out, const char* name) {
    JS_Get(object, &out, name);
}

bool HasProperty(TNObjectBase* object, const char* name) {
    ScopedValue found;
    JS_GetProperty(object, &*found, name);
    // Presence is judged by the kind of the value read: anything but VALUE_UNSET counts as
    // present.
    return found->Kind() != VALUE_UNSET;
}

void PutProperty(TNObjectBase* object, const char* name, const ScriptValue& value) {
    JS_Put(object, value, name, false);
}

bool DeleteProperty(TNObjectBase* object, const char* name) {
    // Starts as false so that a delete that leaves the result untouched reads as not deleted.
    ScriptValue result = MakeBool(false);
    JS_Delete(object, &result, name, false);
    return result.real != 0;
}

// The interpreter's conversions: numbers leave as doubles, and a kind outside ES5 as NaN.
int ToNumber(double& out, const ScriptValue& value) {
    // Starting from NaN, and checking the kind afterwards, means out is always set, even when the
    // conversion fails. The returned code is what tells a failure from a value that is really NaN.
    ScriptValue number = MakeReal(kJSNaN);
    const int code = JS_ToNumber(number, value);
    out = number.Kind() == VALUE_REAL ? number.real : kJSNaN;
    return code;
}

int ToPrimitive(ScriptValue& out, const ScriptValue& value, int hint) {
    return F_JS_ToPrimitive(out, value, hint);
}

int AbstractEquals(bool& out, const ScriptValue& x, const ScriptValue& y) {
    // Starts as 0, so out is false if the comparison fails before writing a result; callers need
    // the code to tell that from unequal.
    ScriptValue equal = MakeReal(0);
    const int code = JS_AbstractEquals(equal, x, y);
    out = equal.real != 0;
    return code;
}

// The argument readers' conversion of strings and objects.
double ArgumentNumber(const ScriptValue& value) {
    // Argument readers get no status code, so a failed conversion reaches them as NaN, just like a
    // text that is not a number.
    double number = kJSNaN;
    return ToNumber(number, value) == 0 ? number : kJSNaN;
}

// Adapts the interpreter's call: the final int is ignored, and the arguments object is always
// requested with false as its last parameter.
void CreateArguments(ScriptValue& out, CScriptRef* function, int count, ScriptValue* args, int) {
    JS_CreateArgumentsObject(out, function, count, args, false);
}

// Installed when a game turns the runtime on (each run loads one game).
void InstallRuntimeServices() {
    ObjectRuntimeServices& objects = TNObject_Services();
    objects.dispose = Dispose;
    objects.accessorGet = AccessorGet;
    objects.accessorSet = AccessorSet;
    objects.freeRegularExpression = JS_FreeRegularExpression;
    // This is a local copy, unlike the two tables taken by reference, so the changes count only
    // once Value_SetObjectServices hands it back. Starting from the current services keeps any
    // entries not set here.
    ScriptObjectServices values = Value_ObjectServices();
    values.isCallable = IsCallable;
    values.appendText = AppendText;
    values.toNumber = ArgumentNumber;
    Value_SetObjectServices(values);
    VMScriptObjectServices& vm = VM_ScriptObjectServices();
    // Functions whose signature already fits are stored directly; the wrappers above adapt the
    // others.
    vm.toPrimitive = ToPrimitive;
    vm.toNumber = ToNumber;
    vm.toString = JS_ToString;
    vm.toObject = F_JS_ToObject;
    vm.toBoolean = JS_ToBoolean;
    vm.relationalCompare = JS_RelationalCompare;
    vm.abstractEquals = AbstractEquals;
    vm.strictEquals = JS_StrictEquals;
    vm.getProperty = GetProperty;
    vm.hasProperty = HasProperty;
    vm.putProperty = PutProperty;
    vm.deleteProperty = DeleteProperty;
    vm.getElement = JS_ArrayGetElement;
    vm.putElement = JS_ArrayPutElement;
    vm.throwTypeError = JS_ThrowTypeError;
    vm.throwReferenceError = JS_ThrowReferenceError;
    vm.createArguments = CreateArguments;
    vm.boundTarget = JS_BoundTarget;
}

void Init() {
    // The hooks go in first, so they are in place by the time JS_Init runs.
    InstallRuntimeServices();
    JS_Init();
}
} // namespace

void JS_InstallServices(RunnerServices& services) {
    // Only registers Init: the object, value and most interpreter hooks stay as they are until the
    // runner calls it.
    services.scriptObjectsInit = Init;
    services.scriptObjectsCreateResources = JS_CreateResourceObjects;
    Instance_Services().addAccessors = JS_AddInstanceAccessors;
    // Set here and not in Init, so the collector has both hooks even in a run that never calls
    // Init.
    GC_Services().markRuntimeObjects = JS_MarkRuntimeObjects;
    GC_Services().forgetRuntimeObjects = JS_ForgetRuntimeObjects;
    // The try and for-in builtins are registered in every run.
    VM_ScriptObjectServices().freeTryRecord = JS_FreeTryHandlers;
    VM_ScriptObjectServices().freeIterator = JS_FreeIteratorValue;
}

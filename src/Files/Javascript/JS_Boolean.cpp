// Boolean: the constructor called (a conversion) and constructed (a wrapper object holding the
// boolean in "[[PrimitiveValue]]"), and Boolean.prototype's toString and valueOf.
#include "Files/Javascript/JS_Boolean.h"

#include <string_view>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr const char* kPrimitiveValue = "[[PrimitiveValue]]";

// The class is recognised by the text of className. The null test must come first, as a
// string_view cannot be built from a null pointer. Boolean.prototype passes too, because
// JS_InitBoolean gives it the same class name.
bool IsBoolean(const TNObjectBase* object) {
    return object && object->className && std::string_view(object->className) == "Boolean";
}

// A primitive this as its wrapper would hold it, else the own "[[PrimitiveValue]]" of this (unset
// when absent); false after the TypeError for a this that is no Boolean.
bool Primitive(CInstance* self, const char* message, ScriptValue& value) {
    // Unset stays in place when the object lacks the property. toString then answers
    // "unknown-bool", and valueOf leaves result alone.
    value = MakeKind(VALUE_UNSET);
    // A primitive this has no property to look up, so it is handled before the object path; a
    // number or string ends in the TypeError.
    if (ScopedValue primitive; JS_TakePrimitiveThis(self, *primitive)) {
        if (primitive->Kind() != VALUE_BOOL) {
            JS_ThrowTypeError(message);
            return false;
        }
        value = MakeBool(JS_ToBoolean(*primitive));
        return true;
    }
    TNObjectBase* object = Instance_SelfObject(self);
    if (!IsBoolean(object)) {
        JS_ThrowTypeError(message);
        return false;
    }
    // A negative slot means that the name was not found, and the cell itself may still be missing;
    // both cases leave value unset.
    const int32_t slot = Variable_FindSlot(object, kPrimitiveValue);
    if (const ScriptValue* cell = slot >= 0 ? object->FindMapSlot(slot) : nullptr) value = *cell;
    return true;
}
} // namespace

JS_BUILTIN(F_Boolean_call) {
    // Without an argument the answer is false.
    result = MakeBool(argc > 0 && JS_ToBoolean(args[0]));
}

JS_BUILTIN(F_Boolean_construct) {
    const bool truth = argc > 0 && JS_ToBoolean(args[0]);
    TNObjectBase* object = JS_NewStandardObject(result);
    const GCRootScope root(object);
    object->prototype = JS_Runtime().booleanPrototype;
    object->className = "Boolean";
    object->AddValue(kPrimitiveValue, MakeBool(truth), 0);
    ScriptValue made;
    TNObjectBase* holder = JS_NewStandardObject(made);
    // This slot is separate from object->prototype, the link to the shared Boolean prototype set
    // above. Each wrapper gets a fresh holder here, whose "constructor" points back to the
    // wrapper.
    ScriptValue* slot = object->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(holder);
    // The flags are set after the assignment, which replaces the whole value in the slot.
    slot->flags = kJSHidden;
    holder->AddObject("constructor", object, kJSHidden);
}

JS_BUILTIN(F_BooleanProto_toString) {
    ScriptValue value;
    if (!Primitive(self, "Boolean.toString : object is not a Boolean", value)) return;
    SetStringValue(result, value.Kind() == VALUE_UNSET ? "unknown-bool" : value.real != 0 ? "true" : "false");
}

JS_BUILTIN(F_BooleanProto_valueOf) {
    ScriptValue value;
    if (Primitive(self, "Boolean.valueOf : object is not a Boolean", value) && value.Kind() != VALUE_UNSET)
        result = MakeBool(value.i64 != 0);
}

void JS_InitBoolean() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "Boolean";
    // The prototype is itself a Boolean holding false, so toString called on it directly gives
    // "false".
    prototype->AddValue(kPrimitiveValue, MakeBool(false), 0);
    // F_Boolean_construct reads this field for each wrapper, so this function must run before the
    // first one is made.
    JS_Runtime().booleanPrototype = prototype;
    prototype->AddObject("toString", JS_CreatePrimitiveMethod(F_BooleanProto_toString, 0), 0);
    prototype->AddObject("valueOf", JS_CreatePrimitiveMethod(F_BooleanProto_valueOf, 0), 0);
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_Boolean_call, 0, false);
    // One function object serves both uses: a plain call converts through F_Boolean_call, and
    // construction goes through this hook.
    constructor->constructHook = F_Boolean_construct;
    prototype->AddObject("constructor", constructor, 0);
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    slot->flags = kJSHidden;
    // Without a global object only the name "Boolean" is left out; the prototype is already in the
    // runtime and wrappers can still be made.
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Boolean", constructor, 0);
}

/*
 * Answers property reads on strings, numbers and booleans without building their wrapper objects.
 * JS_ReadPrimitive sorts a read by slot into three cases: answered at once, to be looked up along
 * the prototype it hands back, or left to a real wrapper. JS_ReadPrimitiveElement does the same
 * work for number keys on a text. Builtin methods marked with primitiveThis collect their value
 * from one shared holder, which JS_TakePrimitiveThis empties.
 */
#include "Files/Javascript/JS_PrimitiveBase.h"

#include <cmath>
#include <cstring>

#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_ScriptObjects.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_String.h"
#include "Files/Javascript/JS_StringUnits.h"
#include "Files/Variable/Variable_Names.h"

TNObjectBase* JS_WrapperPrototype(const ScriptValue& value) {
    const JSRuntime& runtime = JS_Runtime();
    switch (value.Kind()) {
    case VALUE_STRING:
        return runtime.stringPrototype;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        return runtime.numberPrototype;
    case VALUE_BOOL:
        return runtime.booleanPrototype;
    // Null makes JS_ReadPrimitive ask for a wrapper and ends the chain walk in
    // CPropertyIterator::Next.
    default:
        return nullptr;
    }
}

int32_t JS_PrimitiveIndexCount(const ScriptValue& value) {
    if (value.Kind() != VALUE_STRING) return 0;
    const JSUnitsRef units(value);
    return units->length;
}

bool JS_PrimitiveOwns(const ScriptValue& value, const char* name) {
    if (value.Kind() == VALUE_BOOL) return std::strcmp(name, "prototype") == 0;
    if (value.Kind() != VALUE_STRING) return false;
    double index = 0; // a wrapper answers every index name, undefined past its text
    return JS_IndexOfName(name, index) || std::strcmp(name, "length") == 0;
}

namespace {
// A negative cache means the name was not looked up yet. The reference is to a field of the
// runtime, so later reads compare slot numbers without a name search.
int32_t NameSlot(int32_t& cache, const char* name) {
    if (cache < 0) cache = Variable_FindOrAddSlot(JS_Runtime().objectPrototype, name);
    return cache;
}

// The names a wrapper holds internally: its primitive, a text's UTF-16 copy, and the "prototype"
// holder a Boolean wrapper carries.
bool IsInternalSlot(const ScriptValue& base, int32_t slot) {
    JSRuntime& runtime = JS_Runtime();
    return slot == NameSlot(runtime.primitiveValueSlot, "[[PrimitiveValue]]") ||
           slot == NameSlot(runtime.unitsSlot, "[[PrimitiveValue_UTF16]]") ||
           (base.Kind() == VALUE_BOOL && slot == kPrototypeSlot);
}
} // namespace

VMPrimitiveRead JS_ReadPrimitive(const ScriptValue& base, int32_t slot, ScriptValue& out, TNObjectBase*& prototype) {
    prototype = JS_WrapperPrototype(base);
    // The wrapper holds these names itself, so a lookup that starts at the prototype would miss
    // them.
    if (!prototype || IsInternalSlot(base, slot)) return VMPrimitiveRead::kNeedsWrapper;
    if (base.Kind() == VALUE_STRING && slot == NameSlot(JS_Runtime().lengthSlot, "length")) {
        const JSUnitsRef units(base);
        out = MakeReal(units->length);
        return VMPrimitiveRead::kAnswered;
    }
    return VMPrimitiveRead::kAlongChain;
}

bool JS_ReadPrimitiveElement(const ScriptValue& base, const ScriptValue& key, ScriptValue& out) {
    if (base.Kind() != VALUE_STRING) return false;
    // A text key such as "1" is turned down too, although it names an index.
    if (key.Kind() != VALUE_REAL && key.Kind() != VALUE_INT32 && key.Kind() != VALUE_INT64) return false;
    const double index = JS_NumberOf(key);
    const JSUnitsRef units(base);
    // Negated as a whole so that NaN, which fails the comparisons, is turned down. With 3 units, 2
    // passes while 3, -1 and 1.5 answer false.
    if (!(index >= 0 && index < units->length && index == std::trunc(index))) return false;
    JS_TextOfUnits(out, units->units + static_cast<int32_t>(index), 1);
    out.flags = kJSEnumerable; // as the wrapper's index property reads
    return true;
}

CScriptRef* JS_CreatePrimitiveMethod(TRoutine native, int length) {
    CScriptRef* function = JS_CreateBuiltinFunction(native, length, false);
    function->primitiveThis = true;
    return function;
}

bool JS_TakePrimitiveThis(CInstance* self, ScriptValue& out) {
    ScriptValue& held = VM_PrimitiveThis();
    if (self || held.Kind() == VALUE_UNSET) return false;
    out = held;
    out.flags = 0;
    // The value moves to out: the holder is emptied without a free, so the reference counts once
    // and a second call answers false.
    held = MakeKind(VALUE_UNSET);
    return true;
}

#include "Files/Javascript/JS_Convert.h"

#include <cmath>

#include "Files/Code/Code_Error.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Platform/MemoryManager.h"

namespace {
bool IsFunction(const ScriptValue& value) {
    return value.obj && value.obj->objectKind == TNObjectBase::kKindCallable;
}

// The runtime's own text of a value: reals with their decimals, bools as numbers.
void ValueText(ScriptValue& result, const ScriptValue& value) {
    char* text = Value_NewText(value);
    result = MakeString(text ? text : "");
    MemFree(text);
}
} // namespace

bool JS_ToBoolean(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return value.real != 0 && !std::isnan(value.real);
    case VALUE_INT32:
        return value.i32 != 0;
    case VALUE_INT64:
        return value.i64 != 0;
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        return text && *text;
    }
    case VALUE_OBJECT:
        return true;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return false;
    default:
        RaiseError("unhandled type (%d) for JS_ToBoolean", static_cast<int>(value.Kind()));
        return false;
    }
}

bool JS_IsCallable(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_OBJECT:
        return IsFunction(value);
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_NULL:
    case VALUE_BOOL:
        return false;
    default:
        RaiseError("unhandled type for JS_IsCallable %d", static_cast<int>(value.Kind()));
        return false;
    }
}

const char* JS_TypeOfName(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        return "number";
    case VALUE_STRING:
        return "string";
    case VALUE_UNDEFINED:
    case VALUE_UNSET:
        return "undefined";
    case VALUE_OBJECT:
        return IsFunction(value) ? "function" : "object";
    case VALUE_NULL:
        return "object";
    case VALUE_BOOL:
        return "boolean";
    default:
        return "[[unknown]]";
    }
}

int JS_ToString(ScriptValue& result, const ScriptValue& value) {
    if (value.Kind() == VALUE_STRING) {
        CopyValue(result, value);
        return 0;
    }
    if (value.Kind() != VALUE_OBJECT || !value.obj) {
        ValueText(result, value);
        return 0;
    }
    ScopedValue method;
    JS_Get(value.obj, &*method, "toString");
    if (!JS_IsCallable(*method)) return 1;
    ScopedValue text;
    if (JS_CallValue(value.obj, *text, *method, 0, nullptr) == 2) return 2;
    if (text->Kind() == VALUE_OBJECT) return 1;
    return JS_ToString(result, *text);
}

int F_JS_ToObject(ScriptValue& result, const ScriptValue& value) {
    if (value.Kind() != VALUE_OBJECT || !value.obj) return 1;
    result = value;
    return 0;
}

void F_JS_TypeOf(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    const ScriptValue value = argc > 0 ? args[0] : MakeUndefined();
    SetStringValue(result, JS_TypeOfName(value));
}

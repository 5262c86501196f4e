/*
 * Turns script values of differing kinds into primitives, booleans, numbers, integers, strings or
 * wrapper objects, by a switch on the kind in nearly each conversion. Objects take a longer road
 * when a number or string is wanted: F_JS_ToPrimitive hands them to JS_Object_DefaultValue, which
 * runs script methods, and the primitive that comes back goes through the same conversion again.
 * Since script code can run on that road, codes 1 and 2 travel up unchanged through the functions
 * that return a code. The integer conversions all build on JS_ToNumber and share one truncation
 * step.
 */
#include "Files/Javascript/JS_Convert.h"

#include <cmath>
#include <cstring>

#include "Files/Base/Console.h"
#include "Files/Code/Code_Error.h"
#include "Files/Javascript/JS_Boolean.h"
#include "Files/Javascript/JS_Number.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_String.h"

namespace {
// ToNumber that cannot fail: a code 1 or 2 and a kind outside ES5 read as NaN.
double NumberOrNaN(const ScriptValue& value) {
    // Preset to NaN because JS_ToNumber answers 0 without writing the result for a kind it does
    // not know; the preset is then what gets returned.
    ScriptValue number = MakeReal(kJSNaN);
    if (JS_ToNumber(number, value) != 0 || number.Kind() != VALUE_REAL) return kJSNaN;
    return number.real;
}

// Truncation toward zero into 64 bits (a magnitude of 2^63 or more, NaN and the infinities give 0).
int64_t Truncated(double number) {
    // The range test must come before the cast: converting a double that does not fit int64_t is
    // undefined behaviour in C++.
    if (JS_IsNotFinite(number) || std::fabs(number) >= 9223372036854775808.0) return 0;
    return static_cast<int64_t>(number);
}

// The shared part of ToInt32 and ToUint32: the low 32 bits of the truncated number.
int Low32(ScriptValue& result, const ScriptValue& value, uint32_t& bits) {
    ScriptValue number = MakeReal(0);
    const int code = JS_ToNumber(number, value);
    if (code != 0) return code;
    // Going through uint64_t makes the wrap modulo 2^32 well defined for negatives too: -1 becomes
    // 0xFFFFFFFF, and 4294967301 (2^32 + 5) becomes 5.
    bits = static_cast<uint32_t>(static_cast<uint64_t>(Truncated(number.Kind() == VALUE_REAL ? number.real : 0)));
    // Fixes the kind as real, so that JS_ToInt32 and JS_ToUint32 need only fill in the payload.
    result = MakeReal(0);
    return 0;
}

void SetText(ScriptValue& result, const char* text) {
    result = MakeString(text);
}
} // namespace

// An unset value is not primitive here, and neither is an object.
bool JS_IsPrimitive(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_STRING:
    case VALUE_UNDEFINED:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_NULL:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

// A null pointer gives false, so callers can pass an object value's pointer untested.
bool JS_IsFunctionObject(const TNObjectBase* object) {
    return object && object->objectKind == TNObjectBase::kKindCallable;
}

// An unset value is quietly not callable; only kinds missing from the list raise the error.
bool JS_IsCallable(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_OBJECT:
        return JS_IsFunctionObject(value.obj);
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

bool JS_IsNotFinite(double number) {
    // The mask leaves out the sign bit, so both infinities match. 1.0 has the exponent bits 0x3FF
    // and does not.
    return (std::bit_cast<uint64_t>(number) & 0x7FF0000000000000ull) == 0x7FF0000000000000ull;
}

// The default case reads the real payload without checking the kind, so callers must have made
// sure of a number or boolean first. An int64 beyond 2^53 may be rounded.
double JS_NumberOf(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_INT32:
        return value.i32;
    case VALUE_INT64:
        return static_cast<double>(value.i64);
    default:
        return value.real;
    }
}

int F_JS_ToPrimitive(ScriptValue& result, const ScriptValue& value, int hint) {
    if (JS_IsPrimitive(value)) {
        CopyValue(result, value);
        return 0;
    }
    if (value.Kind() == VALUE_OBJECT) {
        if (!value.obj) return 1;
        return JS_Object_DefaultValue(value.obj, result, hint);
    }
    RaiseError("unhandled type for F_JS_ToPrimitive (%d)", static_cast<int>(value.Kind()));
    return 1;
}

// Tries valueOf and toString in the order set by the hint and keeps the first primitive answer. An
// object whose valueOf returns an object thus falls through to toString under the Number hint.
// Code 1 means that neither method was callable and gave a primitive.
int JS_Object_DefaultValue(TNObjectBase* object, ScriptValue& result, int hint) {
    bool stringFirst = hint == kJSHintString;
    // Any hint that is neither String nor a number kind counts as no hint, and only then does the
    // class name decide.
    if (hint != kJSHintString && hint != VALUE_REAL && hint != VALUE_INT32 && hint != VALUE_INT64)
        stringFirst = object->className && std::strcmp(object->className, "Date") == 0;
    const char* names[2] = {"valueOf", "toString"};
    if (stringFirst) std::swap(names[0], names[1]);
    for (const char* name : names) {
        ScopedValue method;
        JS_Get(object, &*method, name);
        if (!JS_IsCallable(*method)) continue;
        ScriptValue answer = MakeUndefined();
        if (JS_CallValue(object, answer, *method, 0, nullptr) == 2) {
            FreeValue(answer);
            return 2;
        }
        if (JS_IsPrimitive(answer)) {
            // The answer's ownership moves to the result, so it is not freed on this path, unlike
            // on the other two.
            result = answer;
            return 0;
        }
        FreeValue(answer);
    }
    return 1;
}

bool JS_ToBoolean(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
        // NaN needs its own test, because NaN != 0 is true in C++.
        return value.real != 0 && !std::isnan(value.real);
    case VALUE_BOOL:
        return value.real != 0;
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

int JS_ToNumber(ScriptValue& result, const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
        result = MakeReal(JS_NumberOf(value));
        return 0;
    case VALUE_NULL:
        result = MakeReal(0);
        return 0;
    case VALUE_UNDEFINED:
        result = MakeReal(kJSNaN);
        return 0;
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        result = MakeReal(JS_StringToNumber(text ? text : ""));
        return 0;
    }
    case VALUE_OBJECT: {
        ScopedValue primitive;
        const int code = F_JS_ToPrimitive(*primitive, value, kJSHintNumber);
        if (code != 0) return code;
        // Recurses one level at most: code 0 from F_JS_ToPrimitive leaves a primitive. The scoped
        // holder keeps it alive until the number has been read.
        return JS_ToNumber(result, *primitive);
    }
    default:
        return 0;
    }
}

// Has no result code, so a failed conversion reads as 0, like NaN. Infinities and a signed zero
// come back as they are; -3.7 gives -3.
double JS_ToInteger(const ScriptValue& value) {
    const double number = NumberOrNaN(value);
    if (std::isnan(number)) return 0;
    if (std::isinf(number) || number == 0) return number;
    return std::trunc(number);
}

int JS_ToInt32(ScriptValue& result, const ScriptValue& value) {
    uint32_t bits = 0;
    const int code = Low32(result, value, bits);
    // The same bits read as signed: 2147483648 becomes -2147483648, where JS_ToUint32 keeps
    // 2147483648.
    if (code == 0) result.real = static_cast<int32_t>(bits);
    return code;
}

int JS_ToUint32(ScriptValue& result, const ScriptValue& value) {
    uint32_t bits = 0;
    const int code = Low32(result, value, bits);
    if (code == 0) result.real = bits;
    return code;
}

// Wraps modulo 65536: 65537 gives 1 and -1 gives 65535. A failed conversion passes through NaN to
// 0.
void JS_ToUint16(ScriptValue& result, const ScriptValue& value) {
    result = MakeReal(static_cast<uint16_t>(static_cast<uint64_t>(Truncated(NumberOrNaN(value)))));
}

int JS_ToString(ScriptValue& result, const ScriptValue& value) {
    // Written before the value is read, so result and value must not be the same variable. After
    // code 1 or 2 from an object the result stays unset.
    result = MakeKind(VALUE_UNSET);
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64: {
        char text[kJSNumberTextSize];
        // Integers are formatted as doubles, so an int64 of 2^53 + 1 prints as 9007199254740992.
        JS_NumberToText(JS_NumberOf(value), text);
        SetText(result, text);
        return 0;
    }
    case VALUE_STRING:
        if (value.str) {
            SetRefStringValue(result, value.str);
            result.flags = 0;
        } else {
            SetText(result, "");
        }
        return 0;
    case VALUE_UNDEFINED:
        SetText(result, "undefined");
        return 0;
    case VALUE_NULL:
        SetText(result, "null");
        return 0;
    case VALUE_BOOL:
        SetText(result, value.real != 0 ? "true" : "false");
        return 0;
    case VALUE_OBJECT: {
        ScopedValue primitive;
        const int code = F_JS_ToPrimitive(*primitive, value, kJSHintString);
        if (code != 0) return code;
        return JS_ToString(result, *primitive);
    }
    default:
        SetText(result, "[[unknown]]");
        return 0;
    }
}

int F_JS_ToObject(ScriptValue& result, const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_OBJECT:
        if (!value.obj) return 1;
        result = value;
        return 0;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64: {
        // Integers become reals first, so the Number constructor sees one numeric kind.
        ScriptValue argument = MakeReal(JS_NumberOf(value));
        F_Number_construct(result, nullptr, nullptr, 1, &argument);
        return 0;
    }
    case VALUE_STRING: {
        ScriptValue argument = value;
        F_String_construct(result, nullptr, nullptr, 1, &argument);
        return 0;
    }
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return 1;
    case VALUE_BOOL: {
        ScriptValue argument = value;
        F_Boolean_construct(result, nullptr, nullptr, 1, &argument);
        return 0;
    }
    default:
        RaiseError("unhandled type (%d) for F_JS_ToObject", static_cast<int>(value.Kind()));
        return 1;
    }
}

// With no argument the value is undefined, which F_JS_ToObject answers with 1. The listed kinds
// are the ones it handles; others raise this function's own message.
int JS_ToObjectOrError(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    const ScriptValue value = argc > 0 ? args[0] : MakeUndefined();
    switch (value.Kind()) {
    case VALUE_OBJECT:
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_STRING:
    case VALUE_BOOL:
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return F_JS_ToObject(result, value);
    default:
        RaiseError("Calling ToObject on an unhandled type %d", static_cast<int>(value.kind));
        return 0;
    }
}

// Unlike F_JS_ToObject, an object passes without a look at its pointer, so code 0 does not promise
// a non-null one. Numbers and strings print a console line and answer 1; booleans reach the
// default case and raise an error.
int JS_ToObjectNoWrap(ScriptValue& result, const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_OBJECT:
        result = value;
        return 0;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        DebugConsole->Output("%s", "should be converting this to a Boolean or Number but they don't exist yet");
        return 1;
    case VALUE_STRING:
        DebugConsole->Output("%s", "should be converting this to a String but they don't exist yet");
        return 1;
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return 1;
    default:
        RaiseError("unhandled type for F_JS_ToObject");
        return 1;
    }
}

// Returns string literals, which callers must not free. Null answers "object", as ES5 has it, and
// so does an object value with a null pointer.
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
        return JS_IsFunctionObject(value.obj) ? "function" : "object";
    case VALUE_NULL:
        return "object";
    case VALUE_BOOL:
        return "boolean";
    default:
        return "[[unknown]]";
    }
}

void F_JS_TypeOf(ScriptValue& result, CInstance*, CInstance*, int argc, ScriptValue* args) {
    const ScriptValue value = argc > 0 ? args[0] : MakeUndefined();
    SetStringValue(result, JS_TypeOfName(value));
}

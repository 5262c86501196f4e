// Conversions of a value to plain numbers. Every outcome is defined: reals outside the target range,
// NaN and infinities truncate to the smallest integer of the target width.
#include <cstdlib>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"
#include "Files/Code/Code_Value.h"

namespace {
// Arrays nested deeper than this through their element 0 convert as undefined.
constexpr int kMaxElementNesting = 256;

const ScriptValue kUndefined = MakeUndefined();

bool Contains(const RefArray* const* arrays, int count, const RefArray* array) {
    for (int i = 0; i < count; ++i)
        if (arrays[i] == array) return true;
    return false;
}

// An array converts through its element 0, created or unshared as a write would. An array met again
// on the way (one that holds itself) converts as undefined.
const ScriptValue& ResolveElementZero(ScriptValue& value) {
    const RefArray* visited[kMaxElementNesting];
    ScriptValue* v = &value;
    for (int depth = 0; v->Kind() == VALUE_ARRAY; ++depth) {
        if (depth == kMaxElementNesting || (v->arr && Contains(visited, depth, v->arr))) return kUndefined;
        visited[depth] = v->arr;
        v = ArrayElementForWrite(*v, 0);
    }
    return *v;
}

// The C library's base-10 (or 16) text-to-integer, saturating at the 64-bit range.
int64_t TextToInt64(const char* text, int base) {
    if (!text) return 0;
    return std::strtoll(text, nullptr, base);
}

// The base-10 text-to-long of a 32-bit long: saturates at the 32-bit range.
int32_t TextToInt32(const char* text) {
    const int64_t n = TextToInt64(text, 10);
    if (n > INT32_MAX) return INT32_MAX;
    if (n < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(n);
}

double TextToReal(const char* text) {
    return text ? std::strtod(text, nullptr) : 0.0;
}

// Raises the conversion's error for an unset value or an unaccepted kind.
void RaiseConversionError(const char* tag, const ScriptValue& value) {
    if (value.Kind() == VALUE_UNSET)
        RaiseError("%s argument is unset", tag);
    else
        RaiseError("%s argument incorrect type %d", tag, static_cast<int>(value.Kind()));
}
} // namespace

double ValueToReal(ScriptValue& value) {
    const ScriptValue& v = ResolveElementZero(value);
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return v.real;
    case VALUE_STRING:
        return TextToReal(Value_GetStringText(v));
    case VALUE_INT32:
        return v.i32;
    case VALUE_INT64:
        return static_cast<double>(v.i64);
    case VALUE_UNDEFINED:
        return 0.0;
    default:
        RaiseConversionError("REAL", v);
        return 0.0;
    }
}

int32_t ValueToInt32(ScriptValue& value) {
    const ScriptValue& v = ResolveElementZero(value);
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return TruncToInt32(v.real);
    case VALUE_STRING:
        return TextToInt32(Value_GetStringText(v));
    case VALUE_INT32:
        return v.i32;
    case VALUE_INT64:
        return Low32(v.i64);
    case VALUE_PTR:
        return Low32(reinterpret_cast<intptr_t>(v.ptr));
    case VALUE_UNDEFINED:
        return 0;
    default:
        RaiseConversionError("I32", v);
        return 0;
    }
}

int64_t ValueToInt64(ScriptValue& value) {
    const ScriptValue& v = ResolveElementZero(value);
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return TruncToInt64(v.real);
    case VALUE_STRING:
        return TextToInt64(Value_GetStringText(v), 10);
    case VALUE_INT32:
        return v.i32;
    case VALUE_INT64:
        return v.i64;
    case VALUE_PTR:
        return reinterpret_cast<intptr_t>(v.ptr);
    case VALUE_UNDEFINED:
        return 0;
    default:
        RaiseConversionError("I64", v);
        return 0;
    }
}

// Pointers are full width: reals truncate to 64 bits and 64-bit integers are kept whole.
intptr_t ValueToPtr(ScriptValue& value) {
    const ScriptValue& v = ResolveElementZero(value);
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return static_cast<intptr_t>(TruncToInt64(v.real));
    case VALUE_STRING:
        return static_cast<intptr_t>(TextToInt64(Value_GetStringText(v), 16));
    case VALUE_INT32:
        return v.i32;
    case VALUE_INT64:
        return static_cast<intptr_t>(v.i64);
    case VALUE_PTR:
        return reinterpret_cast<intptr_t>(v.ptr);
    case VALUE_OBJECT:
        return reinterpret_cast<intptr_t>(v.obj);
    case VALUE_UNDEFINED:
        return 0;
    default:
        RaiseConversionError("PTR", v);
        return 0;
    }
}

bool ValueToBool(ScriptValue& value) {
    const ScriptValue& v = ResolveElementZero(value);
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        return v.real > 0.5;
    case VALUE_STRING:
        return TextToReal(Value_GetStringText(v)) > 0.5;
    case VALUE_INT32:
        return v.i32 > 0;
    case VALUE_INT64:
        return v.i64 > 0;
    case VALUE_PTR:
        return reinterpret_cast<intptr_t>(v.ptr) > 0;
    case VALUE_UNDEFINED:
        return false;
    default:
        RaiseConversionError("bool", v);
        return false;
    }
}

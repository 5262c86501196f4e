/*
 * Converts and compares script values for the interpreter and throws its errors, asking a shared
 * table of hooks first and applying built-in rules where a hook is null. The table is read again
 * at every call, so a hook takes effect as soon as it is set. The functions build on one another:
 * the 32-bit conversions and mixed comparisons go through VM_ToNumber, and loose equality leans on
 * VM_StrictEquals, so a hook for one of these also changes the results built on it. When the
 * built-in rules answer 1, out is left untouched.
 */
#include "Files/Code/VM_ScriptObjects.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Object.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Code/VM_Machine.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Bools are left out on purpose: VM_StrictEquals relies on this to keep true and 1 apart.
bool IsNumberKind(ValueKind kind) {
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64;
}

// Bools land in the default case too, since they keep their value in the real field. An int64
// beyond 2^53 rounds to the nearest double, so 9007199254740993 is printed and compared as
// 9007199254740992.
double NumberOf(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_INT32:
        return value.i32;
    case VALUE_INT64:
        return static_cast<double>(value.i64);
    default:
        return value.real;
    }
}

// The standard's Number-to-String: the shortest digits that read back as the same number.
std::string NumberText(double x) {
    if (std::isnan(x)) return "NaN";
    // Minus zero compares equal to 0 as well, so both zeros print without a sign.
    if (x == 0) return "0";
    if (std::isinf(x)) return x < 0 ? "-Infinity" : "Infinity";
    std::string sign = x < 0 ? "-" : "";
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific);
    const std::string text(buffer, written.ptr);
    const size_t e = text.find('e');
    // Drops the point, leaving bare digits: 123.45 is written as 1.2345e+02 and gives 12345. A
    // single digit such as 5e+00 has no point, hence the test on e.
    std::string digits = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : "");
    // n is the place of the decimal point counted from the first digit, one more than the
    // exponent: 3 for 123.45, which then prints as 123 and 45 around the point.
    const int n = std::atoi(text.c_str() + e + 1) + 1;
    const int k = static_cast<int>(digits.size());
    // Whole numbers are padded with zeros up to 21 digits; 1e21 has n = 22 and falls through to
    // the exponent form, 1e+21.
    if (k <= n && n <= 21) return sign + digits + std::string(static_cast<size_t>(n - k), '0');
    if (0 < n && n <= 21)
        return sign + digits.substr(0, static_cast<size_t>(n)) + "." + digits.substr(static_cast<size_t>(n));
    // Small fractions stay plain down to 0.000001 (n = -5, five zeros before the digit); 1.5e-7
    // has n = -6 and takes the exponent form.
    if (-6 < n && n <= 0) return sign + "0." + std::string(static_cast<size_t>(-n), '0') + digits;
    const std::string exponent = (n - 1 < 0 ? "-" : "+") + std::to_string(std::abs(n - 1));
    return sign + digits.substr(0, 1) + (k > 1 ? "." + digits.substr(1) : "") + "e" + exponent;
}

// The standard's ToInt32: the number modulo 2^32.
uint32_t Modulo32(double number) {
    // NaN and the infinities have no remainder, so they become 0 before fmod sees them.
    if (!std::isfinite(number)) return 0;
    const double truncated = std::trunc(number);
    const double wrapped = std::fmod(truncated, 4294967296.0);
    // fmod keeps the sign of its first operand, so a negative remainder is lifted into range: -1
    // becomes 4294967295, which VM_ToInt32 then reads as -1 again. The value passes through int64
    // because the upper half of the range does not fit a signed 32-bit integer.
    return static_cast<uint32_t>(static_cast<int64_t>(wrapped < 0 ? wrapped + 4294967296.0 : wrapped));
}

// The built-in throw searches no try handlers; it goes straight to the error report, through the
// running context when there is one. Text beyond the buffer is cut off.
void Throw(const char* kind, const char* message) {
    VMExecContext* ctx = VMCurrentContext();
    char text[1024];
    std::snprintf(text, sizeof text, "%s: %s", kind, message);
    if (ctx)
        VM_RaiseError(ctx, "Unable to find a handler for exception %s\n%s\n", text, "NO CALLSTACK");
    else
        RaiseErrorAbort(nullptr, "Unable to find a handler for exception %s\n%s\n", text, "NO CALLSTACK");
}
} // namespace

VMScriptObjectServices& VM_ScriptObjectServices() {
    // Built on the first call with all hooks null; callers get a reference to this one table, so
    // installing a hook means writing into it.
    static VMScriptObjectServices services;
    return services;
}

ScriptValue& VM_PrimitiveThis() {
    static ScriptValue value = MakeKind(VALUE_UNSET);
    return value;
}

bool VM_IsWrappedPrimitive(const ScriptValue& value) {
    switch (value.Kind()) {
    case VALUE_STRING:
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_BOOL:
        return true;
    default:
        return false;
    }
}

// An object value with a null payload does not count as an object, while a pointer value counts
// whatever it holds.
bool VM_IsObjectValue(const ScriptValue& value) {
    return (value.Kind() == VALUE_OBJECT && value.obj) || value.Kind() == VALUE_PTR;
}

int VM_ToPrimitive(ScriptValue& out, const ScriptValue& value) {
    if (const auto hook = VM_ScriptObjectServices().toPrimitive) return hook(out, value, 0);
    // The test is on the kind alone, so an object with a null payload is refused here too. Other
    // kinds, unset included, are copied as they are.
    if (value.Kind() == VALUE_OBJECT || value.Kind() == VALUE_ARRAY || value.Kind() == VALUE_PTR) return 1;
    CopyValue(out, value);
    return 0;
}

int VM_ToNumber(double& out, const ScriptValue& value) {
    if (value.Kind() == VALUE_REAL) { // a number is itself, with or without the runtime
        out = value.real;
        return 0;
    }
    if (const auto hook = VM_ScriptObjectServices().toNumber) return hook(out, value);
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
        out = NumberOf(value);
        return 0;
    case VALUE_STRING:
        // A string value without text is read as the empty string.
        out = StringToNumber(Value_GetStringText(value) ? Value_GetStringText(value) : "");
        return 0;
    case VALUE_UNDEFINED:
        out = kNaN;
        return 0;
    case VALUE_NULL:
        out = 0;
        return 0;
    default:
        return 1;
    }
}

int VM_ToInt32(int32_t& out, const ScriptValue& value) {
    double number;
    const int result = VM_ToNumber(number, value);
    // number is set only on success, so it must not be read otherwise; the failure code goes back
    // to the caller unchanged.
    if (result == 0) out = static_cast<int32_t>(Modulo32(number));
    return result;
}

int VM_ToUint32(uint32_t& out, const ScriptValue& value) {
    double number;
    const int result = VM_ToNumber(number, value);
    if (result == 0) out = Modulo32(number);
    return result;
}

int VM_ToString(ScriptValue& out, const ScriptValue& value) {
    if (const auto hook = VM_ScriptObjectServices().toString) return hook(out, value);
    switch (value.Kind()) {
    case VALUE_STRING:
        CopyValue(out, value);
        return 0;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        out = MakeString(NumberText(NumberOf(value)).c_str());
        return 0;
    case VALUE_BOOL:
        out = MakeString(value.real != 0 ? "true" : "false");
        return 0;
    case VALUE_UNDEFINED:
        out = MakeString("undefined");
        return 0;
    case VALUE_NULL:
        out = MakeString("null");
        return 0;
    default:
        return 1;
    }
}

int VM_ToObject(ScriptValue& out, const ScriptValue& value) {
    if (const auto hook = VM_ScriptObjectServices().toObject) return hook(out, value);
    // Nothing is wrapped here: a string, number or bool answers 1 until the runtime supplies its
    // hook.
    if (!VM_IsObjectValue(value)) return 1;
    out = value;
    return 0;
}

bool VM_ToBoolean(const ScriptValue& value) {
    if (const auto hook = VM_ScriptObjectServices().toBoolean) return hook(value);
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        // NaN differs from 0, so it needs its own test to come out false.
        return value.real != 0 && !std::isnan(value.real);
    case VALUE_INT32:
        return value.i32 != 0;
    case VALUE_INT64:
        return value.i64 != 0;
    case VALUE_STRING: {
        const char* text = Value_GetStringText(value);
        // Only emptiness counts, so the text "0" is true.
        return text && *text;
    }
    case VALUE_UNDEFINED:
    case VALUE_NULL:
    case VALUE_UNSET:
        return false;
    default:
        return true;
    }
}

int VM_RelationalCompare(ScriptValue& out, const ScriptValue& x, const ScriptValue& y, bool leftFirst) {
    if (const auto hook = VM_ScriptObjectServices().relationalCompare) return hook(out, x, y, leftFirst);
    ScopedValue px;
    ScopedValue py;
    if (VM_ToPrimitive(*px, x) || VM_ToPrimitive(*py, y)) return 1;
    // Two strings compare by their bytes, so "10" is less than "9"; if either side is not a
    // string, both become numbers and 10 is not less than 9.
    if (px->Kind() == VALUE_STRING && py->Kind() == VALUE_STRING) {
        const char* a = Value_GetStringText(*px);
        const char* b = Value_GetStringText(*py);
        out = MakeBool(std::strcmp(a ? a : "", b ? b : "") < 0);
        return 0;
    }
    double a;
    double b;
    if (VM_ToNumber(a, *px) || VM_ToNumber(b, *py)) return 1;
    // Undefined keeps "not comparable" apart from false. A caller that works out 1 <= NaN as not
    // (NaN < 1) would otherwise get true.
    out = std::isnan(a) || std::isnan(b) ? MakeUndefined() : MakeBool(a < b);
    return 0;
}

int VM_AbstractEquals(bool& out, const ScriptValue& x, const ScriptValue& y) {
    if (const auto hook = VM_ScriptObjectServices().abstractEquals) return hook(out, x, y);
    const ValueKind a = x.Kind();
    const ValueKind b = y.Kind();
    const auto nullish = [](ValueKind kind) { return kind == VALUE_UNDEFINED || kind == VALUE_NULL; };
    // This must come before the numeric path: null converts to 0 there, and null == 0 would become
    // true. Here null and undefined equal only each other.
    if (nullish(a) || nullish(b)) {
        out = nullish(a) && nullish(b);
        return 0;
    }
    // Texts are compared as they stand, so "1" and "1.0" differ although both convert to 1.
    if (a == VALUE_STRING && b == VALUE_STRING) {
        out = VM_StrictEquals(x, y);
        return 0;
    }
    // Objects are not converted for the comparison; by the built-in strict rules an object and a
    // primitive differ in kind and so are unequal.
    if (VM_IsObjectValue(x) || VM_IsObjectValue(y)) {
        out = VM_StrictEquals(x, y);
        return 0;
    }
    double m;
    double n;
    // Mixed primitives meet as numbers, so true equals "1". An array or unset value does not
    // convert and answers 1.
    if (VM_ToNumber(m, x) || VM_ToNumber(n, y)) return 1;
    out = m == n;
    return 0;
}

bool VM_StrictEquals(const ScriptValue& x, const ScriptValue& y) {
    if (const auto hook = VM_ScriptObjectServices().strictEquals) return hook(x, y);
    const ValueKind a = x.Kind();
    const ValueKind b = y.Kind();
    // Must precede the kind test, since an int32 1 and a real 1 are equal despite their kinds. NaN
    // stays unequal to itself.
    if (IsNumberKind(a) && IsNumberKind(b)) return NumberOf(x) == NumberOf(y);
    if (a != b) return false;
    switch (a) {
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_BOOL:
        return (x.real != 0) == (y.real != 0);
    case VALUE_STRING: {
        const char* s = Value_GetStringText(x);
        const char* t = Value_GetStringText(y);
        return std::strcmp(s ? s : "", t ? t : "") == 0;
    }
    default:
        // Identity, not contents: two separate arrays with the same elements are unequal.
        return x.ptr == y.ptr;
    }
}

// A hook may return with the exception merely pending, so the caller still has to leave its
// instruction afterwards.
void VM_ThrowTypeError(const char* message) {
    if (const auto hook = VM_ScriptObjectServices().throwTypeError) return hook(message);
    Throw("TypeError", message);
}

void VM_ThrowReferenceError(const char* message) {
    if (const auto hook = VM_ScriptObjectServices().throwReferenceError) return hook(message);
    Throw("ReferenceError", message);
}

void VM_ReleaseValue(ScriptValue& value) {
    if (value.Kind() == VALUE_ITERATOR) {
        // Iterators never reach FreeValue; freeing one is left entirely to the hook. The unwinding
        // in VM_Throw.cpp comes through here for each variable slot it drops.
        if (const auto hook = VM_ScriptObjectServices().freeIterator) hook(value);
        return;
    }
    FreeValue(value);
}

void VM_FreeTryRecord(void* record) {
    // Unwinding calls this for frames that never entered a try statement, whose record is null.
    if (!record) return;
    if (const auto hook = VM_ScriptObjectServices().freeTryRecord) return hook(record);
    // Without the hook the record is freed as one block, so it must come from the allocator that
    // MemFree serves.
    MemFree(record);
}

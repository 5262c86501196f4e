/*
 * Turns script arguments into C++ numbers, booleans, pointers and text, and parses text as a
 * number. The detail readers receive what the header's inline readers pass on, which is any
 * argument that is not a plain real. Strings and objects that are read as numbers go through
 * Value_ToNumber, which prefers an installed conversion and otherwise parses strings with
 * StringToNumber. A kind that a reader rejects raises an error naming the current builtin, and the
 * fallback after it is returned only if RaiseError comes back.
 */
#include "Files/Code/Code_Arguments.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "Files/Code/Code_Error.h"
#include "Files/Code/Code_Numeric.h"
#include "Platform/MemoryManager.h"

namespace {
void RaiseArgumentError(const ScriptValue* args, int n, const char* expected) {
    const char* name = Code_CurrentBuiltinName() ? Code_CurrentBuiltinName() : "<unknown>";
    // Arguments are indexed from 0 but reported from 1, so args[0] appears as argument 1.
    RaiseError("%s argument %d incorrect type (%s) expecting %s", name, n + 1, ValueKindName(args[n]),
               expected);
}

// A real, bool, int32 or int64 as a real; strings and objects through the number conversion.
bool NumberOf(const ScriptValue& v, double& out) {
    // The integer kinds return false here and the callers read them directly, because an int64
    // beyond 2^53 would lose low digits as a double.
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        out = RealAsArgument(v.real);
        return true;
    case VALUE_STRING:
    case VALUE_OBJECT:
        out = RealAsArgument(Value_ToNumber(v));
        return true;
    default:
        return false;
    }
}

bool IsSpace(char c) {
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return c == ' ' || (c >= '\t' && c <= '\r');
}
const char* SkipSpace(const char* p) {
    // The terminator is not a space, so the walk stops at the end of the text.
    while (IsSpace(*p))
        ++p;
    return p;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Hexadecimal digits into a 32-bit integer that keeps its low 32 bits and reads as signed.
double ReadHex(const char* p, const char*& end) {
    uint32_t n = 0;
    // Each shift pushes the oldest digit out at the top: 0x1FFFFFFFF keeps 0xFFFFFFFF and reads as
    // -1.
    for (; HexDigit(*p) >= 0; ++p)
        n = (n << 4) | static_cast<uint32_t>(HexDigit(*p));
    end = p;
    return static_cast<int32_t>(n);
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}
} // namespace

// Null, empty and blank texts give 0, while text that is not wholly a number gives NaN.
double StringToNumber(const char* text) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    if (!text) return 0.0;
    const char* p = SkipSpace(text);
    if (!*p) return 0.0;
    double number;
    const char* end;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        if (HexDigit(p[2]) < 0) return kNaN;
        number = ReadHex(p + 2, end);
    } else if (StartsWith(p, "+Infinity") || StartsWith(p, "-Infinity")) {
        number = *p == '-' ? -kInfinity : kInfinity;
        // The sign and the eight letters make nine characters.
        end = p + 9;
    } else if (StartsWith(p, "Infinity")) {
        number = kInfinity;
        end = p + 8;
    } else if ((*p >= '0' && *p <= '9') || *p == '.' || *p == '+' || *p == '-') {
        char* stop;
        // When strtod converts nothing, as for a lone "." or "+", it leaves stop at p, and the
        // leftover test below then gives NaN.
        number = std::strtod(p, &stop);
        end = stop;
    } else {
        return kNaN;
    }
    // Only white space may follow the number: "12 " gives 12 and "12px" gives NaN.
    return *SkipSpace(end) ? kNaN : number;
}

double Value_ToNumber(const ScriptValue& value) {
    // An installed conversion takes strings as well as objects, so StringToNumber is then bypassed
    // here.
    if (const auto toNumber = Value_ObjectServices().toNumber) return toNumber(value);
    if (value.Kind() == VALUE_STRING) return StringToNumber(Value_GetStringText(value));
    return std::numeric_limits<double>::quiet_NaN();
}

namespace {
// What GetArgReal accepts: reals and bools (NaN and the infinities read as 0), strings and objects
// through the number conversion, and the integers.
bool RealOf(const ScriptValue& v, double& out) {
    switch (v.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
        out = RealAsArgument(v.real);
        return true;
    case VALUE_STRING:
    case VALUE_OBJECT:
        // The result is passed on unfiltered: without an installed conversion the string "abc"
        // reads as NaN, whereas a real NaN argument reads as 0.
        out = Value_ToNumber(v);
        return true;
    case VALUE_INT32:
        out = v.i32;
        return true;
    case VALUE_INT64:
        out = static_cast<double>(v.i64);
        return true;
    default:
        return false;
    }
}
} // namespace

double code_arguments_detail::RealArgument(const ScriptValue* args, int n) {
    double real;
    if (RealOf(args[n], real)) return real;
    RaiseArgumentError(args, n, "a Number (TNGR)");
    return 0.0;
}

float code_arguments_detail::FloatArgument(const ScriptValue* args, int n) {
    double real;
    if (RealOf(args[n], real)) return static_cast<float>(real);
    RaiseArgumentError(args, n, "a Number (TNGF)");
    return 0.0f;
}

int32_t code_arguments_detail::Int32Argument(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    double number;
    if (NumberOf(v, number)) return TruncToInt32(number);
    if (v.Kind() == VALUE_INT32) return v.i32;
    if (v.Kind() == VALUE_INT64) return Low32(v.i64);
    RaiseArgumentError(args, n, "a Number (TNGI32)");
    return 0;
}

uint32_t code_arguments_detail::UInt32Argument(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    double number;
    // Going through int64 lets negative numbers wrap, so -1.0 becomes 4294967295; converting a
    // negative double straight to unsigned is undefined.
    if (NumberOf(v, number)) return static_cast<uint32_t>(static_cast<uint64_t>(TruncToInt64(number)));
    if (v.Kind() == VALUE_INT32) return static_cast<uint32_t>(v.i32);
    if (v.Kind() == VALUE_INT64) return static_cast<uint32_t>(static_cast<uint64_t>(v.i64));
    RaiseArgumentError(args, n, "a Number (TNGU32)");
    return 0;
}

int64_t code_arguments_detail::Int64Argument(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    double number;
    if (NumberOf(v, number)) return TruncToInt64(number);
    if (v.Kind() == VALUE_INT32) return v.i32;
    if (v.Kind() == VALUE_INT64) return v.i64;
    RaiseArgumentError(args, n, "a Number");
    return 0;
}

// Strings and objects are rejected here, unlike in the number readers. Negative reals and integers
// are false, and a real of exactly 0.5 is false too.
bool code_arguments_detail::BoolArgument(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case VALUE_REAL:
        return v.real > 0.5;
    case VALUE_BOOL:
        return v.real != 0.0;
    case VALUE_INT32:
        return v.i32 > 0;
    case VALUE_INT64:
        return v.i64 > 0;
    default:
        RaiseArgumentError(args, n, "a Number (TNGB)");
        return false;
    }
}

intptr_t GetArgPtrOrNumber(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case VALUE_REAL:
        // A real passes through 32 bits, so a full-width address has to arrive as an int64 or a
        // pointer.
        return TruncToInt32(v.real);
    case VALUE_INT32:
        return v.i32;
    case VALUE_INT64:
        return static_cast<intptr_t>(v.i64);
    case VALUE_PTR:
        return reinterpret_cast<intptr_t>(v.ptr);
    default:
        RaiseArgumentError(args, n, "a Number or Pointer");
        return -1;
    }
}

const char* GetArgString(const ScriptValue* args, int n) {
    const ScriptValue& v = args[n];
    switch (v.Kind()) {
    case VALUE_STRING:
        // This text still belongs to the value and must not be freed by the caller, unlike the
        // block made below.
        return Value_GetStringText(v);
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
    case VALUE_OBJECT:
        return Value_NewText(v, 16);
    default:
        RaiseArgumentError(args, n, "a String (TNGS)");
        return nullptr;
    }
}

// The members initialise in their declared order, so text_ is set before owned_ tests it; swapping
// the fields in the class would break this. A string's text is borrowed, so the argument must keep
// it alive while this object is in use.
ArgumentText::ArgumentText(const ScriptValue* args, int n)
    : text_(GetArgString(args, n)), owned_(args[n].Kind() != VALUE_STRING && text_) {}

ArgumentText::~ArgumentText() {
    if (owned_) MemFree(const_cast<char*>(text_));
}

// Date objects: the constructor called and constructed, Date.now, Date.UTC and Date.parse, and
// toISOString. The current time is the C library's, in whole seconds.
#include <cctype>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iterator>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Date.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_UTF16.h"
#include "Files/Javascript/JS_Unimplemented.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr const char* kPrimitiveValue = "[[PrimitiveValue]]";
constexpr size_t kISOTextSize = 64;
// "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ": each field's width and the character after it.
constexpr struct {
    int width;
    char after;
} kISOFields[] = {{4, '-'}, {2, '-'}, {2, 'T'}, {2, ':'}, {2, ':'}, {2, '.'}, {3, 'Z'}};

// value as "%0*d" writes it: the sign, then zeros up to width characters in all, then the digits.
char* AppendField(char* out, int value, int width) {
    char digits[12];
    int count = 0;
    auto magnitude = static_cast<uint32_t>(value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value));
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *out++ = '-';
    for (int pad = width - count - (value < 0 ? 1 : 0); pad > 0; --pad)
        *out++ = '0';
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

double Now() {
    return static_cast<double>(std::time(nullptr)) * 1000;
}

// Argument i as a number (fallback when not passed); a failed conversion reads as NaN.
double NumberArgument(int argc, const ScriptValue* args, int i, double fallback) {
    if (i >= argc) return fallback;
    ScriptValue number;
    if (JS_ToNumber(number, args[i]) != 0) return kJSNaN;
    return JS_NumberOf(number);
}

// The time of the fields year, month, date, hours, minutes, seconds, ms read from the arguments
// (date defaults to 1, the rest to 0), a year from 0 to 99 being one of the 1900s; clipped.
double TimeOfFields(int argc, const ScriptValue* args) {
    double fields[7] = {0, 0, 1, 0, 0, 0, 0};
    for (int i = 0; i < 7; ++i)
        fields[i] = NumberArgument(argc, args, i, fields[i]);
    if (fields[0] >= 0 && fields[0] <= 99) fields[0] += 1900;
    const double day = JS_MakeDay(fields[0], fields[1], fields[2]);
    return JS_TimeClip(JS_MakeDate(day, JS_MakeTime(fields[3], fields[4], fields[5], fields[6])));
}

double ConstructedTime(int argc, const ScriptValue* args) {
    if (argc == 0) return Now();
    if (argc == 1) {
        if (args[0].Kind() == VALUE_STRING) return JS_ParseDate(Value_GetStringText(args[0]));
        return NumberArgument(argc, args, 0, 0);
    }
    const double time = TimeOfFields(argc, args);
    return VM_PendingException().pending ? 0 : time;
}

// One field of the date text: a run of digits, or a separator (one of the characters given).
struct DateField {
    int digits;
    const char* separators;
};
// The fields in reading order and where each lands in the values below.
constexpr DateField kForm[] = {{4, nullptr}, {0, "-"}, {2, nullptr}, {0, "-"}, {2, nullptr}, {0, "T"},
                               {2, nullptr}, {0, ":"}, {2, nullptr}, {0, ":"}, {2, nullptr}, {0, "."},
                               {3, nullptr}, {0, "+-"}, {2, nullptr}, {0, ":"}, {2, nullptr}};
enum DateValue { kYear, kMonth, kDay, kHours, kMinutes, kSeconds, kMs, kSign, kOffsetHours, kOffsetMinutes };

bool IsDigit(uint32_t c) {
    return c < 0x80 && std::isdigit(static_cast<int>(c));
}
} // namespace

double JS_ParseDate(const char* text) {
    double values[] = {1970, 1, 1, 0, 0, 0, 0, 1, 0, 0};
    UTF8Reader reader;
    reader.Init(text ? text : "");
    int value = 0;
    uint32_t c = reader.Next();
    for (const DateField& field : kForm) {
        if (field.separators) {
            const char* match = nullptr;
            for (const char* s = field.separators; *s && !match; ++s)
                if (c == static_cast<unsigned char>(*s)) match = s;
            if (!match) break;
            if (field.separators[1]) values[value++] = *match == '-' ? -1 : 1; // the offset's sign
            c = reader.Next();
            continue;
        }
        double number = 0;
        int read = 0;
        for (; read < field.digits && IsDigit(c); ++read, c = reader.Next())
            number = number * 10 + (c - '0');
        if (read < field.digits) break;
        values[value++] = number;
    }
    const double day = JS_MakeDay(values[kYear], values[kMonth] - 1, values[kDay]);
    const double time = JS_MakeTime(values[kHours], values[kMinutes], values[kSeconds], values[kMs]);
    if (std::isnan(day) || std::isnan(time)) return kJSNaN;
    return day * kJSMsPerDay + time - values[kSign] * JS_MakeTime(values[kOffsetHours], values[kOffsetMinutes], 0, 0);
}

TNObjectBase* JS_NewDate(ScriptValue& result, double time) {
    TNObjectBase* date = JS_NewStandardObject(result);
    date->prototype = JS_Runtime().datePrototype;
    date->className = "Date";
    date->AddValue(kPrimitiveValue, MakeReal(time), 0);
    return date;
}

JS_BUILTIN(F_Date_construct) {
    JS_NewDate(result, ConstructedTime(argc, args));
}

// Gives the text of a Date made from the arguments, which Date.prototype.toString refuses.
JS_BUILTIN(F_Date_call) {
    ScopedValue date;
    JS_NewDate(*date, ConstructedTime(argc, args));
    JS_ToString(result, *date);
}

JS_BUILTIN(F_Date_now) {
    result = MakeReal(Now());
}

JS_BUILTIN(F_Date_UTC) {
    result = MakeReal(TimeOfFields(argc, args));
}

JS_BUILTIN(F_Date_parse) {
    if (argc < 1) {
        result = MakeReal(JS_ParseDate(""));
        return;
    }
    const ArgumentText text(args, 0);
    result = MakeReal(JS_ParseDate(text.Get()));
}

// The time-of-day fields are fmod's, so they carry the sign of a time before 1970. A time that is
// not finite or lies beyond the range of time values has no text (its fields fit no integer), nor
// has a receiver whose "[[PrimitiveValue]]" holds no number (a String object's text, say: its
// pointer is no time). The text is laid out here as snprintf would write it, at a fraction of the cost.
JS_BUILTIN(F_DateProto_toISOString) {
    TNObjectBase* object = Instance_SelfObject(self);
    const int32_t slot = object ? Variable_FindSlot(object, kPrimitiveValue) : -1;
    const ScriptValue* value = slot >= 0 ? object->FindMapSlot(slot) : nullptr;
    const ValueKind kind = value ? value->Kind() : VALUE_UNSET;
    const bool number = kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64 || kind == VALUE_BOOL;
    const double t = number ? JS_NumberOf(*value) : kJSNaN;
    if (!std::isfinite(t) || std::fabs(t) > kJSMaxTime) {
        JS_ThrowRangeError("NoMessage");
        return;
    }
    const JSDateFields date = JS_DateFieldsFromTime(t);
    const double fields[] = {date.year,
                             date.month + 1,
                             date.date,
                             std::fmod(std::floor(t / 3600000), 24),
                             std::fmod(std::floor(t / 60000), 60),
                             std::fmod(std::floor(t / 1000), 60),
                             std::fmod(t, 1000)};
    char text[kISOTextSize];
    char* out = text;
    for (size_t i = 0; i < std::size(fields); ++i) {
        out = AppendField(out, static_cast<int>(fields[i]), kISOFields[i].width);
        *out++ = kISOFields[i].after;
    }
    *out = '\0';
    SetStringValue(result, text);
}

namespace {
// Date.prototype's methods in their order; all but toISOString are left out.
constexpr const char* kMethods[] = {
    "toString",         "toDateString",       "toTimeString",      "toLocaleString",      "toLocaleDateString",
    "toLocaleTimeString", "valueOf",          "getTime",           "getFullYear",         "getUTCFullYear",
    "getMonth",         "getUTCMonth",        "getDate",           "getUTCDate",          "getDay",
    "getUTCDay",        "getHours",           "getUTCHours",       "getMinutes",          "getUTCMinutes",
    "getSeconds",       "getUTCSeconds",      "getMilliseconds",   "getUTCMilliseconds",  "getTimezoneOffset",
    "setTime",          "setMilliseconds",    "setUTCMilliseconds", "setSeconds",         "setUTCSeconds",
    "setMinutes",       "setUTCMinutes",      "setHours",          "setUTCHours",         "setDate",
    "setUTCDate",       "setMonth",           "setUTCMonth",       "setFullYear",         "setUTCFullYear",
    "toUTCString",      "toISOString",        "toJSON"};
static_assert(std::size(kMethods) == 43);
} // namespace

void JS_InitDate() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "Date";
    JS_Runtime().datePrototype = prototype;
    for (const char* name : kMethods) {
        const TRoutine native = std::strcmp(name, "toISOString") == 0 ? F_DateProto_toISOString : JS_Unimplemented;
        prototype->AddObject(name, JS_CreateBuiltinFunction(native, 0, false), kJSHidden);
    }
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_Date_call, 7, false);
    constructor->constructHook = F_Date_construct;
    prototype->AddObject("constructor", constructor, 0);
    constructor->AddObject("now", JS_CreateBuiltinFunction(F_Date_now, 0, false), 0);
    constructor->AddObject("UTC", JS_CreateBuiltinFunction(F_Date_UTC, 7, false), 0);
    constructor->AddObject("parse", JS_CreateBuiltinFunction(F_Date_parse, 0, false), 0);
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    slot->flags = kJSHidden;
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Date", constructor, 0);
}

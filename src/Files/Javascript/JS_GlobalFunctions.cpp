// isNaN, isFinite, parseInt and parseFloat (ES5 15.1.2). Both parsers skip only tab, line feed,
// form feed, carriage return and space ahead of the number.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Global.h"

namespace {
const char* SkipSpace(const char* p) {
    while (*p == '\t' || *p == '\n' || *p == '\f' || *p == '\r' || *p == ' ')
        ++p;
    return p;
}

// Argument 0 as a text (held by text) past its leading space; null without an argument (the result
// NaN), after the TypeError for one that cannot become a text, or with an exception pending.
const char* TextArgument(ScriptValue& result, int argc, ScriptValue* args, ScopedValue& text, const char* message) {
    if (argc < 1) {
        result = MakeReal(kJSNaN);
        return nullptr;
    }
    const int code = JS_ToString(*text, args[0]);
    if (code == 1) JS_ThrowTypeError(message);
    if (code != 0) return nullptr;
    const char* chars = Value_GetStringText(*text);
    return SkipSpace(chars ? chars : "");
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'z') return c - 'a' + 10;
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    return 36;
}

// The value of the digits of the radix at p (at least one): exact while it fits 64 bits, then
// grown in doubles; radix 10 is read whole, correctly rounded.
double Digits(const char* p, int radix) {
    const char* end = p;
    while (DigitValue(*end) < radix)
        ++end;
    if (radix == 10) {
        double value = 0;
        const auto [last, error] = std::from_chars(p, end, value);
        return error == std::errc::result_out_of_range ? HUGE_VAL : value;
    }
    uint64_t exact = 0;
    for (; p < end; ++p) {
        const auto digit = static_cast<uint64_t>(DigitValue(*p));
        if (exact > (UINT64_MAX - digit) / static_cast<uint64_t>(radix)) break;
        exact = exact * static_cast<uint64_t>(radix) + digit;
    }
    double value = static_cast<double>(exact);
    for (; p < end; ++p)
        value = value * radix + DigitValue(*p);
    return value;
}

bool StartsWithHexPrefix(const char* p) {
    return p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
}
} // namespace

JS_BUILTIN(F_isNaN) {
    ScriptValue number = MakeReal(kJSNaN);
    if (JS_ToNumber(number, JS_Argument(argc, args, 0)) == 2) return;
    result = MakeBool(std::isnan(number.real));
}

JS_BUILTIN(F_isFinite) {
    ScriptValue number = MakeReal(kJSNaN);
    if (JS_ToNumber(number, JS_Argument(argc, args, 0)) == 2) return;
    result = MakeBool(!JS_IsNotFinite(number.real));
}

// The digits are not kept to 32 bits: "4294967297" gives 4294967297.
JS_BUILTIN(F_parseInt) {
    ScopedValue text;
    const char* p = TextArgument(result, argc, args, text, "parseInt expects a string as the first argument");
    if (!p) return;
    double sign = 1;
    if (*p == '-') sign = -1;
    if (*p == '-' || *p == '+') ++p;
    ScriptValue radixValue = MakeReal(0);
    if (JS_ToInt32(radixValue, JS_Argument(argc, args, 1)) == 2) return;
    int radix = static_cast<int>(radixValue.real);
    if (radix == 0) {
        radix = StartsWithHexPrefix(p) ? 16 : 10;
        if (radix == 16) p += 2;
    } else if (radix < 2 || radix > 36) {
        result = MakeReal(kJSNaN);
        return;
    } else if (radix == 16 && StartsWithHexPrefix(p)) {
        p += 2;
    }
    result = MakeReal(DigitValue(*p) < radix ? sign * Digits(p, radix) : kJSNaN);
}

// An ES5 decimal literal ("Infinity" included, not the C library's other forms); NaN for none and
// for digits beyond a double's range.
JS_BUILTIN(F_parseFloat) {
    ScopedValue text;
    const char* p = TextArgument(result, argc, args, text, "parseFloat expects a string as the first argument");
    if (!p) return;
    const char* start = p;
    const double value = JS_DecimalPrefix(p);
    const bool infinityWord = (*start == '+' || *start == '-' ? start[1] : *start) == 'I';
    result = MakeReal(std::isinf(value) && !infinityWord ? kJSNaN : value);
}

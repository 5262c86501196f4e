// Numbers to text and back as ES5 has them (9.3.1 and 9.8.1). The C library's strtod is not used:
// it also reads hexadecimal floats, "inf", "nan" and the locale's decimal separator. The decimal
// literal is scanned here and converted with std::from_chars; digits come from std::to_chars'
// shortest round-trip form.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Files/Base/Utf8.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_UTF16.h"

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigit(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Past the white space at p (characters as the runner's UTF-8 rules read them).
const char* SkipWhiteSpace(const char* p) {
    for (;;) {
        const char* next = p;
        const uint16_t code = Utf8_DecodeChar(next);
        if (code == 0 || !JS_IsWhiteSpace(code)) return p;
        p = next;
    }
}

// "0x" and its digits, kept to a signed 32-bit value; NaN without a digit.
double Hexadecimal(const char*& p) {
    p += 2;
    if (HexDigit(*p) < 0) return kJSNaN;
    uint32_t value = 0;
    for (int digit; (digit = HexDigit(*p)) >= 0; ++p)
        value = value << 4 | static_cast<uint32_t>(digit);
    return static_cast<int32_t>(value);
}

// The longest prefix at p that is a decimal literal: [+-] (digits [. digits] | . digits) [e [+-]
// digits]. p moves past it (it stays when there is none).
double Decimal(const char*& p) {
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '+' || *q == '-') ++q;
    const char* digits = q;
    int integerDigits = 0; // significant ones, for a result out of range
    int leadingFractionZeros = 0;
    bool significant = false;
    for (; IsDigit(*q); ++q)
        if (significant || *q != '0') {
            significant = true;
            ++integerDigits;
        }
    bool any = q > digits;
    if (*q == '.') {
        const char* fraction = ++q;
        for (; IsDigit(*q); ++q)
            if (!significant && *q == '0') ++leadingFractionZeros;
            else significant = true;
        if (q > fraction) any = true;
    }
    if (!any) return kJSNaN;
    long exponent = 0;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        const bool minus = *e == '-';
        if (*e == '+' || *e == '-') ++e;
        if (IsDigit(*e)) {
            for (; IsDigit(*e); ++e)
                if (exponent < 100000) exponent = exponent * 10 + (*e - '0');
            if (minus) exponent = -exponent;
            q = e;
        }
    }
    p = q;
    double value = 0;
    const auto [end, error] = std::from_chars(negative ? digits - 1 : digits, q, value);
    if (error == std::errc::result_out_of_range) {
        const long magnitude = integerDigits > 0 ? integerDigits + exponent : exponent - leadingFractionZeros;
        value = magnitude > 0 ? HUGE_VAL : 0.0;
        if (negative) value = -value;
    }
    return value;
}

bool StartsWith(const char* text, const char* prefix) {
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

char* Digits(char* out, const char* digits, int count) {
    std::memcpy(out, digits, static_cast<size_t>(count));
    return out + count;
}

char* Zeros(char* out, int count) {
    std::memset(out, '0', static_cast<size_t>(count));
    return out + count;
}
} // namespace

double JS_DecimalPrefix(const char*& p) {
    if (StartsWith(p, "+Infinity") || StartsWith(p, "-Infinity")) {
        const double value = *p == '-' ? -HUGE_VAL : HUGE_VAL;
        p += 9;
        return value;
    }
    if (StartsWith(p, "Infinity")) {
        p += 8;
        return HUGE_VAL;
    }
    return Decimal(p);
}

double JS_StringToNumber(const char* text) {
    const char* p = SkipWhiteSpace(text ? text : "");
    if (!*p) return 0;
    double value;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        value = Hexadecimal(p);
        if (std::isnan(value)) return value;
    } else {
        const char* start = p;
        value = JS_DecimalPrefix(p);
        if (p == start) return kJSNaN;
    }
    return *SkipWhiteSpace(p) ? kJSNaN : value;
}

size_t JS_NumberToText(double number, char* buffer) {
    char* out = buffer;
    if (std::isnan(number)) {
        std::memcpy(buffer, "NaN", 4);
        return 3;
    }
    if (number == 0) {
        std::memcpy(buffer, "0", 2);
        return 1;
    }
    if (number < 0) {
        *out++ = '-';
        number = -number;
    }
    if (std::isinf(number)) {
        std::memcpy(out, "Infinity", 9);
        return static_cast<size_t>(out - buffer) + 8;
    }
    if (number < 9007199254740992.0 && number == std::trunc(number)) { // an integer: its digits
        out = std::to_chars(out, buffer + kJSNumberTextSize - 1, static_cast<int64_t>(number)).ptr;
        *out = '\0';
        return static_cast<size_t>(out - buffer);
    }
    // d.ddde[+-]x: the shortest digits d1..dk and the exponent n of 0.d1..dk x 10^n.
    char scientific[kJSNumberTextSize];
    const char* end = std::to_chars(scientific, scientific + sizeof scientific, number,
                                    std::chars_format::scientific).ptr;
    const char* e = static_cast<const char*>(std::memchr(scientific, 'e', static_cast<size_t>(end - scientific)));
    char digits[20];
    int k = 0;
    for (const char* c = scientific; c < e; ++c)
        if (*c != '.') digits[k++] = *c;
    int exponent = 0;
    std::from_chars(e[1] == '+' ? e + 2 : e + 1, end, exponent);
    const int n = exponent + 1;
    if (n <= -6 || n > k + 20) {
        *out++ = digits[0];
        if (k > 1) {
            *out++ = '.';
            out = Digits(out, digits + 1, k - 1);
        }
        *out++ = 'e';
        *out++ = n - 1 < 0 ? '-' : '+';
        out = std::to_chars(out, buffer + kJSNumberTextSize - 1, std::abs(n - 1)).ptr;
    } else if (n <= 0) {
        *out++ = '0';
        *out++ = '.';
        out = Zeros(out, -n);
        out = Digits(out, digits, k);
    } else if (k > n) {
        out = Digits(out, digits, n);
        *out++ = '.';
        out = Digits(out, digits + n, k - n);
    } else {
        out = Digits(out, digits, k);
        out = Zeros(out, n - k);
    }
    *out = '\0';
    return static_cast<size_t>(out - buffer);
}

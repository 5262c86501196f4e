// The abstract relational comparison, abstract equality and strict equality. Strings compare on
// their UTF-8 bytes in place: prefixes first, then code points.
#include <cmath>
#include <cstring>

#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_UTF16.h"

namespace {
// The three storage kinds count as one number type, so an int32 3 and a real 3 compare as equal.
bool IsNumberKind(ValueKind kind) {
    return kind == VALUE_REAL || kind == VALUE_INT32 || kind == VALUE_INT64;
}

bool IsNullish(ValueKind kind) {
    return kind == VALUE_UNDEFINED || kind == VALUE_NULL;
}

const char* TextOf(const ScriptValue& value) {
    // A string value may have no text; it then reads as empty, as the C string functions used here
    // need a valid pointer.
    const char* text = Value_GetStringText(value);
    return text ? text : "";
}

// An empty prefix matches every text, since zero bytes are compared.
bool IsPrefix(const char* prefix, const char* text) {
    return std::strncmp(prefix, text, std::strlen(prefix)) == 0;
}

// px < py for two texts, neither a prefix of the other.
bool TextLess(const char* px, const char* py) {
    UTF8Reader x;
    UTF8Reader y;
    x.Init(px);
    y.Init(py);
    for (;;) {
        const uint32_t a = x.Next();
        const uint32_t b = y.Next();
        if (a != b) return a < b;
        // Both texts ended together without a difference; without this test the loop would read on
        // past the terminators.
        if (a == 0) return false;
    }
}

// 1 true, 0 false, -1 undefined.
int NumberLess(double px, double py) {
    // A NaN on either side makes the order undefined, which JS_RelationalCompare turns into an
    // undefined result.
    if (std::isnan(px) || std::isnan(py)) return -1;
    return px < py ? 1 : 0; // the infinities and signed zeros order as the steps of 11.8.5 say
}

// The caller must have checked SameType first, because only the kind of x selects which field of
// both values is read. Kinds not listed are unequal, even to themselves.
bool SameTypeEquals(const ScriptValue& x, const ScriptValue& y) {
    switch (x.Kind()) {
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_REAL:
    case VALUE_INT32:
    case VALUE_INT64:
        return JS_NumberOf(x) == JS_NumberOf(y);
    case VALUE_STRING:
        return std::strcmp(TextOf(x), TextOf(y)) == 0;
    case VALUE_BOOL:
        return x.real == y.real;
    case VALUE_OBJECT:
        return x.obj == y.obj;
    default:
        return false;
    }
}

// Booleans are not counted as numbers here, so JS_AbstractEquals converts them before it compares.
bool SameType(ValueKind a, ValueKind b) {
    return a == b || (IsNumberKind(a) && IsNumberKind(b));
}

// One side of == becomes a number; false when the conversion failed (its TypeError thrown).
bool ToNumberSide(ScopedValue& side, bool right, int& code) {
    ScriptValue number = MakeReal(0);
    code = JS_ToNumber(number, *side);
    // Code 1 gets its TypeError here; any other nonzero code goes back to the caller without a
    // throw.
    if (code == 1)
        JS_ThrowTypeError(right ? "Failed to convert right-hand-side of == to a number."
                                : "Failed to convert left-hand-side of == to a number.");
    if (code != 0) return false;
    // The old value is released only after the conversion has read it, and the side then owns the
    // number.
    ClearValue(*side);
    *side = number;
    return true;
}

// Works as ToNumberSide does, but turns an object into a primitive with the number hint; the next
// round of JS_AbstractEquals looks at the new kind.
bool ToPrimitiveSide(ScopedValue& side, bool right, int& code) {
    ScriptValue primitive = MakeUndefined();
    code = F_JS_ToPrimitive(primitive, *side, kJSHintNumber);
    if (code == 1)
        JS_ThrowTypeError(right ? "Failed to convert right-hand-side of == to a primitive."
                                : "Failed to convert left-hand-side of == to a primitive.");
    if (code != 0) return false;
    ClearValue(*side);
    *side = primitive;
    return true;
}
} // namespace

bool JS_TypesDiffer(ValueKind x, ValueKind y) {
    const auto numeric = [](ValueKind kind) { return IsNumberKind(kind) || kind == VALUE_BOOL; };
    return x != y && !(numeric(x) && numeric(y));
}

// On return code 0, result is real 1 for x < y, real 0 for not less, or undefined when a NaN took
// part. leftFirst changes only which operand is converted first, which matters because a
// conversion may run script; the comparison itself stays x against y.
int JS_RelationalCompare(ScriptValue& result, const ScriptValue& x, const ScriptValue& y, bool leftFirst) {
    if (x.Kind() == VALUE_REAL && y.Kind() == VALUE_REAL) { // each is its own primitive and number
        const int less = NumberLess(x.real, y.real);
        result = less < 0 ? MakeUndefined() : MakeReal(less);
        return 0;
    }
    result = MakeReal(0);
    ScopedValue px;
    ScopedValue py;
    const int first = leftFirst ? F_JS_ToPrimitive(*px, x, kJSHintNumber) : F_JS_ToPrimitive(*py, y, kJSHintNumber);
    // When the first conversion fails, the second is not run and the first code is carried on.
    const int second =
        first != 0 ? first : (leftFirst ? F_JS_ToPrimitive(*py, y, kJSHintNumber) : F_JS_ToPrimitive(*px, x, kJSHintNumber));
    if (second == 2) return 2;
    if (second == 1) {
        JS_ThrowTypeError("Comparison failed to convert left argument to primitive value.");
        return 1;
    }
    int less;
    // Only two strings compare as text: "10" is less than "9" because '1' sorts before '9'. With
    // "10" and the number 9, both become numbers and the answer is 0.
    if (px->Kind() == VALUE_STRING && py->Kind() == VALUE_STRING) {
        const char* a = TextOf(*px);
        const char* b = TextOf(*py);
        // Testing whether b is a prefix of a comes first, so equal texts give 0. "ab" against
        // "abc" gives 1, and TextLess sees only texts that differ before either ends.
        less = IsPrefix(b, a) ? 0 : IsPrefix(a, b) ? 1 : TextLess(a, b);
    } else {
        ScriptValue a = MakeReal(kJSNaN);
        ScriptValue b = MakeReal(kJSNaN);
        const int code = JS_ToNumber(a, *px);
        if (code != 0) return code;
        const int other = JS_ToNumber(b, *py);
        if (other != 0) return other;
        less = NumberLess(a.real, b.real);
    }
    if (less < 0)
        result = MakeUndefined();
    else
        result.real = less;
    return 0;
}

// Each round either decides or converts one side and looks at the kinds again. For true == "1",
// the first round turns true into 1, the second turns "1" into 1, and the third finds two equal
// numbers.
int JS_AbstractEquals(ScriptValue& result, const ScriptValue& x, const ScriptValue& y) {
    result = MakeReal(0);
    // The conversions replace these copies, so the caller's values stay as they were.
    ScopedValue a;
    ScopedValue b;
    CopyValue(*a, x);
    CopyValue(*b, y);
    for (;;) {
        const ValueKind ka = a->Kind();
        const ValueKind kb = b->Kind();
        int code = 0;
        if (SameType(ka, kb)) {
            result.real = SameTypeEquals(*a, *b) ? 1 : 0;
            return 0;
        }
        // null and undefined equal each other but are never converted, so null == 0 falls through
        // to "not equal" below.
        if (IsNullish(ka) && IsNullish(kb)) {
            result.real = 1;
            return 0;
        }
        const bool numberOrString = IsNumberKind(ka) || ka == VALUE_STRING;
        const bool otherNumberOrString = IsNumberKind(kb) || kb == VALUE_STRING;
        bool converted;
        if (IsNumberKind(ka) && kb == VALUE_STRING)
            converted = ToNumberSide(b, true, code);
        else if (ka == VALUE_STRING && IsNumberKind(kb))
            converted = ToNumberSide(a, false, code);
        else if (ka == VALUE_BOOL)
            converted = ToNumberSide(a, false, code);
        else if (kb == VALUE_BOOL)
            converted = ToNumberSide(b, true, code);
        else if (numberOrString && kb == VALUE_OBJECT)
            converted = ToPrimitiveSide(b, true, code);
        else if (ka == VALUE_OBJECT && otherNumberOrString)
            converted = ToPrimitiveSide(a, false, code);
        else
            return 0; // not equal
        // The failed side's code is returned while result still holds 0.
        if (!converted) return code;
    }
}

// Nothing is converted, so no script runs and nothing is thrown; indexOf and lastIndexOf can call
// it while holding a store pointer.
bool JS_StrictEquals(const ScriptValue& x, const ScriptValue& y) {
    const ValueKind a = x.Kind();
    const ValueKind b = y.Kind();
    if (JS_TypesDiffer(a, b)) return false;
    if (IsNumberKind(a) || a == VALUE_BOOL) {
        return JS_NumberOf(x) == JS_NumberOf(y); // NaN is unequal to everything, +0 equals -0
    }
    // Both kinds are the same from here on: JS_TypesDiffer lets different kinds through only when
    // both are numeric, and those have returned above.
    switch (a) {
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        return true;
    case VALUE_STRING:
        return std::strcmp(TextOf(x), TextOf(y)) == 0;
    case VALUE_OBJECT:
        return x.obj == y.obj;
    default:
        return false;
    }
}

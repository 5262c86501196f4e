// Number: the constructor called (ToNumber) and constructed (a wrapper holding the number in
// "[[PrimitiveValue]]"), the five constants, and Number.prototype's six methods. Texts go through
// snprintf into fixed buffers.
#include "Files/Javascript/JS_Number.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"

namespace {
// The wrapped number is stored and found under this one name: the construct path and JS_InitNumber
// write it, ThisNumber looks it up.
constexpr const char* kPrimitiveValue = "[[PrimitiveValue]]";
// Radix 2 needs the most room: the largest double has 1024 integer digits, and the sign and the
// NUL come on top. A number that large has no fraction, so its integer digits and a fraction never
// add up.
constexpr size_t kRadixTextSize = 1280;
constexpr size_t kFormatTextSize = 256;
// Fraction digits a radix text stops after: enough for every bit of a double's mantissa in radix 2.
constexpr int kMostFractionDigits = 52;

// Compares the class name's text, so Number.prototype passes as well as the wrappers:
// JS_InitNumber gives it the same name.
bool IsNumber(const TNObjectBase* object) {
    return object && object->className && std::strcmp(object->className, "Number") == 0;
}

// Booleans and strings fail here, which is how a numbersOnly method turns away a primitive this
// that JS_NumberOf would otherwise be asked to convert.
bool IsNumberValue(const ScriptValue& value) {
    return value.Kind() == VALUE_REAL || value.Kind() == VALUE_INT32 || value.Kind() == VALUE_INT64;
}

// The number of a primitive this or in this's "[[PrimitiveValue]]"; false after the TypeError
// (this no Number when numbersOnly, or without the property).
bool ThisNumber(CInstance* self, bool numbersOnly, const char* message, double& number) {
    // A primitive this is settled entirely in this branch; only when there is none is self looked
    // at as an object.
    if (ScopedValue primitive; JS_TakePrimitiveThis(self, *primitive)) {
        if (numbersOnly && !IsNumberValue(*primitive)) {
            JS_ThrowTypeError(message);
            return false;
        }
        number = JS_NumberOf(*primitive);
        return true;
    }
    TNObjectBase* object = Instance_SelfObject(self);
    // -1 stands for no object, an object of the wrong class and, through the slot >= 0 test below,
    // a missing property, so all of them end in the same TypeError. With numbersOnly false the
    // class is not checked, and any object with the property will do.
    const int32_t slot = object && (!numbersOnly || IsNumber(object)) ? Variable_FindSlot(object, kPrimitiveValue) : -1;
    const ScriptValue* value = slot >= 0 ? object->FindMapSlot(slot) : nullptr;
    if (!value || value->Kind() == VALUE_UNSET) {
        JS_ThrowTypeError(message);
        return false;
    }
    number = JS_NumberOf(*value);
    return true;
}

void SetNumberText(ScriptValue& result, double number) {
    char text[kJSNumberTextSize];
    JS_NumberToText(number, text);
    SetStringValue(result, text);
}

// Argument 0 as an integer; fallback when it is not passed (or undefined, when undefinedIsAbsent).
double IntegerArgument(int argc, const ScriptValue* args, double fallback, bool undefinedIsAbsent) {
    // toExponential treats an explicit undefined as absent and gets its fallback 5; toFixed does
    // not, so there undefined goes through JS_ToInteger.
    if (argc < 1 || (undefinedIsAbsent && args[0].Kind() == VALUE_UNDEFINED)) return fallback;
    return JS_ToInteger(args[0]);
}

// number (finite) in the radix: the integer part by fmod and floor, the fraction digit by digit
// until it ends or kMostFractionDigits are written.
void RadixText(double number, int radix, char (&text)[kRadixTextSize]) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    double fraction = 0;
    double integer = 0;
    // modf gives both parts the number's sign, so both are negated below. For -255.5 in radix 16
    // they are -255 and -0.5, and the text becomes "-ff.8".
    fraction = std::modf(number, &integer);
    size_t n = 0;
    if (integer < 0 || fraction < 0) {
        text[n++] = '-';
        integer = -integer;
        fraction = -fraction;
    }
    char reversed[kRadixTextSize];
    size_t count = 0;
    // The body runs at least once, so an integer part of 0 still writes its "0", as in "0.1" for
    // 0.5 in radix 2. Digits come out lowest first and are copied back in reverse.
    do {
        reversed[count++] = kDigits[static_cast<int>(std::fmod(integer, radix))];
        integer = std::floor(integer / radix);
    } while (integer > 0 && count < sizeof reversed);
    while (count > 0)
        text[n++] = reversed[--count];
    if (fraction != 0) {
        text[n++] = '.';
        for (int digits = 0; fraction != 0 && digits < kMostFractionDigits; ++digits) {
            double digit = 0;
            // Multiplying by the radix moves the next digit in front of the point; modf takes it
            // off and leaves the rest. In radix 16, 0.5 gives 8 with nothing left, which ends the
            // loop.
            fraction = std::modf(fraction * radix, &digit);
            text[n++] = kDigits[static_cast<int>(digit)];
        }
    }
    text[n] = '\0';
}
} // namespace

JS_BUILTIN(F_Number_call) {
    if (argc < 1) {
        result = MakeReal(0);
        return;
    }
    ScriptValue number;
    if (JS_ToNumber(number, args[0]) == 1) {
        JS_ThrowTypeError("Could not convert to a number");
        return;
    }
    // The conversion can leave an exception pending without returning 1; result is then not
    // written.
    if (!VM_PendingException().pending) result = number;
}

// Unlike the plain call, a failed conversion throws no TypeError here: any nonzero code wraps 0.
// JS_InitNumber must have run first, since the new object takes its prototype from the runtime.
JS_BUILTIN(F_Number_construct) {
    ScriptValue number = MakeReal(0);
    if (argc > 0 && JS_ToNumber(number, args[0]) != 0) number = MakeReal(0);
    TNObjectBase* object = JS_NewStandardObject(result);
    object->prototype = JS_Runtime().numberPrototype;
    object->className = "Number";
    object->AddValue(kPrimitiveValue, MakeReal(JS_NumberOf(number)), 0);
}

JS_BUILTIN(F_NumberProto_toString) {
    double x = 0;
    if (!ThisNumber(self, true, "Cannot use Number.prototype.toString on an object which is not of type Number.", x))
        return;
    if (argc == 1 && args[0].Kind() != VALUE_UNDEFINED) {
        const double radix = JS_ToInteger(args[0]);
        if (radix != 10) {
            // Written as a negated range so that a NaN radix is refused too. The check precedes
            // any look at x, so a bad radix throws even when x is NaN.
            if (!(radix >= 2 && radix <= 36)) {
                JS_ThrowRangeError("Number.prototype.toString radix must be between 2 and 36 inclusive.");
                return;
            }
            if (std::isnan(x)) {
                SetStringValue(result, "NaN");
                return;
            }
            // RadixText needs a finite number, because fmod of an infinity is NaN and cannot index
            // a digit. Infinities fall through to the ordinary text below, as radix 10 does.
            if (std::isfinite(x)) {
                char text[kRadixTextSize];
                RadixText(x, static_cast<int>(radix), text);
                SetStringValue(result, text);
                return;
            }
        }
    }
    SetNumberText(result, x);
}

JS_BUILTIN(F_NumberProto_toLocaleString) {
    double x = 0;
    if (ThisNumber(self, true, "NoMessage", x)) SetNumberText(result, x);
}

JS_BUILTIN(F_NumberProto_valueOf) {
    double x = 0;
    if (ThisNumber(self, true, "NoMessage", x)) result = MakeReal(x);
}

namespace {
// toFixed and toExponential: the digits (0 to 20) read from argument 0, NaN as "NaN", the text by
// the format; toFixed leaves |x| >= 10^21 to ToString.
void FormatWithDigits(ScriptValue& result, CInstance* self, int argc, ScriptValue* args, bool fixed) {
    double x = 0;
    // With numbersOnly false, this may be any primitive, or any object carrying the primitive
    // value.
    if (!ThisNumber(self, false, "NoMessage", x)) return;
    const double digits = IntegerArgument(argc, args, fixed ? 0 : 5, !fixed);
    // Checked before x is looked at, so a NaN x with 21 digits throws rather than giving "NaN".
    if (!(digits >= 0 && digits <= 20)) {
        JS_ThrowRangeError(fixed ? "Number.prototype.toFixed fraction digits should be >= 1 and <= 20"
                                 : "Number.prototype.toExponential fraction digits should be >= 1 and <= 20");
        return;
    }
    if (std::isnan(x)) return SetStringValue(result, "NaN");
    // Infinities leave here too when fixed. What remains has at most 21 integer digits, so with
    // sign, point and 20 decimals the text fits the buffer easily.
    if (fixed && std::fabs(x) >= 1e21) return SetNumberText(result, x);
    char text[kFormatTextSize];
    std::snprintf(text, sizeof text, fixed ? "%.*f" : "%.*e", static_cast<int>(digits), x);
    SetStringValue(result, text);
}
} // namespace

JS_BUILTIN(F_NumberProto_toFixed) {
    FormatWithDigits(result, self, argc, args, true);
}

JS_BUILTIN(F_NumberProto_toExponential) {
    FormatWithDigits(result, self, argc, args, false);
}

JS_BUILTIN(F_NumberProto_toPrecision) {
    double x = 0;
    if (!ThisNumber(self, false, "NoMessage", x)) return;
    const bool absent = argc < 1 || args[0].Kind() == VALUE_UNDEFINED;
    const double precision = absent ? 0 : JS_ToInteger(args[0]);
    // An absent precision skips the range check, since its placeholder 0 would fail it; it gets
    // the ordinary number text further down.
    if (!absent && !(precision >= 1 && precision <= 20)) {
        JS_ThrowRangeError("Number.prototype.toPrecision fraction digits should be > 1 and <= 20");
        return;
    }
    if (std::isnan(x)) return SetStringValue(result, "NaN");
    if (absent) return SetNumberText(result, x);
    const int p = static_cast<int>(precision);
    char text[kFormatTextSize];
    const int length = std::snprintf(text, sizeof text, "%.*g", p, x);
    // %g drops trailing zeros, and this puts them back. For 5 with precision 3 the first print
    // gives "5", length 1, so the second prints two decimals: "5.00".
    if (p > length && !std::strchr(text, '.')) std::snprintf(text, sizeof text, "%.*f", p - length, x);
    SetStringValue(result, text);
}

void JS_InitNumber() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "Number";
    // Published to the runtime because F_Number_construct reads it from there for each wrapper.
    JS_Runtime().numberPrototype = prototype;
    const struct {
        const char* name;
        TRoutine native;
        int length;
    } methods[] = {{"toString", F_NumberProto_toString, 0},       {"toLocaleString", F_NumberProto_toLocaleString, 0},
                   {"valueOf", F_NumberProto_valueOf, 0},         {"toFixed", F_NumberProto_toFixed, 1},
                   {"toExponential", F_NumberProto_toExponential, 1}, {"toPrecision", F_NumberProto_toPrecision, 1}};
    for (const auto& method : methods)
        prototype->AddObject(method.name, JS_CreatePrimitiveMethod(method.native, method.length), kJSHidden);
    // Makes the prototype a Number holding 0, so ThisNumber accepts it as this and its valueOf
    // gives 0.
    prototype->AddValue(kPrimitiveValue, MakeReal(0), 0);
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_Number_call, 0, false);
    // One function object serves both uses: its native is the plain conversion, the hook builds
    // the wrapper.
    constructor->constructHook = F_Number_construct;
    prototype->AddObject("constructor", constructor, 0);
    const struct {
        const char* name;
        // Bit patterns give the exact doubles, infinities and NaN included; the pattern 1 is the
        // smallest subnormal, 2^-1074.
        uint64_t bits;
    } constants[] = {{"MAX_VALUE", 0x7FEFFFFFFFFFFFFFull},
                     {"MIN_VALUE", 0x0000000000000001ull},
                     {"NaN", kJSNaNBits},
                     {"NEGATIVE_INFINITY", 0xFFF0000000000000ull},
                     {"POSITIVE_INFINITY", 0x7FF0000000000000ull}};
    for (const auto& constant : constants)
        constructor->AddReal(constant.name, std::bit_cast<double>(constant.bits), 0);
    // The other half of the link: the prototype already names its constructor, and this slot leads
    // from the constructor to the prototype.
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    // Set after the value is stored, so that the assignment cannot overwrite the flags.
    slot->flags = kJSHidden;
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("Number", constructor, 0);
}

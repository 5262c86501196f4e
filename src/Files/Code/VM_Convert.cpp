// conv, not and neg: the typed forms, the script-object forms, and the direct int-to-real form.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Files/Code/Code_Numeric.h"
#include "Files/Code/VM_Handlers.h"
#include "Files/Code/VM_Machine.h"
#include "Files/Code/VM_ScriptObjectOps.h"

namespace {
constexpr const char* kStringMessage = "Execution Engine - Cannot operate on string type";

// A conversion's source, by its working type.
struct Source {
    int work = -1; // a VMType, or -1 after the failure
    // Beyond `work`, a reader fills just the one field that belongs to that type and the rest stay
    // zero, so pick the field by `work` first.
    double d = 0;
    float f = 0;
    int32_t i = 0;
    int64_t l = 0;
    RefString* s = nullptr;
};

// A null record and a record without text both read as "", which NumbersOf turns into 0 and false.
const char* TextOf(const RefString* s) {
    return s && s->text ? s->text : "";
}

// Reads a variable slot into its working type; -1 after the failure, leaving the stack as it was.
Source ReadVariable(const uint8_t* sp, VMExecContext* ctx) {
    // The slot is copied without touching a string's reference count: the reference passes to the
    // Source, and PushDestination either moves it on or releases it.
    const ScriptValue value = VM_Load<ScriptValue>(sp);
    Source source;
    switch (value.Kind()) {
    // A bool variable holds its value in `real`, so it converts as a double: true becomes the text
    // "1", whereas a kVMBool slot becomes "true".
    case VALUE_REAL:
    case VALUE_BOOL:
        source.work = kVMDouble;
        source.d = value.real;
        break;
    case VALUE_STRING:
        source.work = kVMString;
        source.s = value.str;
        break;
    // Undefined and null go by their 32-bit payload as a bool, so a non-zero payload converts to 1
    // and to the text "true".
    case VALUE_UNDEFINED:
    case VALUE_NULL:
        source.work = kVMBool;
        source.i = value.i32;
        break;
    case VALUE_INT32:
        source.work = kVMInt;
        source.i = value.i32;
        break;
    case VALUE_INT64:
        source.work = kVMLong;
        source.l = value.i64;
        break;
    case VALUE_ARRAY:
        VM_RaiseError(ctx, "DoConv :1: illegal array use");
        break;
    case VALUE_PTR:
        VM_RaiseError(ctx, "DoConv :1: illegal pointer use");
        break;
    case VALUE_UNSET:
        VM_RaiseError(ctx, "DoConv :1: Could not find variable");
        break;
    default:
        VM_RaiseError(ctx, "DoConv :1: Malformed variable");
        break;
    }
    return source;
}

// Pops a typed slot and returns the raised stack pointer: 8 bytes for double and long, 4 for
// float, int and bool, a pointer's size for a string. For another type nothing is popped and
// `work` becomes -1, which DoConv reports.
uint8_t* ReadSource(uint8_t* sp, int type, Source& source) {
    source.work = type;
    switch (type) {
    case kVMDouble:
        source.d = VM_Load<double>(sp);
        return sp + 8;
    case kVMFloat:
        source.f = VM_Load<float>(sp);
        return sp + 4;
    case kVMInt:
    case kVMBool:
        source.i = VM_Load<int32_t>(sp);
        return sp + 4;
    case kVMLong:
        source.l = VM_Load<int64_t>(sp);
        return sp + 8;
    case kVMString:
        source.s = VM_Load<RefString*>(sp);
        return sp + sizeof(RefString*);
    default:
        source.work = -1;
        return sp;
    }
}

// The number a source gives each numeric destination.
struct Numbers {
    double d;
    float f;
    int32_t i;
    int64_t l;
    int32_t b;
};

// Works out every destination's number at once, and PushDestination stores the one it needs. The
// test for true depends on the source: a real must exceed 0.5 (0.5 gives 0, 0.6 gives 1), an int
// or long must be positive (-1 gives 0), and a bool slot counts as true for any non-zero value.
Numbers NumbersOf(const Source& s) {
    switch (s.work) {
    case kVMDouble:
        return {s.d, static_cast<float>(s.d), TruncToInt32(s.d), TruncToInt64(s.d), s.d > 0.5 ? 1 : 0};
    case kVMFloat:
        return {static_cast<double>(TruncToInt32(s.f)), s.f, TruncToInt32(s.f), TruncToInt64(s.f),
                s.f > 0.5f ? 1 : 0};
    case kVMInt:
        return {static_cast<double>(s.i), static_cast<float>(s.i), s.i, s.i, s.i > 0 ? 1 : 0};
    case kVMLong:
        return {static_cast<double>(s.l), static_cast<float>(s.l), Low32(s.l), s.l, s.l > 0 ? 1 : 0};
    case kVMBool: {
        // Normalised first, so a slot holding 7 or -1 still gives 1 in each destination.
        const int32_t one = s.i != 0 ? 1 : 0;
        return {static_cast<double>(one), static_cast<float>(one), one, one, one};
    }
    // Text is parsed as far as it looks like a number: "3.9px" gives 3.9 as a real and 3 as an int
    // or long, and "abc" gives 0. For a bool the exact text "true" is needed, so "1" gives 0.
    default: { // a string
        const char* text = TextOf(s.s);
        const double d = std::atof(text);
        const int32_t i = std::atoi(text);
        return {d, static_cast<float>(d), i, i, std::strcmp(text, "true") == 0 ? 1 : 0};
    }
    }
}

// Makes a new text for a source that is not a string. %g keeps six significant digits and drops
// trailing zeros: 2.0 becomes "2" and 1234567.0 becomes "1.23457e+06".
RefString* TextOfSource(const Source& s) {
    char text[64];
    switch (s.work) {
    case kVMDouble:
        std::snprintf(text, sizeof text, "%g", s.d);
        break;
    case kVMFloat:
        std::snprintf(text, sizeof text, "%g", static_cast<double>(s.f));
        break;
    case kVMInt:
        std::snprintf(text, sizeof text, "%d", s.i);
        break;
    case kVMLong:
        std::snprintf(text, sizeof text, "%lld", static_cast<long long>(s.l));
        break;
    default:
        std::snprintf(text, sizeof text, "%s", s.i != 0 ? "true" : "false");
        break;
    }
    return RefString_New(text);
}

// The variable a source becomes.
ScriptValue ValueOf(const Source& s, const Numbers& n) {
    switch (s.work) {
    // Taken from the float itself, because n.d went through an int: 2.5f stays 2.5 here, while n.d
    // holds 2.
    case kVMFloat:
        return MakeReal(s.f);
    case kVMLong:
        return MakeInt64(s.l);
    case kVMBool:
        return MakeBool(s.i != 0);
    case kVMString: {
        ScriptValue value = MakeKind(VALUE_STRING);
        value.str = s.s; // the reference moves
        return value;
    }
    // Doubles and ints both become reals, so an int32 variable converted to a variable changes
    // kind, while an int64 keeps its own.
    default:
        return MakeReal(n.d);
    }
}

// Pushes the converted value and settles who holds a source string: a text or variable destination
// takes over the reference, a numeric one releases it at the end.
uint8_t* PushDestination(uint8_t* sp, int to, const Source& source) {
    const bool fromString = source.work == kVMString;
    // A text that stays a text (a variable or a string slot) is never read as a number.
    if (fromString && (to == kVMVariable || to == kVMString)) {
        // The numbers can be left empty because ValueOf's string case does not read them.
        if (to == kVMVariable) return Stack_PushValue(sp, ValueOf(source, Numbers{}));
        sp -= sizeof(RefString*);
        VM_Store(sp, source.s);
        return sp;
    }
    // Must come before the release below, since a string's number is parsed from its text.
    const Numbers n = NumbersOf(source);
    switch (to) {
    case kVMDouble:
        sp -= 8;
        VM_Store(sp, n.d);
        break;
    case kVMFloat:
        sp -= 4;
        VM_Store(sp, n.f);
        break;
    case kVMInt:
        sp -= 4;
        VM_Store(sp, n.i);
        break;
    case kVMLong:
        sp -= 8;
        VM_Store(sp, n.l);
        break;
    case kVMBool:
        sp -= 4;
        VM_Store(sp, n.b);
        break;
    case kVMVariable:
        return Stack_PushValue(sp, ValueOf(source, n)); // a string's reference moves
    default:                                            // a string: the same record, or a new text
        sp -= sizeof(RefString*);
        VM_Store(sp, fromString ? source.s : TextOfSource(source));
        return sp;
    }
    // The text has been replaced by a number on the stack, so the reference popped with it is
    // dropped here, or it would leak.
    if (fromString) ReleaseStringRef(source.s);
    return sp;
}

// The kind failure of not and neg on a variable slot; false after raising it.
bool NumericKind(const ScriptValue& value, const char* name, const char* tag, bool pointerAndUndefined,
                 VMExecContext* ctx) {
    // The caller's flag picks the wording for pointers and undefined: DoNeg reports "DoNeg :1:
    // illegal pointer use" where DoNot reports "DoNot :: Malformed variable".
    const char* phrase = nullptr;
    switch (value.Kind()) {
    case VALUE_REAL:
    case VALUE_BOOL:
    case VALUE_INT32:
    case VALUE_INT64:
        return true;
    case VALUE_STRING:
        phrase = kStringMessage;
        break;
    case VALUE_ARRAY:
        phrase = "illegal array use";
        break;
    case VALUE_PTR:
        phrase = pointerAndUndefined ? "illegal pointer use" : "Malformed variable";
        break;
    case VALUE_UNDEFINED:
        phrase = pointerAndUndefined ? "undefined value" : "Malformed variable";
        break;
    default:
        phrase = "Malformed variable";
        break;
    }
    VM_RaiseError(ctx, "%s %s %s", name, tag, phrase);
    return false;
}

// Flips the top bit, the sign of an IEEE double, and leaves the rest alone, so 0.0 becomes -0.0,
// which 0 - d would not give. The memcpy calls reach the bits without breaking the aliasing rules.
double FlipSign(double d) {
    uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    bits ^= 0x8000000000000000ull;
    std::memcpy(&d, &bits, sizeof bits);
    return d;
}
} // namespace

// Pops the source by its first type and pushes it as the second. The slot sizes may differ: double
// to int pops 8 bytes and pushes 4, leaving sp 4 higher.
uint8_t* DoConv(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    if (VM_SubOp(word) & 3) return VM_ScriptObjectConv(word, sp, ctx);
    const int from = VM_Type1(word);
    const int to = VM_Type2(word);
    // Checked before anything is popped, so the stack is unchanged on failure and
    // PushDestination's last case is left with the string.
    if (to > kVMString) {
        VM_RaiseError(ctx, "DoConv :: Execution Error");
        return sp;
    }
    Source source;
    if (from == kVMVariable) {
        source = ReadVariable(sp, ctx);
        if (source.work < 0) return sp;
        // The slot is dropped only after a successful read, so a refused variable stays on the
        // stack.
        sp += 16;
    } else {
        sp = ReadSource(sp, from, source);
        if (source.work < 0) {
            VM_RaiseError(ctx, "DoConv :: Execution Error");
            return sp;
        }
    }
    return PushDestination(sp, to, source);
}

// Swaps a 4-byte int for a 16-byte variable holding a real, without the type dispatch of DoConv.
uint8_t* DoConvIntToReal(uint32_t, uint8_t* sp, const uint8_t*, VMExecContext*) {
    const int32_t n = VM_Load<int32_t>(sp);
    return Stack_PushValue(sp + 4, MakeReal(n));
}

// Complements the top slot in place, so sp does not move. Reals are truncated to an integer first:
// 5.7 becomes 5, and ~5 is stored as -6.0.
uint8_t* DoNot(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int sub = VM_SubOp(word);
    if (sub == 1 || sub == 2) return VM_ScriptObjectNot(word, sp, ctx);
    switch (VM_Type1(word)) {
    case kVMDouble:
        VM_Store(sp, static_cast<double>(~TruncToInt64(VM_Load<double>(sp))));
        return sp;
    case kVMFloat:
        VM_Store(sp, static_cast<float>(~TruncToInt32(VM_Load<float>(sp))));
        return sp;
    case kVMInt:
        VM_Store(sp, ~VM_Load<int32_t>(sp));
        return sp;
    case kVMLong:
        VM_Store(sp, ~VM_Load<int64_t>(sp));
        return sp;
    case kVMBool:
        // A bool slot is negated logically, not bit by bit: 0 gives 1 and any other value gives 0.
        VM_Store(sp, int32_t{VM_Load<int32_t>(sp) == 0 ? 1 : 0});
        return sp;
    case kVMString:
        VM_RaiseError(ctx, "DoNot :: %s", kStringMessage);
        return sp;
    case kVMVariable: {
        ScriptValue value = VM_Load<ScriptValue>(sp);
        if (!NumericKind(value, "DoNot", "::", false, ctx)) return sp;
        // Just the payload is rewritten and the kind stays; real and bool variables share the last
        // branch because both keep their value in `real`.
        if (value.Kind() == VALUE_INT32)
            value.i32 = ~value.i32;
        else if (value.Kind() == VALUE_INT64)
            value.i64 = ~value.i64;
        else
            value.real = static_cast<double>(~TruncToInt64(value.real));
        VM_Store(sp, value);
        return sp;
    }
    default:
        return sp;
    }
}

// Negates the top slot in place; sp does not move, and a type outside the cases is left as it is.
uint8_t* DoNeg(uint32_t word, uint8_t* sp, const uint8_t*, VMExecContext* ctx) {
    const int sub = VM_SubOp(word);
    if (sub == 1 || sub == 2) return VM_ScriptObjectNeg(word, sp, ctx);
    switch (VM_Type1(word)) {
    case kVMDouble:
        VM_Store(sp, FlipSign(VM_Load<double>(sp)));
        return sp;
    case kVMFloat:
        VM_Store(sp, -VM_Load<float>(sp));
        return sp;
    // A bool slot is negated as an int, so 1 becomes -1.
    case kVMInt:
    case kVMBool:
        // Subtracting with wrap-around avoids a plain minus, which is undefined in C++ for the
        // lowest int32.
        VM_Store(sp, WrapSub32(0, VM_Load<int32_t>(sp)));
        return sp;
    case kVMLong:
        VM_Store(sp, WrapSub64(0, VM_Load<int64_t>(sp)));
        return sp;
    case kVMString:
        VM_RaiseError(ctx, "DoNeg :: %s", kStringMessage);
        return sp;
    case kVMVariable: {
        ScriptValue value = VM_Load<ScriptValue>(sp);
        if (!NumericKind(value, "DoNeg", ":1:", true, ctx)) return sp;
        if (value.Kind() == VALUE_INT32)
            value.i32 = WrapSub32(0, value.i32);
        else if (value.Kind() == VALUE_INT64)
            value.i64 = WrapSub64(0, value.i64);
        else
            value.real = FlipSign(value.real);
        VM_Store(sp, value);
        return sp;
    }
    default:
        return sp;
    }
}

// String.prototype's methods but the four pattern methods. Each reads this as text (ToString) and
// counts positions in UTF-16 code units of that text's copy.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <utf8proc.h>

#include "Files/Base/StringHelpers.h"
#include "Files/Code/Code_Instance.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_String.h"
#include "Files/Javascript/JS_StringUnits.h"
#include "Files/Variable/Variable_Names.h"

namespace {
constexpr const char* kPrimitiveValue = "[[PrimitiveValue]]";

bool IsStringObject(const TNObjectBase* object) {
    return object && object->className && std::strcmp(object->className, "String") == 0;
}

const ScriptValue* PrimitiveCell(TNObjectBase* object) {
    const int32_t slot = Variable_FindSlot(object, kPrimitiveValue);
    return slot >= 0 ? object->FindMapSlot(slot) : nullptr;
}

// Whether ToString of a String object gives its own text: its toString is the standard one, read
// as a plain data property (a getter is not run twice).
bool ConvertsToOwnText(TNObjectBase* object) {
    ScopedValue method(MakeKind(VALUE_UNSET));
    JS_GetProperty(object, &*method, "toString");
    const CScriptRef* function = JS_FunctionOf(*method);
    return function && function->nativeFunction == F_StringProto_toString;
}

bool Pending() {
    return VM_PendingException().pending;
}

// Argument n, undefined when not passed.
const ScriptValue& Argument(int argc, const ScriptValue* args, int n) {
    static const ScriptValue kUndefined = MakeUndefined();
    return n < argc ? args[n] : kUndefined;
}

// this as text with its UTF-16 copy (a String object's own, else the runtime's shared one).
class ThisText {
public:
    // False after the TypeError "NoMessage" (this cannot become text) or with an exception pending.
    bool Read(CInstance* self) {
        if (JS_TakePrimitiveThis(self, *text_)) return Convert(*text_);
        TNObjectBase* object = Instance_SelfObject(self);
        if (JSUnits* own = JS_StringUnits(object); own && ConvertsToOwnText(object)) {
            if (const ScriptValue* cell = PrimitiveCell(object); cell && cell->Kind() == VALUE_STRING) {
                CopyValue(*text_, *cell);
                text_->flags = 0;
                units_.Hold(own);
                return true;
            }
        }
        if (object) return Convert(MakeObjectValue(object));
        JS_ThrowTypeError("NoMessage");
        return false;
    }
    const ScriptValue& Text() { return *text_; }
    const char* Chars() { return Value_GetStringText(*text_); }
    const C_UTF16String& Units() const { return *units_; }

private:
    // text_ becomes ToString of value (a primitive this held in text_ itself is converted in place).
    bool Convert(const ScriptValue& value) {
        if (value.Kind() == VALUE_STRING) {
            if (&value != &*text_) CopyValue(*text_, value);
        } else {
            ScopedValue converted;
            if (!JS_TextOrThrow(value, converted)) return false;
            std::swap(*text_, *converted);
        }
        units_.Reset(JS_AcquireUnits(*text_));
        return true;
    }

    ScopedValue text_;
    JSUnitsRef units_;
};

// A position argument: ToInteger of argument n (fallback when not passed, or undefined when
// undefinedIsAbsent), clamped to [0, length]; negative values count from the end when fromEnd.
int32_t Position(int argc, const ScriptValue* args, int n, double fallback, bool undefinedIsAbsent, bool fromEnd,
                 int32_t length) {
    double at = fallback;
    if (n < argc && !(undefinedIsAbsent && args[n].Kind() == VALUE_UNDEFINED)) at = JS_ToInteger(args[n]);
    if (fromEnd && at < 0) at += length;
    return static_cast<int32_t>(std::clamp(at, 0.0, static_cast<double>(length)));
}

void SetNumber(ScriptValue& result, double number) {
    result = MakeReal(number);
}

// The unit at pos (ToInteger of argument 0) or -1 when outside the text.
bool UnitAt(CInstance* self, int argc, ScriptValue* args, int32_t& unit) {
    ThisText text;
    if (!text.Read(self)) return false;
    const double pos = JS_ToInteger(Argument(argc, args, 0));
    if (Pending()) return false;
    unit = pos >= 0 && pos < text.Units().length ? text.Units().units[static_cast<int32_t>(pos)] : -1;
    return true;
}

// The code points of bytes [begin, begin + size) mapped one to one, written as standard UTF-8 into
// a growing builder.
template <typename Map>
void MapCodePoints(ScriptValue& result, const char* begin, int32_t size, Map&& map) {
    UTF8Reader reader;
    reader.start = reader.current = begin;
    reader.length = size;
    StringBuilder out;
    out.Reserve(static_cast<size_t>(size) + 1);
    while (const uint32_t code = reader.Next()) {
        char bytes[4];
        out.AppendBytes(bytes, static_cast<size_t>(JS_EncodeUTF8(bytes, map(code)) - bytes));
    }
    out.AppendBytes("", 0); // terminates the text when nothing was appended
    const auto length = static_cast<int32_t>(out.Length());
    SetAdoptedStringValue(result, out.Release(), length);
}

// A text of ASCII letters and signs maps byte by byte, each byte being its own code point (and its
// own encoding): the code points' case map of the other texts gives the same for them.
bool MapAsciiCase(ScriptValue& result, const char* chars, size_t size, bool upper) {
    for (size_t i = 0; i < size; ++i)
        if (static_cast<unsigned char>(chars[i]) >= 0x80) return false;
    StringBuilder out;
    out.Reserve(size + 1);
    const char from = upper ? 'a' : 'A';
    const int shift = upper ? -32 : 32;
    char chunk[1024];
    for (size_t done = 0; done < size;) {
        const size_t n = std::min(sizeof chunk, size - done);
        for (size_t i = 0; i < n; ++i) {
            const char c = chars[done + i];
            chunk[i] = static_cast<unsigned char>(c - from) < 26 ? static_cast<char>(c + shift) : c;
        }
        out.AppendBytes(chunk, n);
        done += n;
    }
    out.AppendBytes("", 0); // terminates the text when nothing was appended
    SetAdoptedStringValue(result, out.Release(), static_cast<int32_t>(size));
    return true;
}

void MapCase(ScriptValue& result, CInstance* self, bool upper) {
    ThisText text;
    if (!text.Read(self)) return;
    const char* chars = text.Chars();
    const size_t size = std::strlen(chars);
    if (MapAsciiCase(result, chars, size, upper)) return;
    MapCodePoints(result, chars, static_cast<int32_t>(size), [upper](uint32_t code) -> uint32_t {
        if (code < 0x80) return upper ? (code - 'a' < 26 ? code - 32 : code) : (code - 'A' < 26 ? code + 32 : code);
        if (code > 0x10FFFF) return code;
        const auto point = static_cast<utf8proc_int32_t>(code);
        return static_cast<uint32_t>(upper ? utf8proc_toupper(point) : utf8proc_tolower(point));
    });
}

// trim's white space: not 0x0B, not 0xFEFF, no other space separator.
bool IsTrimmed(uint32_t code) {
    switch (code) {
    case 0x09:
    case 0x0A:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}
} // namespace

JS_BUILTIN(F_StringProto_toString) {
    if (ScopedValue primitive; JS_TakePrimitiveThis(self, *primitive)) {
        if (primitive->Kind() != VALUE_STRING) return JS_ThrowTypeError("NoMessage");
        return CopyValue(result, *primitive);
    }
    TNObjectBase* object = Instance_SelfObject(self);
    const ScriptValue* cell = IsStringObject(object) ? PrimitiveCell(object) : nullptr;
    if (!cell) return JS_ThrowTypeError("NoMessage");
    if (cell->Kind() == VALUE_STRING && cell->str) return SetRefStringValue(result, cell->str); // texts never change
    SetStringValue(result, Value_GetStringText(*cell));
}

JS_BUILTIN(F_StringProto_charAt) {
    int32_t unit = 0;
    if (!UnitAt(self, argc, args, unit)) return;
    const auto one = static_cast<uint16_t>(unit < 0 ? 0 : unit);
    JS_TextOfUnits(result, &one, 1);
}

JS_BUILTIN(F_StringProto_charCodeAt) {
    int32_t unit = 0;
    if (UnitAt(self, argc, args, unit)) SetNumber(result, unit < 0 ? 0 : unit);
}

JS_BUILTIN(F_StringProto_concat) {
    ThisText text;
    if (!text.Read(self)) return;
    StringBuilder out;
    out.AppendText(text.Chars());
    for (int i = 0; i < argc; ++i) {
        ScopedValue piece;
        if (!JS_TextOrThrow(args[i], piece)) return;
        out.AppendText(Value_GetStringText(*piece));
    }
    const auto length = static_cast<int32_t>(out.Length());
    SetAdoptedStringValue(result, out.Release(), length);
}

JS_BUILTIN(F_StringProto_indexOf) {
    ThisText text;
    ScopedValue search;
    if (!text.Read(self) || !JS_TextOrThrow(Argument(argc, args, 0), search)) return;
    const int32_t start = Position(argc, args, 1, 0, false, false, text.Units().length);
    if (Pending()) return;
    const C_UTF16String needle(Value_GetStringText(*search));
    SetNumber(result, text.Units().IndexOf(needle, start));
}

JS_BUILTIN(F_StringProto_lastIndexOf) {
    ThisText text;
    ScopedValue search;
    if (!text.Read(self) || !JS_TextOrThrow(Argument(argc, args, 0), search)) return;
    const C_UTF16String& units = text.Units();
    const double position = argc >= 2 ? JS_ToInteger(args[1]) : units.length;
    if (Pending()) return;
    const C_UTF16String needle(Value_GetStringText(*search));
    const double start = std::min(position, static_cast<double>(units.length - needle.length));
    const size_t bytes = static_cast<size_t>(needle.length) * 2;
    for (auto k = static_cast<int32_t>(start); k >= 0 && start >= 0; --k) {
        if (std::memcmp(units.units + k, needle.units, bytes) == 0) return SetNumber(result, k);
    }
    SetNumber(result, -1);
}

JS_BUILTIN(F_StringProto_localeCompare) {
    ThisText text;
    ScopedValue that;
    if (!text.Read(self) || !JS_TextOrThrow(Argument(argc, args, 0), that)) return;
    const int order = std::strcmp(text.Chars(), Value_GetStringText(*that));
    SetNumber(result, order < 0 ? -1 : order > 0 ? 1 : 0);
}

JS_BUILTIN(F_StringProto_slice) {
    ThisText text;
    if (!text.Read(self)) return;
    const int32_t length = text.Units().length;
    const int32_t from = Position(argc, args, 0, 0, false, true, length);
    const int32_t to = Position(argc, args, 1, length, true, true, length);
    if (!Pending()) text.Units().Substring(result, from, std::max(to - from, 0));
}

JS_BUILTIN(F_StringProto_substring) {
    ThisText text;
    if (!text.Read(self)) return;
    const int32_t length = text.Units().length;
    const int32_t a = Position(argc, args, 0, 0, false, false, length);
    const int32_t b = Position(argc, args, 1, length, true, false, length);
    if (!Pending()) text.Units().Substring(result, std::min(a, b), std::abs(a - b));
}

JS_BUILTIN(F_StringProto_toLowerCase) {
    MapCase(result, self, false);
}

JS_BUILTIN(F_StringProto_toUpperCase) {
    MapCase(result, self, true);
}

JS_BUILTIN(F_StringProto_trim) {
    ThisText text;
    if (!text.Read(self)) return;
    UTF8Reader reader;
    reader.Init(text.Chars());
    const char* first = reader.current;
    const char* end = first;
    for (uint32_t code; (code = reader.Next()) != 0;) {
        if (!IsTrimmed(code)) {
            end = reader.current;
        } else if (end == first) {
            first = end = reader.current;
        }
    }
    MapCodePoints(result, first, static_cast<int32_t>(end - first), [](uint32_t code) { return code; });
}

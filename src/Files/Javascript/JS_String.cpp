// String: the constructor, String.fromCharCode, the wrappers and their index hook, and the set-up
// of String.prototype.
#include "Files/Javascript/JS_String.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Files/Code/Code_GCRoots.h"
#include "Files/Code/VM_Exec.h"
#include "Files/Javascript/JS_Convert.h"
#include "Files/Javascript/JS_Exception.h"
#include "Files/Javascript/JS_Function.h"
#include "Files/Javascript/JS_Init.h"
#include "Files/Javascript/JS_Object.h"
#include "Files/Javascript/JS_PrimitiveBase.h"
#include "Files/Javascript/JS_Runtime.h"
#include "Files/Javascript/JS_StringPattern.h"
#include "Files/Javascript/JS_StringUnits.h"
#include "Files/Javascript/JS_Unimplemented.h"
#include "Files/Variable/Variable_Global.h"
#include "Files/Variable/Variable_Names.h"
#include "Platform/MemoryManager.h"

namespace {
constexpr const char* kPrimitiveValue = "[[PrimitiveValue]]";
constexpr const char* kUnitsName = "[[PrimitiveValue_UTF16]]";

// Builds the wrapper around a text (a fresh string value, taken over).
void MakeWrapper(ScriptValue& result, ScriptValue& text) {
    // Releases the text when the function ends, which is why callers must not free it themselves.
    const ScopedValue held(text);
    TNObjectBase* object = JS_NewStandardObject(result);
    const GCRootScope root(object);
    object->className = "String";
    object->prototype = JS_Runtime().stringPrototype;
    // The hook also serves as the mark by which JS_StringUnits recognises a wrapper.
    object->getOwnPropertyHook = JS_StringGetOwnProperty;
    JSUnits* units = JS_AcquireUnits(text);
    // Counts UTF-16 units, not bytes or characters: U+1F600 takes four bytes of UTF-8 but gives a
    // length of 2.
    const int32_t length = units->copy.length;
    object->AddValue(kPrimitiveValue, text, 0);
    object->AddPtr(kUnitsName, MemNew<JSUnitsHandle>(units), kValueFlagOwned);
    object->AddReal("length", length, 0);
}
} // namespace

// Accepts a name only if it is the exact text of its own whole number. "7" becomes 7 and prints as
// "7", so it passes; "07" and "1.5" print as "7" and "1" and fail. The first-character test lets
// "Infinity" through, so callers must still check the range. The index may be written even when
// the answer is false.
bool JS_IndexOfName(const char* name, double& index) {
    if (!(name[0] >= '0' && name[0] <= '9') && name[0] != 'I') return false; // a quick no for most names
    const double number = JS_StringToNumber(name);
    index = std::isnan(number) ? 0 : std::trunc(number);
    char text[kJSNumberTextSize];
    JS_NumberToText(std::fabs(index), text);
    return std::strcmp(text, name) == 0;
}

// No argument, or an unset one, gives the empty text. Conversion code 1 throws a TypeError here;
// other nonzero codes return with the result untouched.
JS_BUILTIN(F_String_call) {
    if (argc < 1 || args[0].Kind() == VALUE_UNSET) {
        SetStringValue(result, "");
        return;
    }
    ScriptValue text;
    const int code = JS_ToString(text, args[0]);
    if (code == 1) JS_ThrowTypeError("NoMessage");
    if (code == 0) result = text;
}

JS_BUILTIN(F_String_construct) {
    ScriptValue text = MakeString("");
    if (argc > 0) {
        // JS_ToString writes over the value, so the default empty text is released first.
        FreeValue(text);
        const int code = JS_ToString(text, args[0]);
        if (code == 1) JS_ThrowTypeError("Could not convert argument to a string in new String");
        if (code != 0) return;
    }
    MakeWrapper(result, text);
}

// The object's ordinary properties come first, and an index is tried only when they give nothing.
// For a wrapper of "abc", "1" gives "b", "3" gives undefined, and a name that is no index leaves
// the output unset.
void JS_StringGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name) {
    JS_DefaultGetOwnProperty(object, out, name);
    if (out->Kind() != VALUE_UNSET && out->Kind() != VALUE_UNDEFINED) return;
    FreeValue(*out);
    *out = MakeKind(VALUE_UNSET);
    double index = 0;
    if (!JS_IndexOfName(name, index)) return;
    const JSUnits* units = JS_StringUnits(object);
    // Written as a negated less-than, this turns away an infinite index too, so the cast to
    // int32_t below stays in range.
    if (!units || !(index < units->copy.length)) {
        *out = MakeUndefined();
        return;
    }
    JS_TextOfUnits(*out, units->copy.units + static_cast<int32_t>(index), 1);
    out->flags = kJSEnumerable;
}

// Answers null for anything but a wrapper with its units in place. The units are borrowed: no
// reference is added for the caller.
JSUnits* JS_StringUnits(TNObjectBase* object) {
    if (!object || object->getOwnPropertyHook != JS_StringGetOwnProperty) return nullptr;
    const int32_t slot = Variable_FindSlot(object, kUnitsName);
    const ScriptValue* cell = slot >= 0 ? object->FindMapSlot(slot) : nullptr;
    if (!cell || cell->Kind() != VALUE_PTR || !cell->ptr) return nullptr;
    // The untyped pointer goes back to the base class before the derived one, since a direct cast
    // would be wrong if the base did not sit at the start of the handle.
    return static_cast<const JSUnitsHandle*>(static_cast<ScriptOwnedObject*>(cell->ptr))->units;
}

int32_t JS_StringIndexCount(TNObjectBase* object) {
    const JSUnits* units = JS_StringUnits(object);
    return units ? units->copy.length : 0;
}

// Encodes UTF-16 units as UTF-8, stopping at the count or at the first zero unit, so 65, 0, 66
// gives "A". The buffer allows six bytes a unit plus the terminating zero.
void JS_TextOfUnits(ScriptValue& result, const uint16_t* units, int32_t count) {
    char* text = static_cast<char*>(MEM_ALLOC(static_cast<size_t>(count) * 6 + 1, false));
    char* out = text;
    for (int32_t i = 0; i < count && units[i] != 0; ++i) {
        uint32_t code = units[i];
        // A high surrogate in last place has no partner to read, so it skips this branch and is
        // encoded alone, as a stray low surrogate is.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count) {
            const uint32_t low = units[i + 1];
            if (low < 0xDC00 || low > 0xDFFF) continue; // a high surrogate before another unit is dropped
            // For the pair D83D DE00: 3D shifted by ten is F400, plus 10000 is 1F400, plus 200 is
            // 1F600.
            code = ((code - 0xD800) << 10) + 0x10000 + (low - 0xDC00);
            ++i;
        }
        out = JS_EncodeUTF8(out, code);
    }
    *out = '\0';
    // The result takes over the buffer, so it is not freed here; the length passed is in bytes.
    SetAdoptedStringValue(result, text, static_cast<int32_t>(out - text));
}

// The message is used only for conversion code 1. On false the caller should return at once, as
// there is no usable text.
bool JS_TextOrThrow(const ScriptValue& value, ScopedValue& text, const char* message) {
    const int code = JS_ToString(*text, value);
    if (code == 1) JS_ThrowTypeError(message);
    return code == 0;
}

void JS_SetBytesValue(ScriptValue& value, const char* bytes, size_t count) {
    RefString* record = RefString_Allocate(count);
    std::memcpy(record->text, bytes, count);
    // Overwrites the old content without releasing it, so the value passed in must not hold a
    // reference.
    value = MakeUndefined();
    SetNewStringValue(value, record);
}

// Each argument is reduced to 16 bits and becomes one unit, so a character above FFFF needs two
// arguments, its surrogate pair.
JS_BUILTIN(F_String_fromCharCode) {
    if (argc <= 0) return SetStringValue(result, "");
    uint16_t* units = static_cast<uint16_t*>(MEM_ALLOC(static_cast<size_t>(argc) * 2, false));
    for (int i = 0; i < argc; ++i) {
        ScriptValue unit;
        JS_ToUint16(unit, args[i]);
        units[i] = static_cast<uint16_t>(unit.real);
    }
    JS_TextOfUnits(result, units, argc);
    // The units were only read to build the text, so this temporary array is freed here.
    MemFree(units);
}

void JS_InitString() {
    ScriptValue made;
    TNObjectBase* prototype = JS_NewStandardObject(made);
    prototype->className = "[[String]]";
    // Stored before the methods are made, because the runtime's roots then keep the prototype
    // alive through the allocations that follow.
    JS_Runtime().stringPrototype = prototype;
    const struct {
        const char* name;
        TRoutine native;
        int length;
    } methods[] = {{"toString", F_StringProto_toString, 0},
                   {"valueOf", F_StringProto_toString, 0},
                   {"charAt", F_StringProto_charAt, 1},
                   {"charCodeAt", F_StringProto_charCodeAt, 1},
                   {"concat", F_StringProto_concat, 1},
                   {"indexOf", F_StringProto_indexOf, 1},
                   {"lastIndexOf", F_StringProto_lastIndexOf, 1},
                   {"localeCompare", F_StringProto_localeCompare, 1},
                   {"match", F_StringProto_match, 1},
                   {"replace", F_StringProto_replace, 2},
                   {"search", F_StringProto_search, 1},
                   {"slice", F_StringProto_slice, 2},
                   {"split", F_StringProto_split, 2},
                   {"substring", F_StringProto_substring, 2},
                   {"toLowerCase", F_StringProto_toLowerCase, 0},
                   {"toLocaleLowerCase", JS_Unimplemented, 0},
                   {"toUpperCase", F_StringProto_toUpperCase, 0},
                   {"toLocaleUpperCase", JS_Unimplemented, 0},
                   {"trim", F_StringProto_trim, 0}};
    // Each row gets a function object of its own, so toString and valueOf stay distinct though
    // they share one native.
    for (const auto& method : methods)
        prototype->AddObject(method.name, JS_CreatePrimitiveMethod(method.native, method.length), kJSHidden);
    // The prototype carries a length of 0 and an empty primitive value itself, like a wrapper of
    // the empty text.
    prototype->AddReal("length", 0, 0);
    prototype->AddString(kPrimitiveValue, "", 0);
    CScriptRef* constructor = JS_CreateBuiltinFunction(F_String_call, 1, false);
    // Calling String converts to a plain text, while constructing it goes through this hook and
    // makes a wrapper object.
    constructor->constructHook = F_String_construct;
    constructor->AddObject("fromCharCode", JS_CreateBuiltinFunction(F_String_fromCharCode, 1, false), 0);
    prototype->AddObject("constructor", constructor, 0);
    // Closes the circle: the prototype already names its constructor, and this slot leads from the
    // constructor back to the prototype.
    ScriptValue* slot = constructor->GetSlot(kPrototypeSlot);
    *slot = MakeObjectValue(prototype);
    slot->flags = 0;
    if (TNObjectBase* global = Variable_GlobalObject()) global->AddObject("String", constructor, 0);
}

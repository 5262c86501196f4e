// String: the constructor called (ToString) and constructed (a wrapper object), String.fromCharCode,
// the wrappers' get-own-property hook, and String.prototype's methods. Positions and lengths count
// UTF-16 code units. ToObject of a string makes the wrapper through F_String_construct.
//
// A wrapper holds its text in "[[PrimitiveValue]]", the text's UTF-16 copy in
// "[[PrimitiveValue_UTF16]]" (an owned handle; wrappers of one text share the copy) and "length".
// Its index properties are not stored: the hook reads them from the copy, and the property iterator
// lists "0" to length - 1 ahead of the named properties.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Files/Javascript/JS_Builtins.h"

struct JSUnits;

JS_BUILTIN(F_String_call);
JS_BUILTIN(F_String_construct);
JS_BUILTIN(F_String_fromCharCode);
void JS_StringGetOwnProperty(TNObjectBase* object, ScriptValue* out, const char* name);

// The UTF-16 copy of a String object (no reference added), or null for any other object.
JSUnits* JS_StringUnits(TNObjectBase* object);
// The number of index properties of an object: a String object's unit count, else 0.
int32_t JS_StringIndexCount(TNObjectBase* object);
// True when the name is the text of a non-negative integer (index takes ToInteger of the name).
bool JS_IndexOfName(const char* name, double& index);
// result becomes the text of count code units read as fromCharCode reads them (surrogate pairs
// joined, a high surrogate before another unit dropped, a unit 0 ending the text).
void JS_TextOfUnits(ScriptValue& result, const uint16_t* units, int32_t count);

// ToString of a value into text: false after the TypeError (message) when it cannot become text,
// or with an exception pending.
bool JS_TextOrThrow(const ScriptValue& value, ScopedValue& text, const char* message = "NoMessage");
// value becomes a new string of the bytes (any bytes but NUL).
void JS_SetBytesValue(ScriptValue& value, const char* bytes, size_t count);

JS_BUILTIN(F_StringProto_toString);
JS_BUILTIN(F_StringProto_charAt);
JS_BUILTIN(F_StringProto_charCodeAt);
JS_BUILTIN(F_StringProto_concat);
JS_BUILTIN(F_StringProto_indexOf);
JS_BUILTIN(F_StringProto_lastIndexOf);
JS_BUILTIN(F_StringProto_localeCompare);
JS_BUILTIN(F_StringProto_slice);
JS_BUILTIN(F_StringProto_substring);
JS_BUILTIN(F_StringProto_toLowerCase);
JS_BUILTIN(F_StringProto_toUpperCase);
JS_BUILTIN(F_StringProto_trim);

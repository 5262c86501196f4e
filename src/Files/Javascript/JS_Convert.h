// The ES5 type conversions (section 9) and the three comparisons (11.8.5, 11.9.3, 11.9.6) over
// script values. Numbers are the kinds real, int32 and int64 (the integers by their value);
// booleans carry a double payload; kinds outside ES5 raise a runtime error where an operation
// cannot give them a meaning.
//
// Result codes: 0 done, 1 impossible (the caller throws its own TypeError), 2 an exception is
// pending (the caller returns at once). A result value should be a fresh temporary: it is
// overwritten without being released, and is not read after 1 or 2.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "Files/Code/Code_Object.h"

// The NaN that conversions make (every mantissa bit set); the global "NaN" holds the same.
inline constexpr uint64_t kJSNaNBits = 0x7FFFFFFFFFFFFFFFull;
inline constexpr double kJSNaN = std::bit_cast<double>(kJSNaNBits);

// ToPrimitive and DefaultValue hints, in the kind encoding: String, Number, or anything else for
// none (String for a Date, Number for every other object).
inline constexpr int kJSHintNumber = 0;
inline constexpr int kJSHintString = 1;

bool JS_IsPrimitive(const ScriptValue& value);
bool JS_IsFunctionObject(const TNObjectBase* object);
bool JS_IsCallable(const ScriptValue& value);
// An infinity or NaN (every exponent bit set).
bool JS_IsNotFinite(double number);
// The number of a Number value (int32 and int64 by value, reals and booleans by payload).
double JS_NumberOf(const ScriptValue& value);

int F_JS_ToPrimitive(ScriptValue& result, const ScriptValue& value, int hint);
int JS_Object_DefaultValue(TNObjectBase* object, ScriptValue& result, int hint);
bool JS_ToBoolean(const ScriptValue& value);
// The result is a real (a kind outside ES5 leaves it as passed).
int JS_ToNumber(ScriptValue& result, const ScriptValue& value);
double JS_ToInteger(const ScriptValue& value);
int JS_ToInt32(ScriptValue& result, const ScriptValue& value);
int JS_ToUint32(ScriptValue& result, const ScriptValue& value);
void JS_ToUint16(ScriptValue& result, const ScriptValue& value);
int JS_ToString(ScriptValue& result, const ScriptValue& value);
// Objects pass, booleans, numbers and strings get their wrapper objects; undefined and null answer 1.
int F_JS_ToObject(ScriptValue& result, const ScriptValue& value);
// Argument index of a native's call; undefined when it was not passed.
inline ScriptValue JS_Argument(int argc, const ScriptValue* args, int index) {
    return index < argc ? args[index] : MakeUndefined();
}
// ToObject with the builtin signature (the value is argument 0).
int JS_ToObjectOrError(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);
// Objects only.
int JS_ToObjectNoWrap(ScriptValue& result, const ScriptValue& value);

// The number of an ES5 numeric text (white space around it; hexadecimal kept to a signed 32-bit
// value; the Infinity forms; a decimal literal); NaN for anything else.
double JS_StringToNumber(const char* text);
// The longest prefix at p that is an ES5 decimal literal ([+-] Infinity, or digits with a fraction
// and an exponent), read as ToNumber reads it; p moves past it, or stays with NaN when there is
// none. A literal too large for a double gives an infinity.
double JS_DecimalPrefix(const char*& p);
// The ES5 text of a number into buffer (kJSNumberTextSize bytes), NUL-terminated; its length.
inline constexpr size_t kJSNumberTextSize = 48;
size_t JS_NumberToText(double number, char* buffer);

// The abstract relational comparison x < y: result becomes the real 1 or 0, or undefined when a
// side is NaN. leftFirst says which side converts first.
int JS_RelationalCompare(ScriptValue& result, const ScriptValue& x, const ScriptValue& y, bool leftFirst);
// Abstract equality: result becomes the real 1 or 0.
int JS_AbstractEquals(ScriptValue& result, const ScriptValue& x, const ScriptValue& y);
// Strict equality, where booleans and Numbers are one type (true === 1).
bool JS_StrictEquals(const ScriptValue& x, const ScriptValue& y);
bool JS_TypesDiffer(ValueKind x, ValueKind y);

// "number", "string", "undefined", "function", "object", "boolean" or "[[unknown]]".
const char* JS_TypeOfName(const ScriptValue& value);
// "@@typeof@@" (the runner's own typeof builtin is F_TypeOf): the type name of argument 0 as a new string.
void F_JS_TypeOf(ScriptValue& result, CInstance* self, CInstance* other, int argc, ScriptValue* args);

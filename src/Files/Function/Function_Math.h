// The maths group of builtins: random numbers, arithmetic, rounding, trigonometry, angles and
// vectors, aggregates, value kinds and conversions, strings and arrays; and the direct entries that
// compiled game code calls without the registry, which follow the rules of the builtin of the same
// name. Main thread only.
#pragma once

#include <cstdint>

struct ScriptValue;

// Registers the group into the builtin registry, in its fixed order.
void InitMathFunctions();

// random(x).
double Math_Random(double x);
// irandom(n).
int64_t Math_IRandom(int32_t n);
double Math_Abs(double x);
// 1 for x > 0, 0 for x = 0, -1 otherwise (NaN included).
double Math_Sign(double x);
// min, max and choose over count values given by pointer; Math_Choose expects count >= 1.
void Math_Min(ScriptValue& result, int count, ScriptValue** values);
void Math_Max(ScriptValue& result, int count, ScriptValue** values);
void Math_Choose(ScriptValue& result, int count, ScriptValue** values);
// point_direction, lengthdir_x and lengthdir_y in single precision.
float Math_PointDirection(float x1, float y1, float x2, float y2);
float Math_LengthDirX(float length, float direction);
float Math_LengthDirY(float length, float direction);
// degtorad.
double Math_DegToRad(double degrees);
// The value's text in a new memory-manager block that the caller frees with MemFree.
char* Math_ValueToText(const ScriptValue& value);
// ord: the code of the first character; 0 for null or the empty text.
int String_Ord(const char* text);

// The builtins of the maths group, for its registration table.
#pragma once

#include "Files/Function/Function_Builtin.h"

// One macro gives the builtins of the group their shared signature: with a semicolon after it a
// builtin is declared, with a body it is defined, so a change to the parameter list here reaches
// both. A builtin reads its inputs from args and hands its answer back through result, since the
// function itself returns nothing. The parameters are marked maybe_unused because many bodies
// ignore self, other or argc. The plain functions on reals at the end take and return double,
// without script values.
#define MATH_BUILTIN(name)                                                                                   \
    void name([[maybe_unused]] ScriptValue& result, [[maybe_unused]] CInstance* self,                        \
              [[maybe_unused]] CInstance* other, [[maybe_unused]] int argc,                                  \
              [[maybe_unused]] ScriptValue* args)

// Random numbers.
MATH_BUILTIN(F_Random);
MATH_BUILTIN(F_RandomRange);
MATH_BUILTIN(F_IRandom);
MATH_BUILTIN(F_IRandomRange);
MATH_BUILTIN(F_RandomSetSeed);
MATH_BUILTIN(F_RandomGetSeed);
MATH_BUILTIN(F_Randomize);
MATH_BUILTIN(F_RandomUseOldVersion);
MATH_BUILTIN(F_Choose);

// Arithmetic and rounding.
MATH_BUILTIN(F_Abs);
MATH_BUILTIN(F_Round);
MATH_BUILTIN(F_Floor);
MATH_BUILTIN(F_Ceil);
MATH_BUILTIN(F_Sign);
MATH_BUILTIN(F_Frac);
MATH_BUILTIN(F_Sqrt);
MATH_BUILTIN(F_Sqr);
MATH_BUILTIN(F_Exp);
MATH_BUILTIN(F_Ln);
MATH_BUILTIN(F_Log10);
MATH_BUILTIN(F_Log2);
// The base comes first: arguments 2 and 8 give 3.
MATH_BUILTIN(F_LogN);
MATH_BUILTIN(F_Power);
MATH_BUILTIN(F_DegToRad);
MATH_BUILTIN(F_RadToDeg);

// Trigonometry.
MATH_BUILTIN(F_Sin);
MATH_BUILTIN(F_Cos);
MATH_BUILTIN(F_Tan);
MATH_BUILTIN(F_DSin);
MATH_BUILTIN(F_DCos);
MATH_BUILTIN(F_DTan);
MATH_BUILTIN(F_ArcSin);
MATH_BUILTIN(F_ArcCos);
MATH_BUILTIN(F_DArcSin);
MATH_BUILTIN(F_DArcCos);
MATH_BUILTIN(F_ArcTan);
MATH_BUILTIN(F_DArcTan);
// y is argument 0 and x is argument 1, as in std::atan2.
MATH_BUILTIN(F_ArcTan2);
MATH_BUILTIN(F_DArcTan2);

// Angles, points and vectors.
MATH_BUILTIN(F_PointDistance);
MATH_BUILTIN(F_PointDistance3D);
MATH_BUILTIN(F_PointDirection);
MATH_BUILTIN(F_LengthDirX);
MATH_BUILTIN(F_LengthDirY);
MATH_BUILTIN(F_AngleDifference);
MATH_BUILTIN(F_DotProduct);
MATH_BUILTIN(F_DotProduct3D);
MATH_BUILTIN(F_DotProductNormalised);
MATH_BUILTIN(F_DotProduct3DNormalised);

// Aggregates and interpolation.
MATH_BUILTIN(F_Min);
MATH_BUILTIN(F_Max);
MATH_BUILTIN(F_Mean);
MATH_BUILTIN(F_Median);
MATH_BUILTIN(F_Clamp);
MATH_BUILTIN(F_Lerp);
MATH_BUILTIN(F_MathSetEpsilon);
MATH_BUILTIN(F_MathGetEpsilon);

// Kinds and conversions.
MATH_BUILTIN(F_IsReal);
MATH_BUILTIN(F_IsString);
MATH_BUILTIN(F_IsArray);
MATH_BUILTIN(F_IsPtr);
MATH_BUILTIN(F_IsVec3);
MATH_BUILTIN(F_IsUndefined);
MATH_BUILTIN(F_IsInt32);
MATH_BUILTIN(F_IsVec4);
MATH_BUILTIN(F_IsMatrix);
MATH_BUILTIN(F_IsInt64);
MATH_BUILTIN(F_IsBool);
MATH_BUILTIN(F_TypeOf);
MATH_BUILTIN(F_Real);
MATH_BUILTIN(F_Bool);
MATH_BUILTIN(F_String);
MATH_BUILTIN(F_Int64);
MATH_BUILTIN(F_Ptr);

// Strings.
MATH_BUILTIN(F_StringLength);
MATH_BUILTIN(F_StringByteLength);
MATH_BUILTIN(F_StringCharAt);
MATH_BUILTIN(F_StringOrdAt);
MATH_BUILTIN(F_StringByteAt);
MATH_BUILTIN(F_StringSetByteAt);
MATH_BUILTIN(F_StringCopy);
MATH_BUILTIN(F_StringDelete);
MATH_BUILTIN(F_StringInsert);
MATH_BUILTIN(F_StringPos);
MATH_BUILTIN(F_StringCount);
MATH_BUILTIN(F_StringReplace);
MATH_BUILTIN(F_StringReplaceAll);
MATH_BUILTIN(F_StringLower);
MATH_BUILTIN(F_StringUpper);
MATH_BUILTIN(F_StringRepeat);
MATH_BUILTIN(F_StringLetters);
MATH_BUILTIN(F_StringDigits);
MATH_BUILTIN(F_StringLettersDigits);
MATH_BUILTIN(F_StringHashToNewline);
MATH_BUILTIN(F_StringFormat);
MATH_BUILTIN(F_Chr);
MATH_BUILTIN(F_AnsiChar);
MATH_BUILTIN(F_Ord);

// Arrays.
MATH_BUILTIN(F_ArrayLength1D);
MATH_BUILTIN(F_ArrayLength2D);
MATH_BUILTIN(F_ArrayHeight2D);
MATH_BUILTIN(F_ArrayGet);
MATH_BUILTIN(F_ArraySet);
// Stores as F_ArraySet does and gives back the value stored.
MATH_BUILTIN(F_ArraySetPre);
// Gives back what the element held before the store, or real 0 if it did not exist; the old value
// is retained before it is overwritten.
MATH_BUILTIN(F_ArraySetPost);
// A missing element reads as real 0 here, whereas F_ArrayGet raises an error for it.
MATH_BUILTIN(F_ArrayGet2D);
MATH_BUILTIN(F_ArraySet2D);
MATH_BUILTIN(F_ArraySet2DPre);
MATH_BUILTIN(F_ArraySet2DPost);
MATH_BUILTIN(F_ArrayEquals);
MATH_BUILTIN(F_ArrayCreate);
// The arguments are destination, destination index, source, source index and count.
MATH_BUILTIN(F_ArrayCopy);

// The functions on reals of the builtins that have one (Function_SetReal), beside Math_Abs and
// Math_Sign (Function_Math.h).
double Math_Round(double x);
// Floor and ceil stay in double precision and do not pass through RoundToInt32 as Math_Round does.
double Math_Floor(double x);
double Math_Ceil(double x);
double Math_Clamp(double v, double low, double high);
double Math_Lerp(double a, double b, double t);

// Arithmetic, rounding, logarithms, trigonometry, angles and vectors.
#include <cmath>
#include <cstdint>

#include "Files/Code/Code_Arguments.h"
#include "Files/Code/Code_Error.h"
#include "Files/Function/Function_Math.h"
#include "Files/Function/Function_MathBuiltins.h"
#include "Files/Motion/Motion_Math.h"

namespace {
// Computes the number builtins: a thin wrapper reads the script arguments, passes them to a shared
// helper or a Math_ function, and stores a real in the result. Where a Math_ function exists the
// wrapper uses it, so direct calls and script calls share one calculation. Precision is part of
// the behaviour: arithmetic and logarithms work in double, trigonometry reads floats, works in
// double and rounds back to float through Snapped, and the lengthdir pair stays in float. Changing
// a type on one of these paths changes results.
constexpr float kSinglePi = static_cast<float>(kMotionPi);
// Trigonometric results of a smaller single-precision magnitude are 0.
constexpr float kSmallResult = 0.00001f;

// A trigonometric result: rounded to single precision, and exactly 0 when that is tiny.
double Snapped(double r) {
    // The float nearest to pi lies slightly above it, so its sine comes out near -0.00000009; the
    // test below turns that into 0.
    const auto f = static_cast<float>(r);
    return std::fabs(f) < kSmallResult ? 0.0 : f;
}

// Degrees to radians for the trigonometric builtins, the angle rounded to single precision.
double Radians(float degrees) {
    // For 90 degrees this gives about 1.57079637, whose cosine is about -0.00000004, which Snapped
    // then makes 0.
    return static_cast<float>(DegToRad(degrees));
}

// The function is a template argument, so each instance calls one fixed function on the argument,
// already rounded to float.
template <double (*F)(double)>
void Trigonometric(ScriptValue& result, const ScriptValue* args) {
    result = MakeReal(Snapped(F(GetArgFloat(args, 0))));
}

template <double (*F)(double)>
void TrigonometricOfDegrees(ScriptValue& result, const ScriptValue* args) {
    result = MakeReal(Snapped(F(Radians(GetArgFloat(args, 0)))));
}

// arcsin and arccos, in radians or degrees: an argument outside -1 to 1 reports the builtin's error
// (not fatal) and gives 0.
template <double (*F)(double)>
void Inverse(ScriptValue& result, const ScriptValue* args, bool degrees, const char* error) {
    const float x = GetArgFloat(args, 0);
    // NaN fails both comparisons, so it raises no error and comes out of F as NaN.
    if (x < -1.0f || x > 1.0f) {
        ShowRuntimeError(error, false);
        result = MakeReal(0.0);
        return;
    }
    const double radians = F(x);
    result = MakeReal(Snapped(degrees ? RadToDeg(radians) : radians));
}

// The double parameter selects the double overload of std::sin; these wrappers also give the
// templates one plain function to name.
double Sine(double x) {
    return std::sin(x);
}
double Cosine(double x) {
    return std::cos(x);
}
double Tangent(double x) {
    return std::tan(x);
}
double ArcSine(double x) {
    return std::asin(x);
}
double ArcCosine(double x) {
    return std::acos(x);
}

// The inverse tangents take single-precision arguments and work in double precision.
double ArcTangent(const ScriptValue* args) {
    return std::atan(static_cast<double>(GetArgFloat(args, 0)));
}

double ArcTangent2(const ScriptValue* args) {
    // Reading y in its own statement fixes the reading order, which C++ leaves open between the
    // arguments of one call.
    const double y = GetArgFloat(args, 0);
    return std::atan2(y, static_cast<double>(GetArgFloat(args, 1)));
}

// Within 0.0001 of its integral part a result becomes that part (a positive 0 for a tiny one).
// From 2^23 on every float is whole already.
float SnapToWhole(float r) {
    // The negated test also catches NaN and infinity, which must not reach the integer conversion
    // below.
    if (!(std::fabs(r) < 8388608.0f)) return r;
    // The conversion cuts towards zero, so 5.00005 becomes 5 while 4.99995 has the integral part 4
    // and stays as it is.
    const auto whole = static_cast<float>(static_cast<int32_t>(r));
    return std::fabs(r - whole) < 0.0001f ? whole : r;
}

float SingleRadians(float degrees) {
    return degrees * kSinglePi / 180.0f;
}

// Two-dimensional vectors use it too, with z at 0, so that Length serves both cases.
struct Vector3 {
    float x, y, z;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

Vector3 ReadVector(const ScriptValue* args, int first, int dimensions) {
    const float x = GetArgFloat(args, first);
    const float y = GetArgFloat(args, first + 1);
    return {x, y, dimensions == 3 ? GetArgFloat(args, first + 2) : 0.0f};
}

// The distance between two points of the given dimensions, in single precision.
void Distance(ScriptValue& result, const ScriptValue* args, int dimensions) {
    const Vector3 a = ReadVector(args, 0, dimensions);
    // The second point follows the first directly: it starts at argument 2 for two dimensions and
    // at argument 3 for three.
    const Vector3 b = ReadVector(args, dimensions, dimensions);
    result = MakeReal(Vector3{b.x - a.x, b.y - a.y, b.z - a.z}.Length());
}

// Works in double throughout, unlike the normalised form, which reads its components as floats.
void Dot(ScriptValue& result, const ScriptValue* args, int dimensions) {
    double sum = 0.0;
    for (int i = 0; i < dimensions; ++i)
        sum += GetArgReal(args, i) * GetArgReal(args, dimensions + i);
    result = MakeReal(sum);
}

// Lengths in single precision; a zero-length vector gives a non-finite result.
void NormalisedDot(ScriptValue& result, const ScriptValue* args, int dimensions) {
    const Vector3 a = ReadVector(args, 0, dimensions);
    const Vector3 b = ReadVector(args, dimensions, dimensions);
    const double dot =
        static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z;
    // (3, 4) and (4, 3) give 24 / (5 * 5) = 0.96.
    result = MakeReal(dot / (static_cast<double>(a.Length()) * b.Length()));
}
} // namespace

double Math_Abs(double x) {
    return std::fabs(x);
}

double Math_Sign(double x) {
    // Negative zero compares equal to 0 and gives 0; NaN fails both tests and falls through to -1.
    return x > 0 ? 1.0 : x == 0 ? 0.0 : -1.0;
}

double Math_DegToRad(double degrees) {
    return DegToRad(degrees);
}

float Math_PointDirection(float x1, float y1, float x2, float y2) {
    const float dx = x2 - x1;
    const float dy = y2 - y1;
    // Vertical directions are returned as exact constants, and two equal points give 0.
    if (dx == 0) return dy > 0 ? 270.0f : dy < 0 ? 90.0f : 0.0f;
    const auto radians = static_cast<float>(std::atan2(static_cast<double>(dy), static_cast<double>(dx)));
    const auto a = static_cast<float>(RadToDeg(radians));
    // Angles grow anticlockwise with y pointing down, so atan2's sign is turned: dx 1, dy -1 gives
    // -45 and becomes 45, while dx 1, dy 1 gives 45 and becomes 315. A tiny positive angle can
    // round to 360 itself.
    return a <= 0 ? -a : 360.0f - a;
}

// Every step in single precision, the cosine and sine included.
float Math_LengthDirX(float length, float direction) {
    return SnapToWhole(length * std::cos(SingleRadians(direction)));
}

float Math_LengthDirY(float length, float direction) {
    // The minus sign matches y pointing down: length 10 at direction 90 gives -10.
    return SnapToWhole(-length * std::sin(SingleRadians(direction)));
}

// Arithmetic and rounding.
double Math_Round(double x) {
    return RoundToInt32(x);
}
double Math_Floor(double x) {
    return std::floor(x);
}
double Math_Ceil(double x) {
    return std::ceil(x);
}
MATH_BUILTIN(F_Abs) {
    RealBuiltin<Math_Abs>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Round) {
    RealBuiltin<Math_Round>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Floor) {
    RealBuiltin<Math_Floor>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Ceil) {
    RealBuiltin<Math_Ceil>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Sign) {
    RealBuiltin<Math_Sign>(result, self, other, argc, args);
}
MATH_BUILTIN(F_Frac) {
    const double x = GetArgReal(args, 0);
    // The fraction keeps the sign of x: -2.75 gives -0.75.
    result = MakeReal(x - std::trunc(x));
}
MATH_BUILTIN(F_Sqrt) {
    const double x = GetArgReal(args, 0);
    // Negative zero and NaN are not below 0 and go on to std::sqrt.
    if (x < 0) {
        ShowRuntimeError("Cannot apply sqrt to negative number.", false);
        result = MakeReal(0.0);
        return;
    }
    result = MakeReal(std::sqrt(x));
}
MATH_BUILTIN(F_Sqr) {
    const double x = GetArgReal(args, 0);
    result = MakeReal(x * x);
}
MATH_BUILTIN(F_Exp) {
    result = MakeReal(std::exp(GetArgReal(args, 0)));
}
MATH_BUILTIN(F_Ln) {
    // No error is raised outside the domain: 0 gives minus infinity and a negative number NaN.
    result = MakeReal(std::log(GetArgReal(args, 0)));
}
MATH_BUILTIN(F_Log10) {
    result = MakeReal(std::log10(GetArgReal(args, 0)));
}
MATH_BUILTIN(F_Log2) {
    // A quotient of two rounded logarithms, so a power of two need not give an exactly whole
    // result.
    result = MakeReal(std::log(GetArgReal(args, 0)) / std::log(2.0));
}
MATH_BUILTIN(F_LogN) {
    const double base = GetArgReal(args, 0);
    // Base 1 has logarithm 0, so the division then gives an infinity or NaN.
    result = MakeReal(std::log(GetArgReal(args, 1)) / std::log(base));
}
MATH_BUILTIN(F_Power) {
    const double x = GetArgReal(args, 0);
    // A negative x with a fractional exponent gives NaN.
    result = MakeReal(std::pow(x, GetArgReal(args, 1)));
}
MATH_BUILTIN(F_DegToRad) {
    // Stays in double, without the rounding to float that Radians applies for the degree-based
    // trigonometry.
    result = MakeReal(Math_DegToRad(GetArgReal(args, 0)));
}
MATH_BUILTIN(F_RadToDeg) {
    result = MakeReal(RadToDeg(GetArgReal(args, 0)));
}

// Trigonometry.
MATH_BUILTIN(F_Sin) {
    Trigonometric<Sine>(result, args);
}
MATH_BUILTIN(F_Cos) {
    Trigonometric<Cosine>(result, args);
}
MATH_BUILTIN(F_Tan) {
    Trigonometric<Tangent>(result, args);
}
MATH_BUILTIN(F_DSin) {
    TrigonometricOfDegrees<Sine>(result, args);
}
MATH_BUILTIN(F_DCos) {
    TrigonometricOfDegrees<Cosine>(result, args);
}
MATH_BUILTIN(F_DTan) {
    TrigonometricOfDegrees<Tangent>(result, args);
}
MATH_BUILTIN(F_ArcSin) {
    Inverse<ArcSine>(result, args, false, "Error in function arcsin().");
}
MATH_BUILTIN(F_ArcCos) {
    Inverse<ArcCosine>(result, args, false, "Error in function arccos().");
}
MATH_BUILTIN(F_DArcSin) {
    Inverse<ArcSine>(result, args, true, "Error in function arcsin().");
}
MATH_BUILTIN(F_DArcCos) {
    Inverse<ArcCosine>(result, args, true, "Error in function arccos().");
}
MATH_BUILTIN(F_ArcTan) {
    result = MakeReal(Snapped(ArcTangent(args)));
}
MATH_BUILTIN(F_DArcTan) {
    // The snap comes after the conversion, so its limit counts in degrees: an argument of 0.000001
    // gives about 0.0000573 here, but 0 from the radian form.
    result = MakeReal(Snapped(RadToDeg(ArcTangent(args))));
}
MATH_BUILTIN(F_ArcTan2) {
    result = MakeReal(Snapped(ArcTangent2(args)));
}
MATH_BUILTIN(F_DArcTan2) {
    // Both signs count, so the result covers the full circle: y 1 and x -1 give 135.
    result = MakeReal(Snapped(RadToDeg(ArcTangent2(args))));
}

// Angles, points and vectors.
MATH_BUILTIN(F_PointDistance) {
    Distance(result, args, 2);
}
MATH_BUILTIN(F_PointDistance3D) {
    Distance(result, args, 3);
}
MATH_BUILTIN(F_PointDirection) {
    const Vector3 from = ReadVector(args, 0, 2);
    const Vector3 to = ReadVector(args, 2, 2);
    result = MakeReal(Math_PointDirection(from.x, from.y, to.x, to.y));
}
MATH_BUILTIN(F_LengthDirX) {
    const float length = GetArgFloat(args, 0);
    result = MakeReal(Math_LengthDirX(length, GetArgFloat(args, 1)));
}
MATH_BUILTIN(F_LengthDirY) {
    const float length = GetArgFloat(args, 0);
    result = MakeReal(Math_LengthDirY(length, GetArgFloat(args, 1)));
}
MATH_BUILTIN(F_AngleDifference) {
    const float a = GetArgFloat(args, 0);
    const float b = GetArgFloat(args, 1);
    // The inner fmod lies between -360 and 360, so adding 540 (360 + 180) makes it positive before
    // the outer one. The result runs from -180 up to but not including 180: 10 and 350 give -340,
    // then 200, then 20; opposite angles give -180.
    result = MakeReal(std::fmod(std::fmod(a - b, 360.0f) + 540.0f, 360.0f) - 180.0f);
}
MATH_BUILTIN(F_DotProduct) {
    Dot(result, args, 2);
}
MATH_BUILTIN(F_DotProduct3D) {
    Dot(result, args, 3);
}
MATH_BUILTIN(F_DotProductNormalised) {
    NormalisedDot(result, args, 2);
}
MATH_BUILTIN(F_DotProduct3DNormalised) {
    NormalisedDot(result, args, 3);
}
